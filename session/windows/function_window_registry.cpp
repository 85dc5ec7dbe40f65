/*
 * Keeps window factories and menu-entry presets keyed by string, plus the live single-instance
 * windows held through QPointer, so a destroyed window reads back as null. showSingle reuses the
 * live window of a key or creates one with a null parent and records it. runModal always builds a
 * new window and blocks until it is gone. Registering a key again replaces its factory or preset.
 */
#include "session/windows/function_window_registry.h"

#include <QDialog>
#include <QEventLoop>

namespace session {

void FunctionWindowRegistry::registerWindow(const QString& windowKey, Factory factory)
{
    factories_.insert(windowKey, std::move(factory));
}

void FunctionWindowRegistry::registerPreset(const QString& entryKey, Preset preset)
{
    presets_.insert(entryKey, std::move(preset));
}

bool FunctionWindowRegistry::hasWindow(const QString& windowKey) const
{
    return factories_.contains(windowKey);
}

bool FunctionWindowRegistry::hasPreset(const QString& entryKey) const
{
    return presets_.contains(entryKey);
}

QWidget* FunctionWindowRegistry::liveWindow(const QString& windowKey) const
{
    // A key that is unknown, or whose window was destroyed, yields a null QPointer and so null.
    return live_.value(windowKey).data();
}

QList<QWidget*> FunctionWindowRegistry::liveWindows() const
{
    QList<QWidget*> windows;
    // Entries whose window is gone stay in live_ but are skipped here.
    for (const QPointer<QWidget>& window : live_)
        if (window)
            windows.append(window.data());
    return windows;
}

QWidget* FunctionWindowRegistry::showSingle(const QString& windowKey, SessionContext& session, Ui& ui,
                                            const std::function<void(QWidget*)>& beforeShow)
{
    // An existing instance is reused, and its factory is not called again.
    QWidget* window = liveWindow(windowKey);
    if (window == nullptr) {
        const auto factory = factories_.constFind(windowKey);
        if (factory == factories_.constEnd())
            return nullptr;
        window = (*factory)(session, ui, nullptr);
        if (window == nullptr)
            return nullptr;
        // Closing now frees the window, and the QPointer in live_ then turns null, so the next
        // call creates a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        live_.insert(windowKey, window);
    }
    if (beforeShow)
        beforeShow(window);
    // show() alone would leave a minimised window minimised.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void FunctionWindowRegistry::runModal(const QString& windowKey, SessionContext& session, Ui& ui, QWidget* parent)
{
    const auto factory = factories_.constFind(windowKey);
    if (factory == factories_.constEnd())
        return;
    // Held in a QPointer so that a window freed while it runs is seen as null afterwards.
    QPointer<QWidget> window = (*factory)(session, ui, parent);
    if (!window)
        return;
    // A QDialog runs its own loop through exec(); any other widget is made application-modal and
    // waited for with a local loop that quits when the widget is destroyed.
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
        dialog->exec();
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(window.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
    }
    // If the window was already freed, data() is null and the delete does nothing; a dialog that
    // survives exec() is freed here.
    delete window.data();
}

void FunctionWindowRegistry::runPreset(const QString& entryKey, QWidget* window) const
{
    const auto preset = presets_.constFind(entryKey);
    if (preset != presets_.constEnd() && window != nullptr)
        (*preset)(window);
}

void FunctionWindowRegistry::closeAll()
{
    // Iterates over a snapshot list, so windows freed while closing do not disturb the loop.
    for (QWidget* window : liveWindows())
        window->close();
}

}  // namespace session
