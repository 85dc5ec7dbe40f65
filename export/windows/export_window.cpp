/*
 * Builds the modal export window, turns its fields into ExportParameters and hands them to
 * MovementExport, which moves two progress bars as it runs. The constructor lays out the controls.
 * loadSettings then restores the last directory, dates, branch and check boxes from an INI file in
 * the session's settings folder. saveSettings writes them back before each export and again
 * whenever the dialog closes through done. exportFile checks both dates first, so a bad date stops
 * it before settings are saved or anything is written. A refusal reported by the run moves focus
 * to the field it names.
 */
#include "export/windows/export_window.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "export/export_branches.h"
#include "export/movement_export.h"
#include "export/windows/import_window.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/layout_file.h"
#include "ui/run_showing_error.h"
#include "ui/window_centring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace exporting {

namespace {

// Base name of the INI file; settingsPath joins it to the session's settings folder.
const QString settingsName = QStringLiteral("foExportaMovContabil");

// The window's bars, kept moving while the file is written.
class BarsProgress : public ExportProgress {
public:
    BarsProgress(QProgressBar* overall, QProgressBar* section) : overall_(overall), section_(section) {}
    // The row count is clamped to int because QProgressBar ranges are int. With zero rows the
    // range becomes 0..0, which QProgressBar shows as a busy indicator. Setting the value to 0
    // starts each section's bar empty.
    void sectionStarted(qint64 rows) override
    {
        section_->setMaximum(static_cast<int>(std::min<qint64>(rows, std::numeric_limits<int>::max())));
        section_->setValue(0);
        pump();
    }
    void sectionAdvanced(qint64 written) override
    {
        // Clamped to the maximum set in sectionStarted, so a count beyond that maximum keeps the
        // bar full and cannot overflow the int cast.
        section_->setValue(static_cast<int>(std::min<qint64>(written, section_->maximum())));
        pump();
    }
    void overallAdvanced(int stepsDone) override
    {
        overall_->setValue(stepsDone);
        pump();
    }
    // Only the values go back to zero; the ranges stay and no events are pumped.
    void reset() override
    {
        overall_->setValue(0);
        section_->setValue(0);
    }

private:
    // Lets the window repaint during the long write. User input is held back rather than handled
    // mid-export, and Qt delivers it on a later event loop pass.
    static void pump() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    QProgressBar* overall_;
    QProgressBar* section_;
};

// Every box starts ticked, and loadSettings also defaults to ticked. The object name doubles as
// the key suffix under Exportacao/ in the settings file.
QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    ui::enterMovesToNextControl(box);
    return box;
}

// With the mask, an untouched box still holds the separators, so emptiness is judged by
// isBlankDate's digit test rather than by an empty string.
QLineEdit* dateBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setInputMask(QStringLiteral("99/99/9999;_"));
    ui::enterMovesToNextControl(box);
    return box;
}

// True only when no digit is present, as with "__/__/____" or "//". A partly typed "12/__/____" is
// not blank and goes on to be parsed.
bool isBlankDate(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return false;
    return true;
}

}  // namespace

