/*
 * Builds the window for model-3 (service order) invoice postings and runs it. The constructor adds
 * the date rows and four account boxes, paired into a labour row and a parts row with their "A
 * Prazo" boxes. It then adds a progress bar and the buttons. act() passes runPosting a callback
 * that packs the dates and the four typed accounts into ServiceOrderFields and runs
 * ServiceOrderPosting with the bar as observer. The window closes when the run went through.
 */
#include "postings/windows/service_order_window.h"

#include "postings/service_order_posting.h"
#include "postings/windows/invoice_window_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace postings {

namespace {

// Adding the boxes to this row's layout reparents them into the row, so they can be created
// beforehand with the window as parent.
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
    : InvoicePostingWindow(QStringLiteral("foLeNotasOrdemServico"), QStringLiteral("Le Notas de Ordens de Serviço"),
                           session, ui, parent)
{
    addDateRows();
    labourCash_ = newAccountBox(this, QStringLiteral("labourCash"));
    labourTerm_ = newAccountBox(this, QStringLiteral("labourTerm"));
    partsCash_ = newAccountBox(this, QStringLiteral("partsCash"));
    partsTerm_ = newAccountBox(this, QStringLiteral("partsTerm"));
    // Each row label names the cash side; the term box follows its "A Prazo" label.
    addWidgetRow(QStringLiteral("Mão-de-Obra À Vista"), cashAndTerm(this, labourCash_, labourTerm_));
    addWidgetRow(QStringLiteral("Revenda (5102) À Vista"), cashAndTerm(this, partsCash_, partsTerm_));
    addProgressBarRow();
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void ServiceOrderWindow::act()
{
    const bool ran = runPosting([&](const QDate& from, const QDate& to, Ui& progress) {
        // The braces fill ServiceOrderFields by position: dates, labour cash, labour term, parts
        // cash, parts term; a blank box gives 0.
        const ServiceOrderFields fields{from,
                                        to,
                                        typedAccount(labourCash_),
                                        typedAccount(labourTerm_),
                                        typedAccount(partsCash_),
                                        typedAccount(partsTerm_)};
        ServiceOrderPosting posting(session_, progress);
        posting.setProgressObserver(barObserver(bar_));
        return posting.run(fields);
    });
    // Stays open when a date was rejected, the posting failed or it was refused.
    if (ran)
        close();
}

}  // namespace postings
