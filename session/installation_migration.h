#pragma once

#include "database/database_copy.h"
#include "database/server_address.h"

#include <QList>
#include <QString>

#include <functional>

class Ui;

namespace session {

class Installation;

// Where an installation's databases go.
enum class MigrationDirection { ToServer, ToFiles };

// What became of one database of the installation.
struct MigratedDatabase {
    enum class Outcome {
        Copied,         // copied now; the checks compare the two sides
        AlreadyCopied,  // the target held the same rows and sums already: nothing written
        NothingToCopy,  // the source holds no database there
        Refused,        // the target holds other rows: nothing written
        Failed          // the copy failed and left the target empty
    };
    int codigo = 0;  // 0: the installation's own database (the company table)
    QString nome;
    Outcome outcome = Outcome::Copied;
    QList<db::TableCopyCheck> checks;
    QString message;  // why it was refused or failed

    // Copied or found copied, with equal counts and sums on both sides.
    bool succeeded() const;
};

// Copies every database of an installation (its own, then each company of
// its company table) from files to the server or back, each in one unit of
// work of the target, and compares the rows and sums of both sides. A
// target that holds other rows is refused by name and left as it was; one
// that holds the same rows already counts as copied, so that a run that
// stopped half-way is finished by running it again. When every database
// succeeded, the installation's settings are pointed at the new place: the
// server section of contabil.ini written with `server` (to the server) or
// removed (to files). The server is the one the engine client connects to;
// `server` is what is written for the workstations.
class InstallationMigration {
public:
    InstallationMigration(const Installation& installation, MigrationDirection direction, db::ServerAddress server,
                          Ui& ui);

    // Calls `done` as each database is finished; true when all succeeded.
    bool run(const std::function<void(const MigratedDatabase&)>& done);

private:
    MigratedDatabase migrate(const QString& directory, bool installationDatabase, int codigo, const QString& nome);

    const Installation& installation_;
    MigrationDirection direction_;
    db::ServerAddress server_;
    Ui& ui_;
    QString from_;
    QString to_;
};

}  // namespace session
