#pragma once

#include "books/general_ledger.h"
#include "chart/windows/chart_listing_window.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class Ui;

namespace books {

// "Emissao do Razao" (TfoRelRazao): the period, the title, the first page
// and the first page sent (leaving "Pagina Inicial" copies it into the
// latter), the order with its ranges (each order enables its boxes as the
// chart listing's), the batch range, "Hifen", "Negocio" and the three
// options. OK reads the boxes (a box that is no number or month is a
// conversion error and nothing is printed), puts the printed title in the
// title box, runs the general ledger showing the code of the account being
// read in the caption, and closes once it printed.
//
// Object names: [fromMonth], [toMonth], [title], [firstPage],
// [printFromPage], [orderNome], [orderCodigo], [orderClassificacao],
// [codeFrom], [codeTo], [nameFrom], [nameTo], [classificationFrom1] ..
// [classificationFrom9], [classificationTo1] .. [classificationTo9],
// [batchFrom], [batchTo], [batchType], [business], [dollar],
// [dailyTotals], [summaryOnly], [okButton], [cancelarButton].
class GeneralLedgerWindow : public QWidget {
    Q_OBJECT
public:
    GeneralLedgerWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                        QWidget* parent = nullptr);
    ~GeneralLedgerWindow() override;

public slots:
    void ok();

private:
    void buildControls();
    void orderChosen();
    GeneralLedgerParameters readBoxes() const;

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    QString caption_;

    QLineEdit* fromMonth_ = nullptr;
    QLineEdit* toMonth_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* printFromPage_ = nullptr;
    QRadioButton* orderName_ = nullptr;
    QRadioButton* orderCode_ = nullptr;
    QRadioButton* orderClassification_ = nullptr;
    reporting::CodeAndNameRanges ranges_;
    std::array<QLineEdit*, chart::classificationBoxCount> classificationFrom_{};
    std::array<QLineEdit*, chart::classificationBoxCount> classificationTo_{};
    QLineEdit* batchFrom_ = nullptr;
    QLineEdit* batchTo_ = nullptr;
    QLineEdit* batchType_ = nullptr;
    QLineEdit* business_ = nullptr;
    QCheckBox* dollar_ = nullptr;
    QCheckBox* dailyTotals_ = nullptr;
    QCheckBox* summaryOnly_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// Registers the window under session::window_keys::razao.
void registerGeneralLedgerWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

// A number box that may be left empty (0).
int optionalListingNumber(const QString& typed);

}  // namespace books
