#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Ui;

namespace session {

struct SessionContext;

// The function windows the accounting menu can open, by window key (see
// session::window_keys), and the windows that are open now: one instance
// per key, created on first use, forgotten when it is destroyed. The
// program keeps one registry for its whole run, so a window outlives the
// menu that opened it, and the next menu brings it forward again.
//
// A function's window code registers itself once at start:
//
//   registry.registerWindow(session::window_keys::contas,
//       [](SessionContext& s, Ui& ui, QWidget* parent) -> QWidget* { return new CadContasWindow(s, ui, parent); });
//
// Single-instance windows get a null parent (they are top-level windows of
// their own) and are freed when closed (Qt::WA_DeleteOnClose is set on
// them); a modal window gets the menu as parent. A factory may return null
// after telling the user why the window cannot open.
class FunctionWindowRegistry {
public:
    using Factory = std::function<QWidget*(SessionContext& session, Ui& ui, QWidget* parent)>;
    // Sets up a window for one menu entry after it is shown ("Le Baixas").
    using Preset = std::function<void(QWidget* window)>;

    void registerWindow(const QString& windowKey, Factory factory);
    void registerPreset(const QString& entryKey, Preset preset);
    bool hasWindow(const QString& windowKey) const;
    bool hasPreset(const QString& entryKey) const;

    // The open instance of a window key, or null.
    QWidget* liveWindow(const QString& windowKey) const;
    QList<QWidget*> liveWindows() const;

    // Creates the window when it has no open instance; then runs beforeShow
    // on it (new or old), shows it and brings it to the front. Null when
    // the key has no factory or the factory gave no window.
    QWidget* showSingle(const QString& windowKey, SessionContext& session, Ui& ui,
                        const std::function<void(QWidget*)>& beforeShow = {});

    // Creates a new window, shows it modally and frees it when it closes.
    void runModal(const QString& windowKey, SessionContext& session, Ui& ui, QWidget* parent);

    // Runs the preset of an entry on its window (nothing without one).
    void runPreset(const QString& entryKey, QWidget* window) const;

    // Closes every open function window (the branch window does this when
    // it closes).
    void closeAll();

private:
    QHash<QString, Factory> factories_;
    QHash<QString, Preset> presets_;
    QHash<QString, QPointer<QWidget>> live_;
};

}  // namespace session
