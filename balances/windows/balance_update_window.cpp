/*
 * Form window that takes a first and last month as MM/YYYY, runs BalanceUpdate over them with
 * progress shown on its progress line, and closes after a run that did something.
 */
#include "balances/windows/balance_update_window.h"

#include "balances/balance_update.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace balances {

BalanceUpdateWindow::BalanceUpdateWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foAtualizaSaldo"), QStringLiteral("Atualização de Saldos"), parent), session_(session),
      ui_(ui)
{
    first_ = addTextBox(QStringLiteral("Mês / Ano Inicial :"), QStringLiteral("firstMonth"));
    first_->setInputMask(QStringLiteral("00/0000;_"));
    last_ = addTextBox(QStringLiteral("Mês / Ano Final :"), QStringLiteral("lastMonth"));
    last_->setInputMask(QStringLiteral("00/0000;_"));
    progress_ = addProgressLine();
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void BalanceUpdateWindow::act()
{
    // A month outside 01 to 12 starts nothing, as the update itself refuses it.
    const auto first = monthKeyFromTyped(first_->text());
    const auto last = monthKeyFromTyped(last_->text());
    // The action button is off for the whole run, so a second click cannot start another;
    // runShowingError shows any exception.
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progress_);
    bool ran = false;
    ui::runShowingError(ui_, [&] {
        BalanceUpdate update(session_, progress);
        // An invalid month goes in as an empty string; the run counts as done when run succeeds or
        // at least one month was updated before a failure.
        ran = update.run(first.value_or(QString()), last.value_or(QString())) || update.monthsUpdated() > 0;
    });
    actionButton()->setEnabled(true);
    // After a run that did nothing the window stays open so the months can be corrected.
    if (ran)
        close();
}

void registerBalanceUpdateWindow(session::FunctionWindowRegistry& registry)
{
    // Unlike the ledger windows, this one is returned without being opened here.
    registry.registerWindow(session::window_keys::atualizaSaldos,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new BalanceUpdateWindow(session, ui, parent);
                            });
}

}  // namespace balances
