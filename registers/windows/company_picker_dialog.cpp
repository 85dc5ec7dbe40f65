/*
 * Implements the desktop company picker as the reporting pick list over the installation's Empresa
 * table. It keeps one picker for the whole program, so the company it remembers survives between
 * copies.
 */
#include "registers/windows/company_picker_dialog.h"

#include "reporting/pick_list.h"
#include "reporting/windows/pick_list_dialog.h"
#include "session/session_context.h"

#include <QApplication>

namespace registers {

QString CompanyPickerDialog::pickCompany(session::SessionContext& session)
{
    // Without an installation database there is no list to show, so no company is chosen.
    if (!session.installation)
        return {};
    reporting::PickListSettings settings;
    settings.database = session.installation;
    settings.select = QStringLiteral(" SELECT Codigo as Codigo, Nome as Descricao FROM \"Empresa.DB\" Empresa ");
    // At most one company may be picked, so the returned text holds a single code.
    settings.maximum = 1;
    settings.codeColumn = QStringLiteral("Codigo");
    settings.descriptionColumn = QStringLiteral("Nome");
    const std::optional<QString> chosen =
        reporting::PickListDialog::choose(settings, QString(), ui_, session.iniFolder, QApplication::activeWindow());
    return chosen.value_or(QString());
}

CompanyPicker& programCompanyPicker()
{
    static CompanyPickerDialog picker;
    return picker;
}

}  // namespace registers
