#pragma once

#include "books/trial_balance_2.h"
#include "books/windows/trial_balance_window_parts.h"
#include "chart/windows/chart_listing_window.h"
#include "reporting/windows/listing_window_parts.h"

#include <QWidget>

class QCheckBox;

namespace books {

// "Emissao do Balancete 2": the common trial balance fields and
// "Imprimir Classificação Auxiliar" [auxiliaryClassification], "Somente
// resumo" [summaryOnly], "Nova pagina ao mudar nível 1" [newPagePerLevel1]
// (on), "Imprimir Local do C.C." [location], "Prepara Para o Speed
// Contabil" [prepareSped]. Leaving "Mes/Ano Inicial" copies it into an
// empty "Mes/Ano Final". The accounts being read are shown through the Ui
// port's progress. OK runs the report and closes the window once it printed.
class TrialBalance2Window : public QWidget {
    Q_OBJECT
public:
    TrialBalance2Window(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                        QWidget* parent = nullptr);

public slots:
    void ok();

private:
    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    TrialBalanceFields fields_;
    QCheckBox* auxiliary_ = nullptr;
    QCheckBox* summaryOnly_ = nullptr;
    QCheckBox* newPage_ = nullptr;
    QCheckBox* location_ = nullptr;
    QCheckBox* sped_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// "Mes/Ano Final" takes "Mes/Ano Inicial" when it is left empty.
void copyFirstMonthWhenLastIsEmpty(const TrialBalanceFields& fields);

// Registers the window under session::window_keys::balanceteModelo2.
void registerTrialBalance2Window(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
