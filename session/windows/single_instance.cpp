/*
 * Guards against a second copy of the program with a QLockFile and a QLocalServer whose paths are
 * built from a sanitised session name. The copy whose tryBecomePrimary gets the lock clears any
 * leftover socket, listens, and emits raiseRequested when a client sends the raise line.
 * notifyPrimary is the client side, used by a copy that found the lock taken.
 */
#include "session/windows/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace session {

namespace {

// The server matches the trimmed form, so a message without the newline also counts.
const QByteArray raiseRequest = QByteArrayLiteral("raise\n");

QString runtimeFolder()
{
    // RuntimeLocation can be empty; then the temp folder is used, and either folder is created if
    // missing.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent) : QObject(parent)
{
    QString safeName = name;
    // Each character outside letters, digits, "_", "." and "-" becomes "_"; for example
    // "display-:0" becomes "display-_0".
    safeName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QDir place(folder.isEmpty() ? runtimeFolder() : folder);
    lockPath_ = place.filePath(QStringLiteral("contabil-%1.lock").arg(safeName));
    socketPath_ = place.filePath(QStringLiteral("contabil-%1.socket").arg(safeName));
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

QString SingleInstance::sessionName()
{
    // Wayland is checked before X, and the login session last; the result is the lower-cased
    // variable name, "-" and its value.
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"}) {
        const QString value = qEnvironmentVariable(variable).trimmed();
        if (!value.isEmpty())
            return QString::fromLatin1(variable).toLower() + QLatin1Char('-') + value;
    }
    return QStringLiteral("default");
}

bool SingleInstance::tryBecomePrimary()
{
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A running copy's lock never goes stale by age; a dead copy's lock is
    // recognised by its process id and taken over.
    lock_->setStaleLockTime(0);
    // A zero timeout makes tryLock return at once; LockFailedError means another live process
    // holds the lock.
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError)
            return false;
        // The runtime folder cannot hold the lock: run without the guard
        // rather than not at all.
        qWarning("contabil: cannot create %s; a second copy will not be detected", qPrintable(lockPath_));
        return true;
    }
    // Done only once the lock is held; a socket file left by a dead copy would otherwise make
    // listen fail.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A listen failure is only warned about: the copy still runs as the first one, but later
    // copies cannot reach it.
    if (!server_->listen(socketPath_))
        qWarning("contabil: cannot listen on %s: %s", qPrintable(socketPath_), qPrintable(server_->errorString()));
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    // Drains every pending connection; each socket is deleted once it disconnects.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Any chunk that contains "raise" triggers the signal, and the client is disconnected
            // after that first chunk either way.
            if (socket->readAll().contains(raiseRequest.trimmed()))
                emit raiseRequested();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::notifyPrimary(int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Each attempt waits up to 250 ms to connect and 1000 ms to write, then sleeps 100 ms; the
    // loop runs at least once, even with a zero timeout.
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(250)) {
            socket.write(raiseRequest);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (written)
                return true;
        }
        QThread::msleep(100);
    } while (elapsed.elapsed() < timeoutMs);
    return false;
}

}  // namespace session
