/*
 * Centres a window on the primary screen the first time it is shown. It uses an event filter whose
 * parent is the window; at that first show the filter removes itself, moves the window and then
 * runs the optional follow-up.
 */
#include "ui/window_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

class FirstShowCentring : public QObject {
public:
    FirstShowCentring(QWidget* window, std::function<void()> thenDo)
        : QObject(window), window_(window), thenDo_(std::move(thenDo))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            // Removed first so that later shows neither move the window nor run thenDo again; the
            // filter object itself lives on until the window is deleted.
            window_->removeEventFilter(this);
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                window_->move(screen->availableGeometry().center() - window_->rect().center());
            if (thenDo_)
                thenDo_();
        }
        // The show event is never consumed, so the window still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    std::function<void()> thenDo_;
};

}  // namespace

void centreOnFirstShow(QWidget* window, std::function<void()> thenDo)
{
    new FirstShowCentring(window, std::move(thenDo));
}

}  // namespace ui
