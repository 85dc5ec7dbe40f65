/*
 * Window for invoice model 1 with the dates, a "Conta" box defaulting to "0", a progress line and
 * two buttons. act runs InvoiceModel1Posting over the typed period and closes the window only when
 * runPosting reports that a run took place.
 */
#include "postings/windows/invoice_model1_window.h"

#include "postings/invoice_model1_posting.h"
#include "postings/windows/invoice_window_parts.h"

#include <QLabel>
#include <QLineEdit>

namespace postings {

InvoiceModel1Window::InvoiceModel1Window(session::SessionContext& session, Ui& ui, QWidget* parent)
    : InvoicePostingWindow(QStringLiteral("foLeMovimentoNotasFiscais"), QStringLiteral("Gera movimento caixa"), session,
                           ui, parent)
{
    addDateRows();
    account_ = newAccountBox(this, QStringLiteral("account"), QStringLiteral("0"));
    addWidgetRow(QStringLiteral("Conta"), account_);
    progress_ = addProgressLine();
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancel"));
}

void InvoiceModel1Window::act()
{
    // The account box is read inside the lambda, so its value at run time is used, and progress_
    // is passed so the run's phases appear there.
    const bool ran = runPosting(
        [&](const QDate& from, const QDate& to, Ui& progress) {
            return InvoiceModel1Posting(session_, progress).run({from, to, typedAccount(account_)});
        },
        progress_);
    if (ran)
        close();
}

}  // namespace postings
