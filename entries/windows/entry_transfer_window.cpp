/*
 * Provides two period forms that are built in their constructors and do their work in act(), which
 * FormWindow calls. The transfer form checks the session's branch, reads two dates and runs an
 * EntryTransfer that reports to the form's progress line, then closes. The other-company form
 * lists the installation's companies with each company's folder kept as item data, and on act()
 * turns the chosen folder into a source location it shows and keeps. registerEntryTransferWindows
 * ties each form to its menu key in the function window registry.
 */
#include "entries/windows/entry_transfer_window.h"

#include "common/ui_port.h"
#include "entries/entry_transfer.h"
#include "session/accounting_menu.h"
#include "session/installation.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace entries {

EntryTransferWindow::EntryTransferWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foTransfereContabilidade"), QStringLiteral("Transfere contabilidade"), parent),
      session_(session), ui_(ui)
{
    start_ = addDateBox(QStringLiteral("Data inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data final"), QStringLiteral("endDate"));
    progress_ = addProgressLine();
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void EntryTransferWindow::act()
{
    // The branch is refused before the dates are read.
    if (!EntryTransfer(*session_.company, session_.branchCode, ui_).checkBranch())
        return;
    const auto from = typedDate(start_, ui_);
    // The end date is read only once the start date was accepted; a bad start date leaves `to`
    // empty and the action stops.
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return;
    // OK stays disabled from here on, since the window closes once the run is over.
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progress_);
    // This EntryTransfer reports through the progress line, so its phases and current date or code
    // show in the window's label.
    ui::runShowingError(ui_, [&] { EntryTransfer(*session_.company, session_.branchCode, progress).run(*from, *to); });
    // Each window runs the transfer at most once; another period needs the window opened again.
    close();
}

ReadOtherCompanyWindow::ReadOtherCompanyWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foLeMovOutraEmpresa"), QStringLiteral("Le movimento contabil outra empresa"), parent),
      session_(session), ui_(ui)
{
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("sourceCompany"));
    // Without an installation the list stays empty, and act() then stops at once on the index
    // check.
    if (session.installation != nullptr)
        ui::runShowingError(ui, [&] {
            // Each company shows its name and carries its folder as item data, which act() reads
            // back.
            for (const auto& row : session::readCompanies(*session.installation))
                company_->addItem(row.nome, row.diretorio);
        });
    addWidgetRow(QStringLiteral("Origem"), company_);
    start_ = addDateBox(QStringLiteral("Data inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data final"), QStringLiteral("endDate"));
    location_ = new QLabel(this);
    location_->setObjectName(QStringLiteral("sourceLocation"));
    addWidgetRow(QString(), location_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void ReadOtherCompanyWindow::act()
{
    // An index of -1 means no company is chosen, as when the list is empty.
    if (company_->currentIndex() < 0)
        return;
    const auto from = typedDate(start_, ui_);
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return;
    // The folder is resolved by an Installation built on the session's home folder. Nothing is
    // read from the source company, and the window stays open.
    sourceLocation_ = session::Installation(session_.homeFolder).companyDirectory(company_->currentData().toString());
    location_->setText(sourceLocation_);
}

void registerEntryTransferWindows(session::FunctionWindowRegistry& registry)
{
    // Each key gets a factory that makes a new window under the given parent on every call.
    registry.registerWindow(session::window_keys::transfereLancamentos,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new EntryTransferWindow(session, ui, parent);
                            });
    registry.registerWindow(session::window_keys::leMovimentoOutraEmpresa,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new ReadOtherCompanyWindow(session, ui, parent);
                            });
}

}  // namespace entries