// The session is held by reference and must outlive the window; session_.company is dereferenced
// here and again in exportFile.
ExportWindow::ExportWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("TFoExportaMovContabil"));
    setWindowTitle(QStringLiteral("Velkor - Exportação de Movimentos Contábeis :"));
    // Fixed-size dialog with only a close button in its title bar; together with SetFixedSize
    // below, the window cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    directory_ = new QLineEdit(this);
    directory_->setObjectName(QStringLiteral("eDiretorioSaida"));
    ui::enterMovesToNextControl(directory_);
    auto* folderButton = new QToolButton(this);
    folderButton->setObjectName(QStringLiteral("folderButton"));
    folderButton->setText(QStringLiteral("..."));
    connect(folderButton, &QToolButton::clicked, this, &ExportWindow::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(directory_);
    folderRow->addWidget(folderButton);

    from_ = dateBox("meDataIni", this);
    to_ = dateBox("meDataFim", this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    dates->addWidget(from_);
    dates->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    dates->addWidget(to_);

    branch_ = new QComboBox(this);
    branch_->setObjectName(QStringLiteral("cbFilial"));
    // This first item carries an invalid QVariant, which exportFile and saveSettings read as every
    // branch.
    branch_->addItem(QStringLiteral("Todas as filiais"), QVariant());
    // Each branch code is stored as item data, so loadSettings can find a saved code with
    // findData.
    ui::runShowingError(ui_, [&] {
        for (const ExportBranch& branch : exportBranches(*session_.company))
            branch_->addItem(QStringLiteral("%1 - %2").arg(branch.code).arg(branch.name), branch.code);
    });

    accounts_ = checkBox(QStringLiteral("Exportar Cadastro de Contas"), "ChkContas", this);
    costCentres_ = checkBox(QStringLiteral("Exportar Centro de Custo"), "ChkCentroCusto", this);
    levels_ = checkBox(QStringLiteral("Exportar Níveis"), "ChkNiveis", this);
    histories_ = checkBox(QStringLiteral("Exportar Históricos"), "ChkHistoricos", this);
    batches_ = checkBox(QStringLiteral("Exportar Lotes"), "ChkLotes", this);
    entries_ = checkBox(QStringLiteral("Exportar Lançamentos Contabeis"), "ChkLanctos", this);

    overall_ = new QProgressBar(this);
    overall_->setObjectName(QStringLiteral("Pbg"));
    // The overall range is the fixed step count ExportProgress declares, not the number of ticked
    // sections.
    overall_->setRange(0, ExportProgress::overallSteps);
    overall_->setValue(0);
    section_ = new QProgressBar(this);
    section_->setObjectName(QStringLiteral("Pb"));
    section_->setValue(0);

    exportButton_ = new QPushButton(QStringLiteral("Exportar"), this);
    exportButton_->setObjectName(QStringLiteral("Button1"));
    // autoDefault is turned off on every button so that Enter in a field is not taken as a press
    // of Exportar.
    exportButton_->setAutoDefault(false);
    auto* closeButton = new QPushButton(QStringLiteral("Sair"), this);
    closeButton->setObjectName(QStringLiteral("Button2"));
    closeButton->setAutoDefault(false);
    auto* importButton = new QPushButton(QStringLiteral("Importar Arquivo..."), this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setAutoDefault(false);
    connect(exportButton_, &QPushButton::clicked, this, &ExportWindow::exportFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(importButton, &QPushButton::clicked, this, &ExportWindow::openImport);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Diretório de Saída Dos Arquivos"), folderRow);
    form->addRow(dates);
    form->addRow(QStringLiteral("Filial"), branch_);
    for (QCheckBox* box : {accounts_, costCentres_, levels_, histories_, batches_, entries_})
        form->addRow(box);
    form->addRow(QStringLiteral("Progresso"), overall_);
    form->addRow(section_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(importButton);
    buttons->addStretch();
    buttons->addWidget(exportButton_);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Settings are loaded only after the combo is filled, so a saved branch can be matched among
    // its items.
    loadSettings();
    ui::centreOnFirstShow(this);
}

// Three outcomes: an empty QDate for a box with no digits, meaning no limit; the parsed date; or
// nullopt after the user is told and the box takes focus.
std::optional<QDate> ExportWindow::dateOf(QLineEdit* box)
{
    if (isBlankDate(box->text()))
        return QDate();
    const auto date = parseDate(box->text().trimmed());
    if (!date) {
        ui_.error(db::engine_text::notAValidDate(box->text()));
        box->setFocus();
    }
    return date;
}

// Dates are read first, so an invalid one returns with nothing saved and nothing exported. The
// directory, branch and ticked sections are collected after them.
void ExportWindow::exportFile()
{
    const auto from = dateOf(from_);
    if (!from)
        return;
    const auto to = dateOf(to_);
    if (!to)
        return;
    ExportParameters parameters;
    parameters.directory = directory_->text();
    parameters.from = *from;
    parameters.to = *to;
    // Only a real branch item carries valid data; with "Todas as filiais" parameters.branch keeps
    // its default.
    if (branch_->currentData().isValid())
        parameters.branch = branch_->currentData().toInt();
    const std::pair<QCheckBox*, Section> boxes[] = {
        {accounts_, Section::Accounts},   {costCentres_, Section::CostCentres}, {levels_, Section::Levels},
        {histories_, Section::Histories}, {batches_, Section::Batches},         {entries_, Section::Entries}};
    for (const auto& [box, section] : boxes)
        if (box->isChecked())
            parameters.sections.insert(section);
    // Saved before the run, so the choices survive even when the export is refused or fails.
    saveSettings();

    // The button stays disabled while the run pumps events and is enabled again whatever the
    // outcome.
    exportButton_->setEnabled(false);
    // bars lives on this stack frame and MovementExport receives its address, so the run must not
    // outlast this call.
    BarsProgress bars(overall_, section_);
    MovementExport run(*session_.company, ui_, &bars);
    const bool written = run.run(parameters);
    exportButton_->setEnabled(true);
    if (written)
        return;
    // A refusal other than these three leaves focus where it was.
    switch (run.refusal()) {
    case ExportRefusal::Directory:
        directory_->setFocus();
        break;
    case ExportRefusal::InitialDate:
        from_->setFocus();
        break;
    case ExportRefusal::FinalDate:
        to_->setFocus();
        break;
    default:
        break;
    }
}

// An empty result means the picker was cancelled, and the field is left unchanged; a chosen path
// is stored with the platform's separators.
void ExportWindow::chooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Diretório de Saída Dos Arquivos"), directory_->text());
    if (!folder.isEmpty())
        directory_->setText(QDir::toNativeSeparators(folder));
}

// Modal and alive only for this call; it shares the session and Ui with this window.
void ExportWindow::openImport()
{
    ImportWindow window(session_, ui_, this);
    window.exec();
}

// Every close goes through done, including Sair (reject) and the title bar's close button, so
// settings are written on close as well.
void ExportWindow::done(int result)
{
    saveSettings();
    QDialog::done(result);
}

QString ExportWindow::settingsPath() const
{
    return ui::layoutFilePath(session_.iniFolder, settingsName);
}

// Without a settings folder or file, the constructor's defaults stay: empty fields, every branch
// and every box ticked.
void ExportWindow::loadSettings()
{
    if (session_.iniFolder.isEmpty() || !QFile::exists(settingsPath()))
        return;
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    directory_->setText(settings.value(QStringLiteral("Exportacao/Diretorio")).toString());
    from_->setText(settings.value(QStringLiteral("Exportacao/DataInicial")).toString());
    to_->setText(settings.value(QStringLiteral("Exportacao/DataFinal")).toString());
    bool chosen = false;
    // toInt's flag tells a saved code from an empty value. An empty value, or a code no longer in
    // the combo (findData gives -1, as for a saved 7 with no branch 7), falls back to index 0,
    // every branch.
    const int code = settings.value(QStringLiteral("Exportacao/Filial")).toInt(&chosen);
    const int branch = chosen ? branch_->findData(code) : 0;
    branch_->setCurrentIndex(branch < 0 ? 0 : branch);
    for (QCheckBox* box : {accounts_, costCentres_, levels_, histories_, batches_, entries_})
        box->setChecked(settings.value(QStringLiteral("Exportacao/") + box->objectName(), true).toBool());
}

// Saving is skipped when there is no settings folder or it cannot be created. QSettings writes the
// file when it goes out of scope.
void ExportWindow::saveSettings() const
{
    if (session_.iniFolder.isEmpty() || !QDir().mkpath(session_.iniFolder))
        return;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Exportacao/Diretorio"), directory_->text());
    // A blank masked date is stored as an empty string rather than as separators.
    settings.setValue(QStringLiteral("Exportacao/DataInicial"), isBlankDate(from_->text()) ? QString() : from_->text());
    settings.setValue(QStringLiteral("Exportacao/DataFinal"), isBlankDate(to_->text()) ? QString() : to_->text());
    // The all-branches item is stored empty, which loadSettings reads back as index 0.
    settings.setValue(QStringLiteral("Exportacao/Filial"),
                      branch_->currentData().isValid() ? branch_->currentData().toString() : QString());
    for (QCheckBox* box : {accounts_, costCentres_, levels_, histories_, batches_, entries_})
        settings.setValue(QStringLiteral("Exportacao/") + box->objectName(), box->isChecked());
}

// Each request for the key builds a new window, parented to the caller's widget.
void registerExportWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::exportaMovimentos,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new ExportWindow(session, ui, parent);
                            });
}

}  // namespace exporting
