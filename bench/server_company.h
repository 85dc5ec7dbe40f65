#pragma once

// A benchmark's company on the server: the file company copied into a
// schema of its own (named after `name`) of the server libpq's environment
// names, with the copy timed; reused as it is when that schema holds rows
// already, unless a fresh copy is asked for.

#include "bench/bench_support.h"
#include "database/database_copy.h"
#include "database/database_on_engine.h"
#include "database/engine_backend.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <memory>

namespace bench {

// The folder whose company database on the server is named after `name`
// (created under `scratch`, so that the engine can open it).
inline QString serverCompanyDirectory(const QString& scratch, const QString& name)
{
    const QString directory = QDir(scratch).filePath(name);
    QDir().mkpath(directory);
    return directory;
}

// Copies the company database of `fileDirectory` into the server's of
// `serverDirectory`; false (with the reason on stderr) when the copy or its
// check failed.
inline bool copyCompanyToServer(const QString& fileDirectory, const QString& serverDirectory, bool fresh)
{
    const auto server = db::makeEngineBackend(db::serverEngine);
    if (fresh)
        server->removeStorage(server->locationOf(QDir(serverDirectory).absolutePath(),
                                                 QString::fromLatin1(db::Database::companyFileName)),
                              false);
    auto target = db::openOn(db::serverEngine, serverDirectory, db::StoredDatabase::Company);
    if (db::holdsRows(*target)) {
        std::printf("server company %s: reused as it is\n", qPrintable(target->filePath()));
        return true;
    }
    auto source = db::openOn(db::fileEngine, fileDirectory, db::StoredDatabase::Company);
    QList<db::TableCopyCheck> checks;
    const Timing t = timeRun([&] { checks = db::copyDatabase(*source, *target); });
    qint64 rows = 0;
    for (const db::TableCopyCheck& c : checks) {
        rows += c.targetRows;
        if (!c.matches()) {
            std::fprintf(stderr, "the copy of %s differs from its source\n", qPrintable(c.table));
            return false;
        }
    }
    std::printf("copy of the company to the server (%s): %lld rows in %.0f ms (%.0f rows/s)\n",
                qPrintable(target->filePath()), static_cast<long long>(rows), t.wallMs, rows / (t.wallMs / 1e3));
    return true;
}

// The server company of a benchmark's options: named after the folder of
// data given (or the demo's size), copied from the file company of
// `fileDirectory` when the server has none yet. Null when the copy failed.
inline std::unique_ptr<db::Database> openServerCompany(const QString& fileDirectory, const QString& scratch,
                                                       const Options& options)
{
    const QString name = options.folder.isEmpty()
                             ? QStringLiteral("bench_demo_%1").arg(options.lines)
                             : QStringLiteral("bench_%1").arg(QFileInfo(options.folder).fileName());
    const QString serverDirectory = serverCompanyDirectory(scratch, name);
    if (!copyCompanyToServer(fileDirectory, serverDirectory, false))
        return nullptr;
    return db::openOn(db::serverEngine, serverDirectory, db::StoredDatabase::Company);
}

}  // namespace bench
