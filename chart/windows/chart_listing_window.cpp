/*
 * Collects the chart listing's parameters and prints it. The controls are the order radios, the
 * code and name ranges, the classification range boxes, the first page and two option checkboxes.
 * Choosing an order enables only the boxes that chartListingBoxUse marks for it. OK hands
 * reporting::printListingAndClose two steps: one reads every box into a ChartListingParameters,
 * and one runs ChartListing on the session's report printer and reports whether it printed.
 * Registration goes through the registerListingWindow template.
 */
#include "chart/windows/chart_listing_window.h"

#include "session/window_keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

namespace chart {

ChartListingWindow::ChartListingWindow(session::SessionContext& session, Ui& ui, ReportPrinterSource printer,
                                       QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelPlanoContas"));
    setWindowTitle(QStringLiteral("Emissao do Plano de Contas"));
    buildControls();
    // Called once after building, so the boxes' enabled state matches the default Classificacao
    // order before any radio toggles.
    orderChosen();
}

ChartListingWindow::~ChartListingWindow() = default;

void ChartListingWindow::buildControls()
{
    auto* orderBox = new QGroupBox(QStringLiteral("Ordem"), this);
    auto* orderLayout = new QHBoxLayout(orderBox);
    orderName_ = reporting::orderRadio(QStringLiteral("Nome"), "orderNome", orderBox);
    orderCode_ = reporting::orderRadio(QStringLiteral("Codigo"), "orderCodigo", orderBox);
    orderClassification_ = reporting::orderRadio(QStringLiteral("Classificacao"), "orderClassificacao", orderBox);
    orderClassificationName_ = reporting::orderRadio(QStringLiteral("Classif./Alfab."), "orderClassifAlfab", orderBox);
    auto* orders = new QButtonGroup(this);
    for (QRadioButton* r : {orderName_, orderCode_, orderClassification_, orderClassificationName_}) {
        orders->addButton(r);
        orderLayout->addWidget(r);
    }
    // This check happens before the connect below, so it emits nothing to orderChosen; the
    // constructor calls orderChosen itself instead.
    orderClassification_->setChecked(true);
    // buttonToggled fires for the radio being unchecked as well as the one being checked;
    // filtering on checked runs orderChosen once per change.
    connect(orders, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            orderChosen();
    });

    // The default-constructed parameters supply the initial box texts, so the window opens showing
    // the defaults a listing would use.
    const ChartListingParameters defaults;
    ranges_ = reporting::makeCodeAndNameRanges(this, defaults.codeFrom, defaults.codeTo, defaults.nameFrom,
                                               defaults.nameTo, 35);
    // One digits validator is shared by every classification box and by the first-page box.
    QValidator* digits = ranges_.digits;

    auto* classification = new QGridLayout;
    classification->addWidget(new QLabel(QStringLiteral("Classificacao Inicial"), this), 0, 0);
    classification->addWidget(new QLabel(QStringLiteral("Classificacao Final"), this), 1, 0);
    for (int i = 0; i < classificationBoxCount; ++i) {
        const int width = classificationBoxWidth(i);
        classificationFrom_[i] = reporting::listingBox(QStringLiteral("classificationFrom%1").arg(i + 1),
                                                       defaults.classificationFrom[i], width, this);
        classificationTo_[i] = reporting::listingBox(QStringLiteral("classificationTo%1").arg(i + 1),
                                                     defaults.classificationTo[i], width, this);
        for (QLineEdit* edit : {classificationFrom_[i], classificationTo_[i]}) {
            edit->setValidator(digits);
            // The width fits width+2 nines plus 8 pixels; for example, a box of width 2 is as wide
            // as "9999" plus 8.
            edit->setMaximumWidth(fontMetrics().horizontalAdvance(QString(width + 2, QLatin1Char('9'))) + 8);
        }
        classification->addWidget(classificationFrom_[i], 0, i + 1);
        classification->addWidget(classificationTo_[i], 1, i + 1);
    }

    // The first page starts as "00001", in a box five characters long.
    firstPage_ = reporting::listingBox(QStringLiteral("firstPage"), QStringLiteral("00001"), 5, this);
    firstPage_->setValidator(digits);
    auxiliary_ = new QCheckBox(QStringLiteral("Classificação Auxiliar"), this);
    auxiliary_->setObjectName(QStringLiteral("auxiliaryClassification"));
    balanceteN_ = new QCheckBox(QStringLiteral("Balancete = N"), this);
    balanceteN_->setObjectName(QStringLiteral("balanceteN"));
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Pagina Inicial"), this));
    options->addWidget(firstPage_);
    options->addWidget(auxiliary_);
    options->addWidget(balanceteN_);
    options->addStretch(1);

    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &ChartListingWindow::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderBox);
    layout->addLayout(ranges_.grid);
    layout->addLayout(classification);
    layout->addLayout(options);
    layout->addLayout(buttons_.layout);
}

// Classification is the fallback: it covers its own radio and any state where none of the other
// three is checked.
ChartListingOrder ChartListingWindow::order() const
{
    if (orderName_->isChecked())
        return ChartListingOrder::Name;
    if (orderCode_->isChecked())
        return ChartListingOrder::Code;
    if (orderClassificationName_->isChecked())
        return ChartListingOrder::ClassificationName;
    return ChartListingOrder::Classification;
}

void ChartListingWindow::orderChosen()
{
    // Disabling only greys the boxes out; readBoxes still reads every box whatever the order.
    const ChartListingBoxUse use = chartListingBoxUse(order());
    ranges_.codeFrom->setEnabled(use.code);
    ranges_.codeTo->setEnabled(use.code);
    ranges_.nameFrom->setEnabled(use.name);
    ranges_.nameTo->setEnabled(use.name);
    for (int i = 0; i < classificationBoxCount; ++i) {
        classificationFrom_[i]->setEnabled(use.classification);
        classificationTo_[i]->setEnabled(use.classification);
    }
}

ChartListingParameters ChartListingWindow::readBoxes() const
{
    ChartListingParameters p;
    p.order = order();
    // The first page and the code range go through listingNumber; the names and classifications
    // are passed on as raw text.
    p.firstPage = reporting::listingNumber(firstPage_->text());
    p.codeFrom = reporting::listingNumber(ranges_.codeFrom->text());
    p.codeTo = reporting::listingNumber(ranges_.codeTo->text());
    p.nameFrom = ranges_.nameFrom->text();
    p.nameTo = ranges_.nameTo->text();
    for (int i = 0; i < classificationBoxCount; ++i) {
        p.classificationFrom[i] = classificationFrom_[i]->text();
        p.classificationTo[i] = classificationTo_[i]->text();
    }
    p.auxiliaryClassification = auxiliary_->isChecked();
    p.includeBalanceteN = balanceteN_->isChecked();
    return p;
}

void ChartListingWindow::ok()
{
    // The read step fills this local and the run step reads it by reference, so the read must run
    // before the run step or the defaults would be printed.
    ChartListingParameters parameters;
    reporting::printListingAndClose(
        this, ui_, [&] { parameters = readBoxes(); },
        [&] { return ChartListing(printer_(session_, ui_)).run(parameters).printed; });
}

void registerChartListingWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer)
{
    registerListingWindow<ChartListingWindow>(registry, session::window_keys::planoContas, std::move(printer));
}

}  // namespace chart
