#pragma once

#include "chart/windows/chart_listing_window.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;

namespace books {

class ObservationPage;
struct BalanceSheetParameters;

// "Emissão do Balanço", page "Dados para emissão": "Mes/Ano Inicial"
// [month], "Titulo do Relatorio" [title], "Data do Relatorio " [reportDate],
// "Pagina Inicial" [firstPage] ("001"), "Classificacao Inicial"
// [classificationFrom1..9] and "Classificacao Final" [classificationTo1..9],
// "Negocio" [business], "Contas Zeradas " [zeroAccounts], "Valores em Dolar"
// [dollar], "Listar as Contas" [listAccounts], "Imprimir Classificação
// Auxiliar" [auxiliaryClassification], "Salta página no nivel 1"
// [newPagePerLevel1]; page "Observação" (ObservationPage). OK [okButton]
// builds and prints and closes the window once it printed; "Fechar"
// [cancelarButton] closes it.
class BalanceSheetWindow : public QWidget {
    Q_OBJECT
public:
    BalanceSheetWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                       QWidget* parent = nullptr);

public slots:
    void ok();

private:
    void read(BalanceSheetParameters& p) const;

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    QLineEdit* month_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* business_ = nullptr;
    std::array<QLineEdit*, chart::classificationBoxCount> from_{};
    std::array<QLineEdit*, chart::classificationBoxCount> to_{};
    QCheckBox* zeroAccounts_ = nullptr;
    QCheckBox* dollar_ = nullptr;
    QCheckBox* listAccounts_ = nullptr;
    QCheckBox* auxiliary_ = nullptr;
    QCheckBox* newPage_ = nullptr;
    ObservationPage* observations_ = nullptr;
};

// Registers the window under session::window_keys::balanco.
void registerBalanceSheetWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
