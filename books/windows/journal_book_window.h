#pragma once

#include "books/journal_book.h"
#include "chart/windows/chart_listing_window.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Ui;

namespace books {

// "Emissao Diario" (TfoRelDiario): the period (today in both dates), the
// title, "Pagina Inicial", the batch and account ranges, "Hifen",
// "Negocio", "Data do relatorio" (today when shown), "Ordem" (the branch's
// own, see defaultJournalOrder) and "Resumo". OK refuses an empty title
// ("Titulo do Relatorio Tem Que Ser Valido", the focus on the title), reads
// the boxes (a box that is no number or date is a conversion error), runs
// the journal book with the date being read in the label "Data" and closes
// once it printed.
//
// Object names: [fromDate], [toDate], [title], [firstPage], [batchFrom],
// [batchTo], [accountFrom], [accountTo], [batchType], [business],
// [reportDate], [order], [summary], [progressLabel], [okButton],
// [cancelarButton].
class JournalBookWindow : public QWidget {
    Q_OBJECT
public:
    JournalBookWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                      QWidget* parent = nullptr);
    ~JournalBookWindow() override;

public slots:
    void ok();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    JournalBookParameters readBoxes() const;

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;

    QLineEdit* fromDate_ = nullptr;
    QLineEdit* toDate_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLineEdit* firstPage_ = nullptr;
    QLineEdit* batchFrom_ = nullptr;
    QLineEdit* batchTo_ = nullptr;
    QLineEdit* accountFrom_ = nullptr;
    QLineEdit* accountTo_ = nullptr;
    QLineEdit* batchType_ = nullptr;
    QLineEdit* business_ = nullptr;
    QLineEdit* reportDate_ = nullptr;
    QComboBox* order_ = nullptr;
    QCheckBox* summary_ = nullptr;
    QLabel* progress_ = nullptr;
    reporting::OkCancelRow buttons_;
};

// Registers the window under session::window_keys::diario.
void registerJournalBookWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace books
