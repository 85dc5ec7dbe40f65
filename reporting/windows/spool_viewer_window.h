#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace reporting {

// The program's own viewer of a spool file, for desktops with no program
// for it: the report's text, read-only, in a fixed-pitch font, without the
// printer control codes.
class SpoolViewerWindow : public QWidget {
    Q_OBJECT
public:
    explicit SpoolViewerWindow(const QString& path, QWidget* parent = nullptr);

    QString text() const;

    // The Windows-1252 report text as shown: control codes (the pitch byte,
    // ESC and the byte after it) removed, CR LF as line ends.
    static QString viewText(const QByteArray& bytes);

private:
    QPlainTextEdit* editor_;
};

}  // namespace reporting
