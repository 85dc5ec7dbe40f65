#include "chart/windows/history_listing_window.h"

#include "reporting/windows/listing_window_parts.h"
#include "session/accounting_menu.h"
#include "session/windows/function_window_registry.h"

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

    const HistoryListingParameters defaults;
    const reporting::CodeAndNameRanges ranges =
        reporting::makeCodeAndNameRanges(this, defaults.codeFrom, defaults.codeTo, defaults.nameFrom, defaults.nameTo, 60);
    codeFrom_ = ranges.codeFrom;
    codeTo_ = ranges.codeTo;
    nameFrom_ = ranges.nameFrom;
    nameTo_ = ranges.nameTo;
    firstPage_ = reporting::listingBox(QStringLiteral("firstPage"), QStringLiteral("001"), 3, this);
    firstPage_->setValidator(ranges.digits);
    ranges.grid->addWidget(new QLabel(QStringLiteral("Pagina Inicial"), this), 2, 0);
    ranges.grid->addWidget(firstPage_, 2, 1);

    const reporting::OkCancelRow buttons = reporting::makeOkCancelRow(this);
    ok_ = buttons.ok;
    cancelar_ = buttons.cancelar;
    connect(ok_, &QPushButton::clicked, this, &HistoryListingWindow::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderBox);
    layout->addLayout(ranges.grid);
    layout->addLayout(buttons.layout);
}

HistoryListingParameters HistoryListingWindow::readBoxes() const
{
    HistoryListingParameters p;
    p.order = orderCode_->isChecked() ? HistoryListingOrder::Code : HistoryListingOrder::Name;
    p.firstPage = reporting::listingNumber(firstPage_->text());
    p.nameFrom = nameFrom_->text();
    p.nameTo = nameTo_->text();
    p.codeFrom = reporting::listingNumber(codeFrom_->text());
    p.codeTo = reporting::listingNumber(codeTo_->text());
    return p;
}

void HistoryListingWindow::ok()
{
    HistoryListingParameters parameters;
    reporting::printListingAndClose(
        this, ui_, [&] { parameters = readBoxes(); },
        [&] { return HistoryListing(printer_(session_, ui_)).run(parameters).printed; });
}

void registerHistoryListingWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer)
{
    registry.registerWindow(session::window_keys::relCadHistoricos,
                            [printer](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new HistoryListingWindow(session, ui, printer, parent);
                            });
}

} // namespace chart
