/*
 * Copies an installation's databases between the file engine and the server engine. run checks the
 * home and the server, then migrates the company table. It reads the company list from the source
 * side and migrates each company's directory, handing every result to the caller's callback.
 * migrate decides for each database whether to copy it, accept an identical target, refuse a
 * different one or record a failure, turning any std::exception into a result. The settings change
 * only when every database succeeded or had nothing to copy.
 */
#include "session/installation_migration.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/database_on_engine.h"
#include "database/engine_error.h"
#include "session/installation.h"
#include "session/program_settings.h"
#include "session/server_setting.h"

namespace session {

namespace {
// True when every check matches; an empty list counts as matching, since std::all_of over no
// elements is true.
bool allMatch(const QList<db::TableCopyCheck>& checks)
{
    return std::all_of(checks.begin(), checks.end(), [](const db::TableCopyCheck& c) { return c.matches(); });
}
}  // namespace

// Refused, Failed and NothingToCopy are never success here, although run lets NothingToCopy pass.
bool MigratedDatabase::succeeded() const
{
    return (outcome == Outcome::Copied || outcome == Outcome::AlreadyCopied) && allMatch(checks);
}

// from_ and to_ are the engine names of the two sides: ToServer reads the file engine and writes
// the server engine, ToFiles the reverse.
InstallationMigration::InstallationMigration(const Installation& installation, MigrationDirection direction,
                                             db::ServerAddress server, Ui& ui)
    : installation_(installation), direction_(direction), server_(std::move(server)), ui_(ui),
      from_(direction == MigrationDirection::ToServer ? db::fileEngine : db::serverEngine),
      to_(direction == MigrationDirection::ToServer ? db::serverEngine : db::fileEngine)
{
}

bool InstallationMigration::run(const std::function<void(const MigratedDatabase&)>& done)
{
    installation_.refuseUnusableHome();
    const QString home = installation_.home();
    // The server first, whichever the side: one clear message when it
    // cannot be reached, before anything is opened.
    db::existsOn(db::serverEngine, home, db::StoredDatabase::Installation);
    // Without the source's company table there is no company list to follow, so the whole run
    // stops with an error instead of reporting database by database.
    if (!db::existsOn(from_, home, db::StoredDatabase::Installation))
        throw AppError(QStringLiteral("A instalação %1 não tem a tabela de empresas %2: nada foi copiado.")
                           .arg(home, direction_ == MigrationDirection::ToServer ? QStringLiteral("em arquivo")
                                                                                 : QStringLiteral("no servidor")));
    bool succeeded = true;
    // Folds each result into the overall answer before passing it on. A database absent from the
    // source does not fail the run, any other unsuccessful one does, and the later databases are
    // still migrated.
    const auto finish = [&](const MigratedDatabase& result) {
        succeeded = succeeded && (result.succeeded() || result.outcome == MigratedDatabase::Outcome::NothingToCopy);
        if (done)
            done(result);
    };
    finish(migrate(home, true, 0, QStringLiteral("tabela de empresas")));
    QList<CompanyRow> companies;
    {
        // The company list comes from the source side, so a company missing there is not migrated;
        // this handle closes at the end of the block, before any company is opened.
        const std::unique_ptr<db::Database> source = db::openOn(from_, home, db::StoredDatabase::Installation);
        companies = readCompanies(*source);
    }
    for (const CompanyRow& company : companies)
        finish(migrate(installation_.companyDirectory(company.diretorio), false, company.codigo, company.nome));
    if (succeeded)
        storeServerAddress(ProgramSettings(home), direction_ == MigrationDirection::ToServer
                                                      ? std::optional<db::ServerAddress>(server_)
                                                      : std::nullopt);
    return succeeded;
}

MigratedDatabase InstallationMigration::migrate(const QString& directory, bool installationDatabase, int codigo,
                                                const QString& nome)
{
    using Outcome = MigratedDatabase::Outcome;
    const db::StoredDatabase which =
        installationDatabase ? db::StoredDatabase::Installation : db::StoredDatabase::Company;
    MigratedDatabase result;
    result.codigo = codigo;
    result.nome = nome;
    try {
        // A missing source database is not an error, and nothing is opened on the target.
        if (!db::existsOn(from_, directory, which)) {
            result.outcome = Outcome::NothingToCopy;
            return result;
        }
        const std::unique_ptr<db::Database> source = db::openOn(from_, directory, which);
        const std::unique_ptr<db::Database> target = db::openOn(to_, directory, which);
        // A target with rows is never written. It is compared instead, and only a full match of
        // counts and sums is taken as the finished copy of an earlier run.
        if (db::holdsRows(*target)) {
            result.checks = db::compareDatabases(*source, *target);
            result.outcome = allMatch(result.checks) ? Outcome::AlreadyCopied : Outcome::Refused;
            if (result.outcome == Outcome::Refused)
                result.message = QStringLiteral("o destino (%1) já tem outros dados; nada foi copiado. Se ele "
                                                "não é mais usado, mova-o ou apague-o e rode o comando de novo.")
                                     .arg(target->filePath());
            return result;
        }
        // Progress names a company by its code padded to three digits, so codigo 7 shows as
        // "empresa 007"; the installation's own database shows its name.
        const QString label = codigo == 0 ? nome : QStringLiteral("empresa %1").arg(codigo, 3, 10, QLatin1Char('0'));
        // The outcome stays at its default, Copied; succeeded() later tests the returned checks.
        result.checks = db::copyDatabase(*source, *target, [&](const QString& table, qint64 rows) {
            ui_.progress(QStringLiteral("%1: %2, %3 registros").arg(label, table).arg(rows));
        });
    } catch (const std::exception& e) {
        result.outcome = Outcome::Failed;
        result.message = failureText(e);
    }
    return result;
}

}  // namespace session
