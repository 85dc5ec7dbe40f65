/*
 * Builds the dialog that collects the history listing's parameters and prints it. The constructor
 * lays out the order radios, the code and name ranges, the first-page box and the OK/Cancelar row,
 * all from the shared reporting helpers. OK reads every box into one HistoryListingParameters and
 * hands printing to the listing built from the session's printer source.
 */
#include "chart/windows/history_listing_window.h"

#include "session/window_keys.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace chart {

HistoryListingWindow::HistoryListingWindow(session::SessionContext& session, Ui& ui, ReportPrinterSource printer,
                                           QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelCadHistoricos"));
    setWindowTitle(QStringLiteral("Relatorio do Cadastro de Historicos"));
    buildControls();
}

HistoryListingWindow::~HistoryListingWindow() = default;

void HistoryListingWindow::buildControls()
{
    auto* orderBox = new QGroupBox(QStringLiteral("Ordem"), this);
    auto* orderLayout = new QHBoxLayout(orderBox);
    orderName_ = reporting::orderRadio(QStringLiteral("Nome"), "orderNome", orderBox);
    orderCode_ = reporting::orderRadio(QStringLiteral("Codigo"), "orderCodigo", orderBox);
    auto* orders = new QButtonGroup(this);
    for (QRadioButton* r : {orderName_, orderCode_}) {
        orders->addButton(r);
        orderLayout->addWidget(r);
    }
    orderName_->setChecked(true);

    // A default-constructed parameter set seeds the range boxes, so the dialog opens with the same
    // ranges the listing would use unedited.
    const HistoryListingParameters defaults;
    ranges_ = reporting::makeCodeAndNameRanges(this, defaults.codeFrom, defaults.codeTo, defaults.nameFrom,
                                               defaults.nameTo, 60);
    // The first page starts as "001" and takes at most three characters, checked by the same digit
    // validator as the code ranges.
    firstPage_ = reporting::listingBox(QStringLiteral("firstPage"), QStringLiteral("001"), 3, this);
    firstPage_->setValidator(ranges_.digits);
    // The page label and box go on row 2 of the ranges grid, under the range rows.
    ranges_.grid->addWidget(new QLabel(QStringLiteral("Pagina Inicial"), this), 2, 0);
    ranges_.grid->addWidget(firstPage_, 2, 1);

    buttons_ = reporting::makeOkCancelRow(this);
    // Only OK is connected here; Cancelar is left to the row the helper built.
    connect(buttons_.ok, &QPushButton::clicked, this, &HistoryListingWindow::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderBox);
    layout->addLayout(ranges_.grid);
    layout->addLayout(buttons_.layout);
}

HistoryListingParameters HistoryListingWindow::readBoxes() const
{
    HistoryListingParameters p;
    // Any state other than the code radio checked reads as Name order, matching the default set in
    // buildControls.
    p.order = orderCode_->isChecked() ? HistoryListingOrder::Code : HistoryListingOrder::Name;
    // Numeric boxes go through reporting::listingNumber, so the conversion rules for page and
    // codes are that helper's, not this window's.
    p.firstPage = reporting::listingNumber(firstPage_->text());
    p.nameFrom = ranges_.nameFrom->text();
    p.nameTo = ranges_.nameTo->text();
    p.codeFrom = reporting::listingNumber(ranges_.codeFrom->text());
    p.codeTo = reporting::listingNumber(ranges_.codeTo->text());
    return p;
}

void HistoryListingWindow::ok()
{
    // The parameters are captured by reference: the first callback fills them from the boxes and
    // the second passes them to the listing, whose printed flag is the callback's result.
    HistoryListingParameters parameters;
    reporting::printListingAndClose(
        this, ui_, [&] { parameters = readBoxes(); },
        [&] { return HistoryListing(printer_(session_, ui_)).run(parameters).printed; });
}

void registerHistoryListingWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer)
{
    // Listing windows are registered through the shared registerListingWindow template, which
    // receives the printer source by move.
    registerListingWindow<HistoryListingWindow>(registry, session::window_keys::relCadHistoricos, std::move(printer));
}

}  // namespace chart
