/*
 * Builds a fixed-size dialog window with the given caption as its title and centres it on the
 * available area of the primary screen.
 */
#include "reporting/windows/spool_progress_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace reporting {

SpoolProgressWindow::SpoolProgressWindow(const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(caption);
    setFixedSize(300, 32);
    // With no primary screen, move is never called and the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace reporting
