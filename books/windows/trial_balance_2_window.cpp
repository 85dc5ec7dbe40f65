/*
 * Builds the model 2 trial balance window: the shared trial balance fields, a row of five option
 * check boxes and the OK/Cancel row, stacked in one vertical layout. OK hands printListingAndClose
 * two callables that share one TrialBalance2Parameters. The first fills it from the fields and the
 * boxes, and the second runs TrialBalance2 with a printer built from the session and the Ui and
 * reports whether it printed.
 */
#include "books/windows/trial_balance_2_window.h"

#include "session/window_keys.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace books {

void copyFirstMonthWhenLastIsEmpty(const TrialBalanceFields& fields)
{
    // The slash of the "99/9999" mask stays in the text even when no digit is typed, so it is
    // removed from a copy before the blank test; "  /    " counts as empty and takes the first
    // month.
    if (QString(fields.lastMonth->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
        fields.lastMonth->setText(fields.firstMonth->text());
}

TrialBalance2Window::TrialBalance2Window(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                         QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelBalancete2"));
    setWindowTitle(QStringLiteral("Emissao do Balancete 2"));
    // The 5 is the digit count of "Pagina Inicial", so it starts as "00001".
    fields_ = makeTrialBalanceFields(this, 5);
    // The lambda reads fields_ when editing finishes, not when it is connected, so it always sees
    // the built boxes.
    connect(fields_.firstMonth, &QLineEdit::editingFinished, this, [this] { copyFirstMonthWhenLastIsEmpty(fields_); });
    auxiliary_ = optionBox(QStringLiteral("Imprimir Classificação Auxiliar"), "auxiliaryClassification", this);
    summaryOnly_ = optionBox(QStringLiteral("Somente resumo"), "summaryOnly", this);
    // The trailing true starts this box checked; the other four options use the default of
    // unchecked.
    newPage_ = optionBox(QStringLiteral("Nova pagina ao mudar nível 1"), "newPagePerLevel1", this, true);
    location_ = optionBox(QStringLiteral("Imprimir Local do C.C."), "location", this);
    sped_ = optionBox(QStringLiteral("Prepara Para o Speed Contabil"), "prepareSped", this);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {auxiliary_, summaryOnly_, newPage_, location_, sped_})
        options->addWidget(box);
    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &TrialBalance2Window::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid);
    layout->addLayout(options);
    layout->addLayout(buttons_.layout);
}

void TrialBalance2Window::ok()
{
    TrialBalance2Parameters p;
    // Both lambdas capture p by reference, so the run sees only what the read step put into it;
    // the run step must come after the read step.
    reporting::printListingAndClose(
        this, ui_,
        [&] {
            fields_.read(p);
            p.auxiliaryClassification = auxiliary_->isChecked();
            p.summaryOnly = summaryOnly_->isChecked();
            p.newPagePerLevel1 = newPage_->isChecked();
            p.location = location_->isChecked();
            p.prepareSped = sped_->isChecked();
        },
        [&] { return TrialBalance2(printer_(session_, ui_), ui_).run(p).printed; });
}

void registerTrialBalance2Window(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    chart::registerListingWindow<TrialBalance2Window>(registry, session::window_keys::balanceteModelo2,
                                                      std::move(printer));
}

}  // namespace books
