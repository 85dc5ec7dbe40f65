#pragma once

#include <QString>

class Ui;

namespace session {
struct SessionContext;
}

namespace ui {

// "Ajuda?": opens the window's page "/Help/Contabil/Hlp_<windowName>.html"
// of the help site (setting "Ajuda/Endereco" of contabil.ini) on the
// desktop; says so when no site is set.
void openHelpPage(const session::SessionContext& session, Ui& ui, const QString& windowName);

}  // namespace ui
