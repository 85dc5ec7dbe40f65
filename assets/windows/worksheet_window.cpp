/*
 * Builds the depreciation worksheet for a typed month, shows it in a print preview and can save
 * the shown worksheet as a PDF. act() runs DepreciationWorksheet with a progress observer,
 * previews the result through preview_ and keeps it in shown_, which enables "Exportar".
 * exportPdf() asks for a file name through askFileName_ and writes shown_ with writeWorksheetPdf.
 * The constructor sets preview_ and askFileName_ to open the real dialogs.
 */
#include "assets/windows/worksheet_window.h"

#include "assets/fixed_asset_export.h"
#include "assets/windows/worksheet_document.h"
#include "common/ui_port.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/run_showing_error.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>

namespace assets {

WorksheetWindow::WorksheetWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(session::window_keys::planilhaDepreciacao, QStringLiteral("Planilha de Lançamentos da Depreciação"),
                 parent),
      session_(session), ui_(ui)
{
    month_ = addTextBox(QStringLiteral("Mês/Ano"), QStringLiteral("meMesAno"));
    month_->setInputMask(QStringLiteral("99/9999;_"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setTextVisible(false);
    addWidgetRow(QString(), progress_);
    account_ = new QLabel(this);
    account_->setObjectName(QStringLiteral("accountLabel"));
    addWidgetRow(QString(), account_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
    export_ = addButton(QStringLiteral("Exportar"), QStringLiteral("BtnExportar"));
    // Stays disabled until a worksheet has been built and previewed.
    export_->setEnabled(false);
    connect(export_, &QPushButton::clicked, this, &WorksheetWindow::exportPdf);
    preview_ = [this](const Worksheet& worksheet) { showPreview(worksheet); };
    askFileName_ = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), defaultExportFolder(session_),
                                            QStringLiteral("PDF (*.pdf)"));
    };
}

void WorksheetWindow::showEvent(QShowEvent* event)
{
    progress_->setValue(0);
    FormWindow::showEvent(event);
    month_->setFocus();
}

void WorksheetWindow::showPreview(const Worksheet& worksheet)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(windowTitle());
    // The dialog asks for the worksheet to be redrawn whenever it repaints, always in the preview
    // layout. Capturing the worksheet by reference is sound because exec() blocks until the dialog
    // closes.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&worksheet](QPrinter* target) { drawWorksheet(*target, worksheet, WorksheetLayout::Preview); });
    dialog.exec();
}

void WorksheetWindow::act()
{
    DepreciationWorksheet builder(session_);
    builder.setProgressObserver([this](int position, int total, qint64 code) {
        progress_->setMaximum(total > 0 ? total : 1);
        progress_->setValue(position);
        // A code of 0 leaves the label on the last account shown.
        if (code != 0)
            account_->setText(QStringLiteral("Conta: %1").arg(code));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    std::optional<Worksheet> built;
    actionButton()->setEnabled(false);
    // If build throws, the error is shown and built stays empty, so nothing is previewed. Any
    // earlier shown_ is kept, and "Exportar" stays enabled for it.
    ui::runShowingError(ui_, [&] { built = builder.build(month_->text()); });
    actionButton()->setEnabled(true);
    if (!built)
        return;
    preview_(*built);
    // Kept after the preview so that "Exportar" writes exactly the worksheet that was previewed,
    // until a later build replaces it.
    shown_ = std::move(built);
    progress_->setValue(0);
    export_->setEnabled(true);
}

void WorksheetWindow::exportPdf()
{
    if (!shown_)
        return;
    QString name = askFileName_();
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    // "planilha" becomes "planilha.pdf", while "X.PDF" is kept as typed because the check ignores
    // case.
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    ui::runShowingError(ui_, [&] { writeWorksheetPdf(*shown_, name); });
}

void registerWorksheetWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::planilhaDepreciacao,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new WorksheetWindow(session, ui, parent);
                            });
}

}  // namespace assets
