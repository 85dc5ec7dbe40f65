/*
 * Keeps the process-wide engine and server choice under one mutex, and lets a thread override the
 * engine for what it opens through EngineForOpening, which chosenEngine() consults first.
 */
#include "database/engine_choice.h"

#include "database/engine_backend.h"

#include <QMutex>

namespace db {

namespace {
// Built on first use, so that a choice made while the program's statics
// are built finds it ready.
struct Choice {
    QMutex mutex;
    QString engine = defaultEngine;
    ServerAddress server;
};
Choice& choice()
{
    static Choice c;
    return c;
}

// Kept per thread, so the override needs no lock; empty means no override.
thread_local QString engineForOpening;
}  // namespace

void chooseEngine(const QString& engine)
{
    // The name is checked and normalized through a backend before the lock is taken, so an unknown
    // one throws and leaves the choice unchanged.
    const QString known = makeEngineBackend(engine)->engineName();
    const QMutexLocker lock(&choice().mutex);
    choice().engine = known;
}

QString chosenEngine()
{
    if (!engineForOpening.isEmpty())
        return engineForOpening;
    const QMutexLocker lock(&choice().mutex);
    return choice().engine;
}

void useServer(const ServerAddress& address)
{
    chooseEngine(QStringLiteral("postgres"));
    const QMutexLocker lock(&choice().mutex);
    choice().server = address;
}

ServerAddress chosenServer()
{
    const QMutexLocker lock(&choice().mutex);
    return choice().server;
}

EngineForOpening::EngineForOpening(const QString& engine) : previous_(engineForOpening)
{
    // previous_ is restored on destruction, so nested overrides unwind in order.
    engineForOpening = makeEngineBackend(engine)->engineName();
}

EngineForOpening::~EngineForOpening()
{
    engineForOpening = previous_;
}

}  // namespace db
