#pragma once

#include "chart/chart_listing.h"
#include "reporting/windows/listing_window_parts.h"
#include "session/windows/function_window_registry.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class Ui;

namespace reporting {
class ReportPrinter;
}

namespace session {
struct SessionContext;
}

namespace chart {

// Where a listing window finds the session's report printer (its print
// settings persist from one report to the next) when a report runs.
using ReportPrinterSource = std::function<reporting::ReportPrinter&(session::SessionContext& session, Ui& ui)>;

// Registers a listing window, made as Window(session, ui, printer, parent),
// under its window key.
template <typename Window>
void registerListingWindow(session::FunctionWindowRegistry& registry, const QString& windowKey,
                           ReportPrinterSource printer)
{
    registry.registerWindow(windowKey,
                            [printer](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new Window(session, ui, printer, parent);
                            });
}

// "Emissao do Plano de Contas" (TfoRelPlanoContas): the order, the ranges,
// "Pagina Inicial", "Classificação Auxiliar" and "Balancete = N". OK reads
// the boxes (a box that is no number is a conversion error and nothing is
// printed), runs the chart listing and closes the window once it printed;
// answering No to "Confirma Emissao" leaves it open.
//
// Object names: the order radios [orderNome], [orderCodigo],
// [orderClassificacao], [orderClassifAlfab]; [codeFrom], [codeTo],
// [nameFrom], [nameTo], [classificationFrom1] .. [classificationFrom9],
// [classificationTo1] .. [classificationTo9], [firstPage],
// [auxiliaryClassification], [balanceteN], [okButton], [cancelarButton].
class ChartListingWindow : public QWidget {
    Q_OBJECT
public:
    ChartListingWindow(session::SessionContext& session, Ui& ui, ReportPrinterSource printer,
                       QWidget* parent = nullptr);
    ~ChartListingWindow() override;

    ChartListingOrder order() const;

public slots:
    void ok();

private:
    void buildControls();
    void orderChosen();
    // The boxes as parameters; throws AppError (conversion error).
    ChartListingParameters readBoxes() const;

    session::SessionContext& session_;
    Ui& ui_;
    ReportPrinterSource printer_;

    QRadioButton* orderName_ = nullptr;
    QRadioButton* orderCode_ = nullptr;
    QRadioButton* orderClassification_ = nullptr;
    QRadioButton* orderClassificationName_ = nullptr;
    reporting::CodeAndNameRanges ranges_;
    std::array<QLineEdit*, classificationBoxCount> classificationFrom_{};
    std::array<QLineEdit*, classificationBoxCount> classificationTo_{};
    QLineEdit* firstPage_ = nullptr;
    QCheckBox* auxiliary_ = nullptr;
    QCheckBox* balanceteN_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// Registers the window under session::window_keys::planoContas, the window
// of the menu entry "Emissao Plano de Contas" and of the account register's
// "Imprimir".
void registerChartListingWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer);

}  // namespace chart
