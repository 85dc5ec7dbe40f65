/*
 * Builds the help page address from the site in the session's settings and opens it on the
 * desktop, or tells the user that no site is set.
 */
#include "ui/help_page.h"

#include "common/ui_port.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

namespace {

const QString helpSiteKey = QStringLiteral("Ajuda/Endereco");

}  // namespace

void openHelpPage(const session::SessionContext& session, Ui& ui, const QString& windowName)
{
    // A session without settings is treated as having no site.
    const QString site = session.settings ? session.settings->text(helpSiteKey).trimmed() : QString();
    if (site.isEmpty()) {
        ui.info(QStringLiteral("Endereço da ajuda não configurado (%1 em contabil.ini).").arg(helpSiteKey));
        return;
    }
    // A site S and window Lancamentos give S/Help/Contabil/Hlp_Lancamentos.html; a trailing '/' in
    // the site is kept, which gives a double slash.
    QDesktopServices::openUrl(
        QUrl(site + QStringLiteral("/Help/Contabil/Hlp_") + windowName + QStringLiteral(".html")));
}

}  // namespace ui
