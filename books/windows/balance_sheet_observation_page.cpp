/*
 * A page holding a fixed-pitch, unwrapped text editor whose text is read as lines. Two buttons
 * load that text from a file, or save it to one, picked in a file dialog. Read and write failures
 * arrive as AppError and are shown through the Ui port.
 */
#include "books/windows/balance_sheet_observation_page.h"

#include "books/balance_sheet_page.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "ui/named_button.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace books {

ObservationPage::ObservationPage(Ui& ui, QWidget* parent) : QWidget(parent), ui_(ui)
{
    setObjectName(QStringLiteral("observationPage"));
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("observations"));
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setTabChangesFocus(false);
    auto* load = ui::namedButton(QStringLiteral("Carregar Arquivo de Observacao"), "loadObservations", this);
    auto* save = ui::namedButton(QStringLiteral("Salvar"), "saveObservations", this);
    // An empty path means the dialog was cancelled, and nothing changes.
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this);
        if (!path.isEmpty())
            loadFrom(path);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this);
        if (!path.isEmpty())
            saveTo(path);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addLayout(ui::buttonsAtRight({load, save}));
}

QStringList ObservationPage::lines() const
{
    const QString text = editor_->toPlainText();
    // Empty text gives no lines rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void ObservationPage::loadFrom(const QString& path)
{
    try {
        // The editor is replaced only after the whole file is read, so a failure leaves its text
        // as it was.
        editor_->setPlainText(loadObservationLines(path).join(QLatin1Char('\n')));
    } catch (const AppError& e) {
        ui_.error(e.message());
    }
}

void ObservationPage::saveTo(const QString& path)
{
    try {
        saveObservationLines(path, lines());
    } catch (const AppError& e) {
        ui_.error(e.message());
    }
}

}  // namespace books
