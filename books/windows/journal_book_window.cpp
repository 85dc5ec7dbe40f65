/*
 * Builds the journal book dialog and prints from it. buildControls creates the boxes and lays them
 * out two label/field pairs per grid row. showEvent refreshes the report date each time the window
 * appears. ok() refuses an empty title, then hands printListingAndClose a step that fills
 * JournalBookParameters through readBoxes and a step that runs a JournalBook on a printer from the
 * printer source, writing each progress text into the label. The order combo's index and
 * JournalOrder are cast into each other in both directions.
 */
#include "books/windows/journal_book_window.h"

#include "books/windows/general_ledger_window.h"
#include "common/dates.h"
#include "common/ui_port.h"
#include "session/session_context.h"
#include "session/window_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace books {

namespace {

// The mask goes on before the text, so setText lays today's formatted date into the mask's
// positions. All three date boxes start on today.
QLineEdit* dateBox(const QString& name, QWidget* parent)
{
    QLineEdit* box = reporting::listingBox(name, QString(), 10, parent);
    box->setInputMask(QStringLiteral("99/99/9999;_"));
    box->setText(formatDate(QDate::currentDate()));
    return box;
}

}  // namespace

JournalBookWindow::JournalBookWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                     QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelDiario"));
    setWindowTitle(QStringLiteral("Emissao Diario"));
    buildControls();
}

JournalBookWindow::~JournalBookWindow() = default;

void JournalBookWindow::buildControls()
{
    fromDate_ = dateBox(QStringLiteral("fromDate"), this);
    toDate_ = dateBox(QStringLiteral("toDate"), this);
    title_ = reporting::listingBox(QStringLiteral("title"), QString(), 80, this);
    firstPage_ = reporting::listingBox(QStringLiteral("firstPage"), QStringLiteral("1"), 5, this);
    batchFrom_ = reporting::listingBox(QStringLiteral("batchFrom"), QStringLiteral("00000001"), 8, this);
    batchTo_ = reporting::listingBox(QStringLiteral("batchTo"), QStringLiteral("99999999"), 8, this);
    accountFrom_ = reporting::listingBox(QStringLiteral("accountFrom"), QStringLiteral("000000"), 6, this);
    accountTo_ = reporting::listingBox(QStringLiteral("accountTo"), QStringLiteral("999999"), 6, this);
    batchType_ = reporting::listingBox(QStringLiteral("batchType"), QString(), 4, this);
    business_ = reporting::listingBox(QStringLiteral("business"), QStringLiteral("0"), 6, this);
    reportDate_ = dateBox(QStringLiteral("reportDate"), this);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("order"));
    // These positions are cast to JournalOrder here and in readBoxes, so the three entries must
    // stay in the enum's order.
    order_->addItems({QStringLiteral("Dt Movimento, Cheque, AutoIncremento, Conta"),
                      QStringLiteral("Dt Movimento, Cheque, Cod_Conta, AutoIncremento"),
                      QStringLiteral("Dt Movimento, AutoIncremento")});
    // The starting order comes from the session's branch variant through defaultJournalOrder.
    order_->setCurrentIndex(static_cast<int>(defaultJournalOrder(session_.branchVariant)));
    summary_ = new QCheckBox(QStringLiteral("Resumo"), this);
    summary_->setObjectName(QStringLiteral("summary"));
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows{
        {QStringLiteral("Data Inicial"), fromDate_},
        {QStringLiteral("Data Final"), toDate_},
        {QStringLiteral("Titulo Relatorio"), title_},
        {QStringLiteral("Pagina Inicial"), firstPage_},
        {QStringLiteral("Lote Inicial"), batchFrom_},
        {QStringLiteral("Lote Final"), batchTo_},
        {QStringLiteral("Conta Inicial"), accountFrom_},
        {QStringLiteral("Conta Final"), accountTo_},
        {QStringLiteral("Hifen"), batchType_},
        {QStringLiteral("Negocio"), business_},
        {QStringLiteral("Data do relatorio"), reportDate_},
        {QStringLiteral("Ordem"), order_},
    };
    // Each grid row holds two label/field pairs: entry i goes to row i/2, with its label in column
    // (i%2)*2 and its field one column to the right. For example, i=3 (Pagina Inicial) lands in
    // row 1, columns 2 and 3, and the twelve entries fill six rows.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, this), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &JournalBookWindow::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(summary_);
    layout->addWidget(progress_);
    layout->addLayout(buttons_.layout);
}

void JournalBookWindow::showEvent(QShowEvent* event)
{
    // Only the report date is reset on each show; the period dates keep whatever was typed before.
    reportDate_->setText(formatDate(QDate::currentDate()));
    QWidget::showEvent(event);
}

JournalBookParameters JournalBookWindow::readBoxes() const
{
    JournalBookParameters p;
    p.fromDate = fromDate_->text();
    p.toDate = toDate_->text();
    p.title = title_->text();
    // Every space is removed from the page number, not just those at the ends, before conversion.
    p.firstPage = reporting::listingNumber(firstPage_->text().remove(QLatin1Char(' ')));
    p.batchFrom = reporting::listingNumber(batchFrom_->text());
    p.batchTo = reporting::listingNumber(batchTo_->text());
    p.accountFrom = reporting::listingNumber(accountFrom_->text());
    p.accountTo = reporting::listingNumber(accountTo_->text());
    // Hifen starts empty and Negocio may be cleared, so these two go through optionalListingNumber
    // instead of listingNumber.
    p.batchType = optionalListingNumber(batchType_->text());
    p.business = optionalListingNumber(business_->text());
    p.reportDate = reportDate_->text();
    p.order = static_cast<JournalOrder>(order_->currentIndex());
    p.summary = summary_->isChecked();
    return p;
}

void JournalBookWindow::ok()
{
    // Only a truly empty title is refused; a title made of spaces passes. The check runs before
    // any box is read, so a missing title is reported instead of a conversion error.
    if (title_->text().isEmpty()) {
        ui_.warning(emptyJournalTitleText);
        title_->setFocus();
        return;
    }
    JournalBookParameters parameters;
    reporting::printListingAndClose(
        this, ui_, [&] { parameters = readBoxes(); },
        [&] {
            JournalBook journal(printer_(session_, ui_));
            // processEvents lets the label repaint between progress texts while the run keeps the
            // event loop busy.
            journal.setProgress([this](const QString& text) {
                progress_->setText(text);
                QCoreApplication::processEvents();
            });
            return journal.run(parameters).printed;
        });
}

void registerJournalBookWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    chart::registerListingWindow<JournalBookWindow>(registry, session::window_keys::diario, std::move(printer));
}

}  // namespace books
