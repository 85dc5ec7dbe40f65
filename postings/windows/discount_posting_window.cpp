/*
 * Window that posts the discounts and interest of settlements. The range rows come from
 * ReceivableRangeWindow, and below them sit a list of receivable histories, a progress label and
 * two buttons. act validates the range and the history, runs DiscountPosting with the phase shown
 * on the label, then shows the summary and closes. The registration function maps the window key
 * to a factory for this window.
 */
#include "postings/windows/discount_posting_window.h"

#include "common/ui_port.h"
#include "postings/discount_posting.h"
#include "postings/posting_choices.h"
#include "postings/windows/posting_window_fields.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QLabel>

namespace postings {

namespace {

const QString caption = QStringLiteral("Gravacao dos descontos e juros contabilidade");

}  // namespace

DiscountPostingWindow::DiscountPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : ReceivableRangeWindow(QStringLiteral("foGravaDescontoJuros"), caption, parent), session_(session), ui_(ui)
{
    addRangeRows(QStringLiteral("account"), {2, 3, 3, 3, 4});
    history_ = new QComboBox(this);
    history_->setObjectName(QStringLiteral("history"));
    ui::runShowingError(ui, [&] {
        // The item text is the history name and its data the code, which act reads back through
        // currentData.
        for (const CodedName& history : receivableHistoriesByName(*session.company))
            history_->addItem(history.name, history.code);
    });
    addWidgetRow(QStringLiteral("Historico"), history_);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    addWidgetRow(QString(), progress_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void DiscountPostingWindow::act()
{
    DiscountPostingFields f;
    // When readRange does not accept the typed fields it returns false and nothing runs.
    if (!readRange(ui_, f, f.account))
        return;
    // An empty list, whether from a failed read or from no histories, leaves the index at -1 and
    // stops here with a message.
    if (history_->currentIndex() < 0) {
        ui_.error(QStringLiteral("Escolha o histórico das baixas a gravar."));
        return;
    }
    f.history = history_->currentData().toInt();
    ui::ProgressLineUi progress(ui_, progress_);
    DiscountPosting posting(session_, progress);
    posting.run(f, RepeatedPosting::Ask);
    // The summary is shown, and the window closed, only after a confirmed and accepted run.
    if (!posting.confirmed() || posting.refused())
        return;  // "Confirma Gravacao" answered No returns to the window
    posting.summary().show(ui_, caption);
    close();
}

void registerDiscountPostingWindow(session::FunctionWindowRegistry& registry)
{
    // Each opening of the key creates a new window owned by the given parent.
    registry.registerWindow(session::window_keys::gravaDescontoJuros,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new DiscountPostingWindow(session, ui, parent);
                            });
}

}  // namespace postings
