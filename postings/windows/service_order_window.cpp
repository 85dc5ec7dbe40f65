#include "postings/windows/service_order_window.h"

#include "common/ui_port.h"
#include "postings/service_order_posting.h"
#include "postings/windows/invoice_window_parts.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace postings {

namespace {

QWidget* cashAndTerm(QWidget* parent, QLineEdit* cash, QLineEdit* term)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cash);
    layout->addWidget(new QLabel(QStringLiteral("A Prazo"), row));
    layout->addWidget(term);
    return row;
}

}  // namespace

ServiceOrderWindow::ServiceOrderWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foLeNotasOrdemServico"), QStringLiteral("Le Notas de Ordens de Serviço"), parent),
      session_(session), ui_(ui)
{
    start_ = addDateBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    labourCash_ = newAccountBox(this, QStringLiteral("labourCash"));
    labourTerm_ = newAccountBox(this, QStringLiteral("labourTerm"));
    partsCash_ = newAccountBox(this, QStringLiteral("partsCash"));
    partsTerm_ = newAccountBox(this, QStringLiteral("partsTerm"));
    addWidgetRow(QStringLiteral("Mão-de-Obra À Vista"), cashAndTerm(this, labourCash_, labourTerm_));
    addWidgetRow(QStringLiteral("Revenda (5102) À Vista"), cashAndTerm(this, partsCash_, partsTerm_));
    bar_ = newInvoiceProgressBar(this);
    addWidgetRow(QString(), bar_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void ServiceOrderWindow::act()
{
    const auto from = typedDate(start_, ui_);
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return;
    ServiceOrderFields fields;
    fields.from = *from;
    fields.to = *to;
    fields.labourCash = typedAccount(labourCash_);
    fields.labourTerm = typedAccount(labourTerm_);
    fields.partsCash = typedAccount(partsCash_);
    fields.partsTerm = typedAccount(partsTerm_);
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, nullptr);
    bool ran = false;
    ui::runShowingError(ui_, [&] {
        ServiceOrderPosting posting(session_, progress);
        posting.setProgressObserver(barObserver(bar_));
        const InvoicePostingResult result = posting.run(fields);
        showPostingSummary(ui_, result);
        ran = !result.refused;
    });
    actionButton()->setEnabled(true);
    if (ran)
        close();
}

}  // namespace postings
