/*
 * Builds the model 3 (depreciation) trial balance window: the shared fields with a three-digit
 * first page, one auxiliary-classification box and the OK/Cancel row. OK reads the window into
 * WorkTrialBalanceParameters and runs TrialBalance3 through printListingAndClose.
 */
#include "books/windows/trial_balance_3_window.h"

#include "session/window_keys.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace books {

TrialBalance3Window::TrialBalance3Window(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                         QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelBalancete3"));
    setWindowTitle(QStringLiteral("Emissao do Balancete - 3 (Depreciação)"));
    // Three digits give the mask "000; " and the first text "001".
    fields_ = makeTrialBalanceFields(this, 3);
    auxiliary_ = optionBox(QStringLiteral("Imprimir Classificação Auxiliar"), "auxiliaryClassification", this);
    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &TrialBalance3Window::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid);
    layout->addWidget(auxiliary_);
    layout->addLayout(buttons_.layout);
}

void TrialBalance3Window::ok()
{
    // This model fills WorkTrialBalanceParameters; TrialBalanceFields::read is a template, so any
    // parameters type with the same members can be used.
    WorkTrialBalanceParameters p;
    // The read lambda fills p and the run lambda reads it, so the run must follow the read to
    // print with the typed values.
    reporting::printListingAndClose(
        this, ui_,
        [&] {
            fields_.read(p);
            p.auxiliaryClassification = auxiliary_->isChecked();
        },
        [&] { return TrialBalance3(printer_(session_, ui_), ui_).run(p).printed; });
}

void registerTrialBalance3Window(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    chart::registerListingWindow<TrialBalance3Window>(registry, session::window_keys::balanceteModelo3,
                                                      std::move(printer));
}

}  // namespace books
