#include "chart/windows/history_listing_window.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "session/accounting_menu.h"
#include "session/windows/enter_key.h"
#include "session/windows/function_window_registry.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace chart {

namespace {

QLineEdit* box(const QString& name, const QString& text, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    session::enterMovesToNextControl(edit);
    return edit;
}

} // namespace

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
    orderName_ = new QRadioButton(QStringLiteral("Nome"), orderBox);
    orderName_->setObjectName(QStringLiteral("orderNome"));
    orderCode_ = new QRadioButton(QStringLiteral("Codigo"), orderBox);
    orderCode_->setObjectName(QStringLiteral("orderCodigo"));
    auto* orders = new QButtonGroup(this);
    orders->addButton(orderName_);
    orders->addButton(orderCode_);
    orderLayout->addWidget(orderName_);
    orderLayout->addWidget(orderCode_);
    orderName_->setChecked(true);

    const HistoryListingParameters defaults;
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
    codeFrom_ = box(QStringLiteral("codeFrom"), QString::number(defaults.codeFrom), 6, this);
    codeTo_ = box(QStringLiteral("codeTo"), QString::number(defaults.codeTo), 6, this);
    nameFrom_ = box(QStringLiteral("nameFrom"), defaults.nameFrom, 60, this);
    nameTo_ = box(QStringLiteral("nameTo"), defaults.nameTo, 60, this);
    firstPage_ = box(QStringLiteral("firstPage"), QStringLiteral("001"), 3, this);
    for (QLineEdit* edit : {codeFrom_, codeTo_, firstPage_})
        edit->setValidator(digits);

    auto* ranges = new QGridLayout;
    ranges->addWidget(new QLabel(QStringLiteral("Codigo Inicial"), this), 0, 0);
    ranges->addWidget(codeFrom_, 0, 1);
    ranges->addWidget(new QLabel(QStringLiteral("Codigo Final"), this), 0, 2);
    ranges->addWidget(codeTo_, 0, 3);
    ranges->addWidget(new QLabel(QStringLiteral("Nome Inicial"), this), 1, 0);
    ranges->addWidget(nameFrom_, 1, 1);
    ranges->addWidget(new QLabel(QStringLiteral("Nome Final"), this), 1, 2);
    ranges->addWidget(nameTo_, 1, 3);
    ranges->addWidget(new QLabel(QStringLiteral("Pagina Inicial"), this), 2, 0);
    ranges->addWidget(firstPage_, 2, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("cancelarButton"));
    connect(ok_, &QPushButton::clicked, this, &HistoryListingWindow::ok);
    connect(cancelar_, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderBox);
    layout->addLayout(ranges);
    layout->addLayout(buttons);
}

HistoryListingParameters HistoryListingWindow::readBoxes() const
{
    HistoryListingParameters p;
    p.order = orderCode_->isChecked() ? HistoryListingOrder::Code : HistoryListingOrder::Name;
    p.firstPage = listingNumber(firstPage_->text());
    p.nameFrom = nameFrom_->text();
    p.nameTo = nameTo_->text();
    p.codeFrom = listingNumber(codeFrom_->text());
    p.codeTo = listingNumber(codeTo_->text());
    return p;
}

void HistoryListingWindow::ok()
{
    HistoryListingParameters parameters;
    try {
        parameters = readBoxes();
    } catch (const AppError& e) {
        ui_.error(e.message());
        return;
    }
    try {
        if (!HistoryListing(printer_(session_, ui_)).run(parameters).printed)
            return;
    } catch (const AppError& e) {
        ui_.error(e.fullText());
        return;
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return;
    }
    close();
}

void registerHistoryListingWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer)
{
    registry.registerWindow(session::window_keys::relCadHistoricos,
                            [printer](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new HistoryListingWindow(session, ui, printer, parent);
                            });
}

} // namespace chart
