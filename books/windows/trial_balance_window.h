#pragma once

#include "books/trial_balance.h"
#include "books/windows/trial_balance_window_parts.h"
#include "chart/windows/chart_listing_window.h"
#include "reporting/windows/listing_window_parts.h"

#include <QWidget>

class QRadioButton;

namespace books {

// "Emissao do Balancete" (trial balance, model 1): the order, the ranges
// and the common trial balance fields. Changing the order enables the
// ranges it uses. OK runs the trial balance and closes the window once it
// printed.
//
// Object names: the order radios [orderNome], [orderCodigo],
// [orderClassificacao], [orderClassificacaoNome]; [codeFrom], [codeTo],
// [nameFrom], [nameTo]; the fields of TrialBalanceFields; [okButton],
// [cancelarButton].
class TrialBalanceWindow : public QWidget {
    Q_OBJECT
public:
    TrialBalanceWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                       QWidget* parent = nullptr);

    TrialBalanceOrder order() const;

public slots:
    void ok();

private:
    void orderChosen();

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    QRadioButton* orderName_ = nullptr;
    QRadioButton* orderCode_ = nullptr;
    QRadioButton* orderClassification_ = nullptr;
    QRadioButton* orderClassificationName_ = nullptr;
    reporting::CodeAndNameRanges ranges_;
    TrialBalanceFields fields_;
    reporting::OkCancelRow buttons_;
};

// Registers the window under session::window_keys::balanceteModelo1.
void registerTrialBalanceWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

// Registers the windows of the four trial balances (models 1, 2, 3 and the
// twelve months).
void registerTrialBalanceWindows(session::FunctionWindowRegistry& registry, const chart::ReportPrinterSource& printer);

}  // namespace books
