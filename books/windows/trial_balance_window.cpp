/*
 * Builds the model 1 trial balance window, which adds a sort order and code and name ranges to the
 * shared fields, and registers all four trial balance windows. The four order radios share one
 * QButtonGroup. Each time one of them becomes checked, orderChosen asks trialBalanceBoxUse which
 * boxes that order uses and enables only those. order() maps the checked radio to a
 * TrialBalanceOrder, and ok() reads the fields, the order and the ranges into
 * TrialBalanceParameters before running TrialBalance.
 */
#include "books/windows/trial_balance_window.h"

#include "books/windows/trial_balance_12_window.h"
#include "books/windows/trial_balance_2_window.h"
#include "books/windows/trial_balance_3_window.h"
#include "session/window_keys.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace books {

TrialBalanceWindow::TrialBalanceWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                       QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelBalancete"));
    setWindowTitle(QStringLiteral("Emissao do Balancete"));

    auto* orderBox = new QGroupBox(QStringLiteral("Ordem"), this);
    auto* orderLayout = new QHBoxLayout(orderBox);
    orderName_ = reporting::orderRadio(QStringLiteral("Nome"), "orderNome", orderBox);
    orderCode_ = reporting::orderRadio(QStringLiteral("Codigo"), "orderCodigo", orderBox);
    orderClassification_ = reporting::orderRadio(QStringLiteral("Classificacao"), "orderClassificacao", orderBox);
    orderClassificationName_ =
        reporting::orderRadio(QStringLiteral("Classificacao/Nome"), "orderClassificacaoNome", orderBox);
    auto* orders = new QButtonGroup(this);
    for (QRadioButton* r : {orderName_, orderCode_, orderClassification_, orderClassificationName_}) {
        orders->addButton(r);
        orderLayout->addWidget(r);
    }
    // Classification is checked before the buttonToggled connection exists, so orderChosen does
    // not run while ranges_ is still unbuilt; the constructor calls it itself once the boxes
    // exist.
    orderClassification_->setChecked(true);
    // buttonToggled fires for the radio that loses its check as well as for the one that gains it;
    // the checked test keeps this to one orderChosen call per change.
    connect(orders, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            orderChosen();
    });

    // The range boxes start from the parameters' own defaults, so an untouched box sends the
    // report the value it would use anyway.
    const TrialBalanceParameters defaults;
    ranges_ = reporting::makeCodeAndNameRanges(this, defaults.codeFrom, defaults.codeTo, defaults.nameFrom,
                                               defaults.nameTo, 40);
    fields_ = makeTrialBalanceFields(this, 5);
    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &TrialBalanceWindow::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid);
    layout->addWidget(orderBox);
    layout->addLayout(ranges_.grid);
    layout->addLayout(buttons_.layout);
    // Applies the enabling for the starting Classification order, which the connection above never
    // saw.
    orderChosen();
}

// Classification is the fallback when none of the other three radios is checked, which matches the
// starting choice.
TrialBalanceOrder TrialBalanceWindow::order() const
{
    if (orderName_->isChecked())
        return TrialBalanceOrder::Name;
    if (orderCode_->isChecked())
        return TrialBalanceOrder::Code;
    if (orderClassificationName_->isChecked())
        return TrialBalanceOrder::ClassificationName;
    return TrialBalanceOrder::Classification;
}

void TrialBalanceWindow::orderChosen()
{
    const chart::ChartListingBoxUse use = trialBalanceBoxUse(order());
    ranges_.codeFrom->setEnabled(use.code);
    ranges_.codeTo->setEnabled(use.code);
    ranges_.nameFrom->setEnabled(use.name);
    ranges_.nameTo->setEnabled(use.name);
    // The classification boxes belong to the shared fields_, but the order enables or disables
    // them here along with the ranges.
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        fields_.classificationFrom[i]->setEnabled(use.classification);
        fields_.classificationTo[i]->setEnabled(use.classification);
    }
}

void TrialBalanceWindow::ok()
{
    TrialBalanceParameters p;
    reporting::printListingAndClose(
        this, ui_,
        [&] {
            fields_.read(p);
            p.order = order();
            // The code range goes through listingNumber, while the name range below is passed as
            // typed, without trimming.
            p.codeFrom = reporting::listingNumber(ranges_.codeFrom->text());
            p.codeTo = reporting::listingNumber(ranges_.codeTo->text());
            p.nameFrom = ranges_.nameFrom->text();
            p.nameTo = ranges_.nameTo->text();
        },
        [&] { return TrialBalance(printer_(session_, ui_), ui_).run(p).printed; });
}

void registerTrialBalanceWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    chart::registerListingWindow<TrialBalanceWindow>(registry, session::window_keys::balanceteModelo1,
                                                     std::move(printer));
}

// The printer is taken by const reference; each register function takes it by value, so every
// window gets its own copy.
void registerTrialBalanceWindows(session::FunctionWindowRegistry& registry, const chart::ReportPrinterSource& printer)
{
    registerTrialBalanceWindow(registry, printer);
    registerTrialBalance2Window(registry, printer);
    registerTrialBalance3Window(registry, printer);
    registerTwelveMonthWindow(registry, printer);
}

}  // namespace books
