#include "postings/windows/invoice_model1_window.h"

#include "common/ui_port.h"
#include "postings/invoice_model1_posting.h"
#include "postings/windows/invoice_window_parts.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace postings {

InvoiceModel1Window::InvoiceModel1Window(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foLeMovimentoNotasFiscais"), QStringLiteral("Gera movimento caixa"), parent),
      session_(session), ui_(ui)
{
    start_ = addDateBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    account_ = newAccountBox(this, QStringLiteral("account"), QStringLiteral("0"));
    addWidgetRow(QStringLiteral("Conta"), account_);
    progress_ = addProgressLine();
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancel"));
}

void InvoiceModel1Window::act()
{
    const auto from = typedDate(start_, ui_);
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return;
    InvoiceModel1Fields fields;
    fields.from = *from;
    fields.to = *to;
    fields.account = typedAccount(account_);
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progress_);
    bool ran = false;
    ui::runShowingError(ui_, [&] {
        const InvoicePostingResult result = InvoiceModel1Posting(session_, progress).run(fields);
        showPostingSummary(ui_, result);
        ran = !result.refused;
    });
    actionButton()->setEnabled(true);
    if (ran)
        close();
}

}  // namespace postings
