#pragma once

#include "chart/history_listing.h"
#include "chart/windows/chart_listing_window.h"

#include <QWidget>

class QLineEdit;
class QRadioButton;
class Ui;

namespace session {
struct SessionContext;
}

namespace chart {

// "Relatorio do Cadastro de Historicos" (TfoRelCadHistoricos): the order
// ("Nome" or "Codigo"), the code and name ranges and "Pagina Inicial". OK
// reads the boxes (a box that is no number is a conversion error and
// nothing is printed), runs the history listing and closes the window once
// it printed.
//
// Object names: [orderNome], [orderCodigo], [codeFrom], [codeTo],
// [nameFrom], [nameTo], [firstPage], [okButton], [cancelarButton].
class HistoryListingWindow : public QWidget {
    Q_OBJECT
public:
    HistoryListingWindow(session::SessionContext& session, Ui& ui, ReportPrinterSource printer,
                         QWidget* parent = nullptr);
    ~HistoryListingWindow() override;

public slots:
    void ok();

private:
    void buildControls();
    HistoryListingParameters readBoxes() const;

    session::SessionContext& session_;
    Ui& ui_;
    ReportPrinterSource printer_;

    QRadioButton* orderName_ = nullptr;
    QRadioButton* orderCode_ = nullptr;
    reporting::CodeAndNameRanges ranges_;
    QLineEdit* firstPage_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// Registers the window under session::window_keys::relCadHistoricos.
void registerHistoryListingWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer);

}  // namespace chart
