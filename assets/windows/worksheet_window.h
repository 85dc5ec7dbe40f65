#pragma once

#include "assets/depreciation_worksheet.h"
#include "ui/form_window.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace assets {

// "Planilha de Lançamentos da Depreciação" (TfoRelPlanilhaDeprec): the month
// [meMesAno], the progress bar [progressBar] with the account being read
// [accountLabel], "OK" [actionButton], "Fechar" [closeButton] and
// "Exportar" [BtnExportar]. OK builds the worksheet and shows it in Qt's
// print preview; once the preview is closed, "Exportar" (disabled until
// then) saves that worksheet as a PDF document under a name the user
// chooses, ".pdf" added when the name lacks it.
class WorksheetWindow : public ui::FormWindow {
    Q_OBJECT
public:
    using Preview = std::function<void(const Worksheet&)>;
    using FileNameQuestion = std::function<QString()>;

    WorksheetWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

    // What shows the preview and what asks for the PDF's name (empty:
    // cancelled); by default Qt's print preview and save dialog.
    void setPreview(Preview preview) { preview_ = std::move(preview); }
    void setFileNameQuestion(FileNameQuestion question) { askFileName_ = std::move(question); }

public slots:
    void exportPdf();

protected:
    void act() override;
    void showEvent(QShowEvent* event) override;

private:
    void showPreview(const Worksheet& worksheet);

    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* month_;
    QProgressBar* progress_;
    QLabel* account_;
    QPushButton* export_;
    Preview preview_;
    FileNameQuestion askFileName_;
    std::optional<Worksheet> shown_;
};

// Registers the window under session::window_keys::planilhaDepreciacao.
void registerWorksheetWindow(session::FunctionWindowRegistry& registry);

}  // namespace assets
