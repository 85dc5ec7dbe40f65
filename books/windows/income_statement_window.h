#pragma once

#include "chart/windows/chart_listing_window.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace books {

class ObservationPage;
struct IncomeStatementParameters;

// "Demonstrativo de Resultado", page "Dados para Emissao": "Mes / Ano"
// [month] ("00/0000"), "Data do Relatorio" [reportDate], "Class.Inicial"
// [classificationFrom] ("00000000"), "Class.Final" [classificationTo]
// ("99999999"), "Titulo" [title], "Folha Inicial" [firstPage] ("2"),
// "Negocio" [business], "Emitir as contas" [printAccounts], "Emitir saldo
// do mes" [monthMovement]; page "Observacao" (ObservationPage). The
// accounts being read are shown through the Ui port's progress. OK
// [okButton] prints and closes the window once it printed; "Fechar"
// [cancelarButton] closes it.
class IncomeStatementWindow : public QWidget {
    Q_OBJECT
public:
    IncomeStatementWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                          QWidget* parent = nullptr);

public slots:
    void ok();

private:
    void read(IncomeStatementParameters& p) const;

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    QLineEdit* month_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* business_ = nullptr;
    QCheckBox* printAccounts_ = nullptr;
    QCheckBox* monthMovement_ = nullptr;
    ObservationPage* observations_ = nullptr;
};

// Registers the window under session::window_keys::demonstrativo.
void registerIncomeStatementWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
