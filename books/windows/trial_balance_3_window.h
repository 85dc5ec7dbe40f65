#pragma once

#include "books/trial_balance_3.h"
#include "books/windows/trial_balance_window_parts.h"
#include "chart/windows/chart_listing_window.h"
#include "reporting/windows/listing_window_parts.h"

#include <QWidget>

class QCheckBox;

namespace books {

// "Emissao do Balancete - 3 (Depreciação)": the common trial balance
// fields ("Pagina Inicial" of three digits) and "Imprimir Classificação
// Auxiliar" [auxiliaryClassification]. OK runs the report and closes the
// window once it printed.
class TrialBalance3Window : public QWidget {
    Q_OBJECT
public:
    TrialBalance3Window(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                        QWidget* parent = nullptr);

public slots:
    void ok();

private:
    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    TrialBalanceFields fields_;
    QCheckBox* auxiliary_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// Registers the window under session::window_keys::balanceteModelo3.
void registerTrialBalance3Window(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
