#pragma once

#include "books/cash_book.h"
#include "chart/windows/chart_listing_window.h"

#include <QWidget>

class QLineEdit;
class Ui;

namespace books {

// "Livro Caixa" (TfoRelLivroCaixa): the dates [MaskEdit1] and [MaskEdit2],
// the account [Edit1] ("0": every account), the opening balance [DBEdit1]
// (typed "1.234,56"; the window's own field, nothing is stored), the first
// page [mePag_Ini] and the business [Edit2]. "OK" [Button2] reads the boxes
// (a box that cannot be read is a conversion error) and prints; the window
// closes once it printed, and stays with its inputs on No. "Cancelar"
// [Button1] closes it.
class CashBookWindow : public QWidget {
    Q_OBJECT
public:
    CashBookWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                   QWidget* parent = nullptr);
    ~CashBookWindow() override;

public slots:
    void ok();

private:
    CashBookParameters readBoxes() const;

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;

    QLineEdit* fromDate_ = nullptr;
    QLineEdit* toDate_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* openingBalance_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* business_ = nullptr;
};

// Registers the window under session::window_keys::livroCaixa.
void registerCashBookWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
