/*
 * Builds the modal import window and runs MovementImport on the chosen file, either as a
 * validation that writes nothing or as a real import into the session's branch. The six section
 * boxes are made from sectionBoxes in order, so the i-th box in sections_ matches sectionBoxes[i].
 * runImport relies on that pairing to turn ticks into sections. Both action buttons share
 * runImport, which disables them during the run and feeds a percentage bar. Afterwards it lists
 * the problems, and on success the run's summary, in the read-only text area.
 */
#include "export/windows/import_window.h"

#include "common/ui_port.h"
#include "export/movement_import.h"
#include "session/session_context.h"
#include "ui/enter_key.h"
#include "ui/window_centring.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace exporting {

namespace {

// A row of the table that drives both the creation of the boxes and the section each one stands
// for; the names match the export window's boxes.
struct SectionBox {
    const char* name;
    const char* caption;
    Section section;
};

const SectionBox sectionBoxes[] = {
    {"ChkContas", "Importar Cadastro de Contas", Section::Accounts},
    {"ChkCentroCusto", "Importar Centro de Custo", Section::CostCentres},
    {"ChkNiveis", "Importar Níveis", Section::Levels},
    {"ChkHistoricos", "Importar Históricos", Section::Histories},
    {"ChkLotes", "Importar Lotes", Section::Batches},
    {"ChkLanctos", "Importar Lançamentos Contabeis", Section::Entries},
};

// autoDefault is off so that Enter in the file field moves focus instead of pressing Validar or
// Importar.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ImportWindow::ImportWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("TFoImportaMovContabil"));
    setWindowTitle(QStringLiteral("Velkor - Importação de Movimentos Contábeis :"));

    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("eArquivo"));
    ui::enterMovesToNextControl(file_);
    auto* fileButton = new QToolButton(this);
    fileButton->setObjectName(QStringLiteral("fileButton"));
    fileButton->setText(QStringLiteral("..."));
    connect(fileButton, &QToolButton::clicked, this, &ImportWindow::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_);
    fileRow->addWidget(fileButton);

    // The receiving branch is shown, not chosen: it comes from the session.
    auto* branch = new QLabel(QStringLiteral("%1 - %2").arg(session_.branchCode).arg(session_.branchName), this);
    branch->setObjectName(QStringLiteral("branchLabel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Arquivo"), fileRow);
    form->addRow(QStringLiteral("Filial que recebe"), branch);
    for (const SectionBox& s : sectionBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(s.caption), this);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setChecked(true);
        ui::enterMovesToNextControl(box);
        sections_ << box;
        form->addRow(box);
    }
    // Unticked by default, unlike the section boxes.
    update_ = new QCheckBox(QStringLiteral("Atualizar os cadastros que a filial já tem com outros dados"), this);
    update_->setObjectName(QStringLiteral("ChkAtualizar"));
    form->addRow(update_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Pb"));
    // Range 0..100, because the run's callback gives done and total, which are turned into a
    // percentage.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    form->addRow(QStringLiteral("Progresso"), progress_);

    problems_ = new QPlainTextEdit(this);
    problems_->setObjectName(QStringLiteral("problemList"));
    problems_->setReadOnly(true);
    problems_->setMinimumSize(560, 160);

    validateButton_ = button(QStringLiteral("Validar"), "validateButton", this);
    importButton_ = button(QStringLiteral("Importar"), "importButton", this);
    auto* closeButton = button(QStringLiteral("Sair"), "closeButton", this);
    connect(validateButton_, &QPushButton::clicked, this, &ImportWindow::validateFile);
    connect(importButton_, &QPushButton::clicked, this, &ImportWindow::importFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(validateButton_);
    buttons->addWidget(importButton_);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problems_);
    layout->addLayout(buttons);
    ui::centreOnFirstShow(this);
}

void ImportWindow::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo a importar"), file_->text(),
                                                      QStringLiteral("Arquivos texto (*.txt *.TXT);;Todos (*)"));
    if (!path.isEmpty())
        file_->setText(QDir::toNativeSeparators(path));
}

void ImportWindow::validateFile()
{
    runImport(true);
}

void ImportWindow::importFile()
{
    runImport(false);
}

// Returns whether the run succeeded. The problem list is cleared first, so a refusal for a missing
// file leaves it empty.
bool ImportWindow::runImport(bool dryRun)
{
    problems_->clear();
    if (file_->text().trimmed().isEmpty()) {
        ui_.info(QStringLiteral("Informe o arquivo a importar."));
        file_->setFocus();
        return false;
    }
    ImportParameters parameters;
    parameters.filePath = QDir::fromNativeSeparators(file_->text().trimmed());
    // Cleared before filling, so only ticked boxes count, whatever default ImportParameters holds;
    // with no box ticked the set stays empty.
    parameters.sections.clear();
    // Index i pairs each box with sectionBoxes[i]; this holds because the constructor appends the
    // boxes in table order.
    for (qsizetype i = 0; i < sections_.size(); ++i)
        if (sections_[i]->isChecked())
            parameters.sections.insert(sectionBoxes[i].section);
    parameters.update = update_->isChecked();
    parameters.dryRun = dryRun;

    validateButton_->setEnabled(false);
    importButton_->setEnabled(false);
    MovementImport run(session_, ui_, [this](qint64 done, qint64 total) {
        // For example, 250 done of 1000 gives 25. done * 100 is computed in qint64 before
        // dividing, and a total of 0 shows a full bar.
        progress_->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 100);
        // Repaints the bar without handling user input mid-run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const bool ok = run.run(parameters);
    validateButton_->setEnabled(true);
    importButton_->setEnabled(true);
    // The bar is reset after the run, whatever its outcome.
    progress_->setValue(0);

    QStringList lines;
    for (const ImportProblem& problem : run.problems())
        lines << problem.text();
    // problems() may hold fewer entries than problemCount(), and the remainder is summed in one
    // line. If 100 are kept of 130, the line reads "... e mais 30 erro(s).".
    if (run.problemCount() > run.problems().size())
        lines << QStringLiteral("... e mais %1 erro(s).").arg(run.problemCount() - run.problems().size());
    // Summary lines are added only on success; a failed run shows only its problems.
    if (ok)
        lines << run.summaryLines();
    problems_->setPlainText(lines.join(QLatin1Char('\n')));
    if (ok)
        ui_.info(dryRun ? QStringLiteral("Arquivo válido; nada foi gravado.")
                        : QStringLiteral("Importação concluída!"));
    return ok;
}

}  // namespace exporting
