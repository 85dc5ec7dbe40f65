/*
 * Opens a spool file in a window that deletes itself when closed, showing a read-only, unwrapped
 * view in the system's fixed-pitch font. viewText drops control bytes and decodes the rest as
 * Windows-1252. text() returns exactly what the editor shows.
 */
#include "reporting/windows/spool_viewer_window.h"

#include "common/cp1252.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace reporting {

SpoolViewerWindow::SpoolViewerWindow(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(new QPlainTextEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(path);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    editor_->setReadOnly(true);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // A file that cannot be opened shows its error string in place of the report, so the window
    // still appears.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        editor_->setPlainText(viewText(file.readAll()));
    else
        editor_->setPlainText(file.errorString());
    resize(900, 700);
}

QString SpoolViewerWindow::text() const
{
    return editor_->toPlainText();
}

QString SpoolViewerWindow::viewText(const QByteArray& bytes)
{
    QByteArray shown;
    shown.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes.at(i);
        // ESC skips itself and the byte after it. An ESC that is the last byte simply ends the
        // loop.
        if (byte == '\x1B') {
            ++i;  // ESC and its argument
        } else if (byte == '\n' || byte == '\t' || static_cast<unsigned char>(byte) >= 32) {
            shown.append(byte);
        }
    }
    return fromCp1252(shown);
}

}  // namespace reporting
