/*
 * Builds the fixed-asset export form and runs FixedAssetExport from it. The constructor seeds the
 * branch and month from a default FixedAssetExportParameters and the folder from the export folder
 * setting. act() rebuilds the parameters from the fields, refuses a bad month before anything
 * runs, then runs the export; its observer shows the position and the account code being written.
 * The window closes only when run() reports success, and showEvent puts the default file name back
 * on each showing.
 */
#include "assets/windows/fixed_asset_export_window.h"

#include "assets/fixed_asset_export.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/run_showing_error.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace assets {

FixedAssetExportWindow::FixedAssetExportWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(session::window_keys::exportaContasImobilizado, QStringLiteral("Exportação das Contas do Imobilizado"),
                 parent),
      session_(session), ui_(ui)
{
    // Used only for its default branch and month; act() builds its own parameters.
    const FixedAssetExportParameters defaults;
    fileName_ = addTextBox(QStringLiteral("Gravar no Arquivo: "), QStringLiteral("fileName"));
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    folder_ = new QLineEdit(defaultExportFolder(session_), row);
    folder_->setObjectName(QStringLiteral("folder"));
    auto* choose = new QPushButton(QStringLiteral("..."), row);
    choose->setObjectName(QStringLiteral("folderButton"));
    // Without focus the "..." button is left out of the tab order, so Tab goes from the folder
    // straight to the branch.
    choose->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(folder_);
    layout->addWidget(choose);
    addWidgetRow(QStringLiteral("Pasta"), row);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Gravar arquivo em"), folder_->text());
        // A cancelled dialog returns an empty path, and the folder is then left as it was.
        if (!chosen.isEmpty())
            folder_->setText(chosen);
    });
    branch_ = addTextBox(QStringLiteral("Filial"), QStringLiteral("branch"), QString::number(defaults.branch));
    branch_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), branch_));
    month_ = addTextBox(QStringLiteral("Mês/Ano"), QStringLiteral("month"));
    // The mask shapes the text as "MM/YYYY", for example "12/2009"; monthKeyFromTyped still
    // decides whether it is a real month.
    month_->setInputMask(QStringLiteral("99/9999;_"));
    month_->setText(typedFromMonthKey(defaults.month));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setTextVisible(false);
    addWidgetRow(QString(), progress_);
    account_ = new QLabel(this);
    account_->setObjectName(QStringLiteral("accountLabel"));
    addWidgetRow(QString(), account_);
    addButtons(QStringLiteral("Iniciar"), QStringLiteral("Fechar"));
}

void FixedAssetExportWindow::showEvent(QShowEvent* event)
{
    // Each showing puts the default accounts file back, replacing the groups-file name that act()
    // may have left in the field.
    fileName_->setText(FixedAssetExportParameters().accountsFile);
    progress_->setValue(0);
    FormWindow::showEvent(event);
}

void FixedAssetExportWindow::act()
{
    FixedAssetExportParameters p;
    p.folder = folder_->text().trimmed();
    // An empty name keeps the default accountsFile from the parameters.
    if (!fileName_->text().trimmed().isEmpty())
        p.accountsFile = fileName_->text().trimmed();
    // toInt gives 0 for empty or unreadable text, so an empty branch is passed on as branch 0.
    p.branch = branch_->text().trimmed().toInt();
    const auto month = monthKeyFromTyped(month_->text().trimmed());
    if (!month) {
        // Shows the month exactly as typed, mask blanks included, and returns before any file is
        // touched.
        ui_.error(QStringLiteral("Mês/Ano inválido: \"%1\" (use MM/AAAA).").arg(month_->text()));
        return;
    }
    p.month = *month;
    FixedAssetExport run(session_, ui_);
    // The code is shown as written, so the label names the account the export has reached.
    run.setProgressObserver([this](int position, int total, qint64 code) {
        progress_->setMaximum(total > 0 ? total : 1);
        progress_->setValue(position);
        account_->setText(QString::number(code));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    actionButton()->setEnabled(false);
    bool written = false;
    ui::runShowingError(ui_, [&] { written = run.run(p); });
    actionButton()->setEnabled(true);
    // Once the accounts file is written, the field shows p.groupsFile, even when the run then
    // fails.
    if (run.outcome().accountsWritten)
        fileName_->setText(p.groupsFile);
    // The window stays open after a failure so the export can be tried again.
    if (written)
        close();
}

void registerFixedAssetExportWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::exportaContasImobilizado,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new FixedAssetExportWindow(session, ui, parent);
                            });
}

}  // namespace assets
