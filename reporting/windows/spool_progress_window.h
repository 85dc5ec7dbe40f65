#pragma once

#include <QWidget>

namespace reporting {

// The small window that follows terminal-server spooling: a dialog border,
// a client area of 300 x 32 pixels, centred on the screen; its caption
// tells the page and line being sent.
class SpoolProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit SpoolProgressWindow(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace reporting
