#pragma once

#include "books/trial_balance_12.h"
#include "chart/windows/chart_listing_window.h"
#include "reporting/windows/listing_window_parts.h"

#include <QWidget>

class QLineEdit;

namespace books {

// "Balancete 12 meses": [firstMonth], [lastMonth], the classification range
// as two masked fields of the nine level codes [classificationFrom],
// [classificationTo] (the end one all nines), [business] and "Class.
// Receita op. bruta" [revenueClassification] (01.001.001.001). OK runs the
// report and closes the window once it printed.
class TwelveMonthWindow : public QWidget {
    Q_OBJECT
public:
    TwelveMonthWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                      QWidget* parent = nullptr);

public slots:
    void ok();

private:
    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    QLineEdit* firstMonth_ = nullptr;
    QLineEdit* lastMonth_ = nullptr;
    QLineEdit* classificationFrom_ = nullptr;
    QLineEdit* classificationTo_ = nullptr;
    QLineEdit* business_ = nullptr;
    QLineEdit* revenue_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// The nine level codes of a classification field "99.999.999...".
chart::ClassificationBoxes classificationOfMaskedText(const QString& text);

// Registers the window under session::window_keys::balancete12Meses.
void registerTwelveMonthWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
