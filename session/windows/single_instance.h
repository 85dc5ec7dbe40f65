#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace session {

// One running copy of the program per desktop session. The first copy holds
// a lock file and listens on a local socket, both in the user's runtime
// folder and named after the desktop session (the display); a later copy
// finds the lock taken, asks the first to bring its window forward and ends.
// A lock left by a copy that died is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` tells desktop sessions apart; the default is sessionName(). The
    // lock and the socket live in `folder`, by default the user's runtime
    // folder ($XDG_RUNTIME_DIR).
    explicit SingleInstance(const QString& name = sessionName(), const QString& folder = QString(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // The desktop session: the X display or Wayland display, else the login
    // session, else "default".
    static QString sessionName();

    // True when this is the first copy: it holds the lock and listens.
    bool tryBecomePrimary();
    // Asks the first copy to come forward; true when it took the request.
    // Retries for a while when the first copy is still starting.
    bool notifyPrimary(int timeoutMs = 3000);

    QString lockFilePath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

signals:
    // A later copy asked for the window to come forward.
    void raiseRequested();

private:
    void acceptConnections();

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace session
