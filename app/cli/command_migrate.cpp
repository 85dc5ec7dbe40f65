/*
 * Moves the whole installation's databases to the server or back to files through
 * InstallationMigration, printing a report for each database it passes back. report prints one
 * outcome line per database. Where checks exist, printChecks then lists per-table row counts and
 * field sums and flags any differences between source and target. The final message says whether
 * contabil.ini was changed.
 */
#include "app/cli/command_migrate.h"

#include "app/cli/cli_errors.h"
#include "app/cli/commands.h"

#include "common/money.h"
#include "common/ui_port.h"
#include "session/installation_migration.h"

namespace cli {

namespace {

using session::MigratedDatabase;
using Outcome = MigratedDatabase::Outcome;

QString nameOf(const MigratedDatabase& m)
{
    // Code 0 names the companies table rather than a company.
    if (m.codigo == 0)
        return QStringLiteral("Tabela de empresas");
    // The code is padded to three digits, e.g. 7 becomes 007.
    return QStringLiteral("Empresa %1 %2").arg(m.codigo, 3, 10, QLatin1Char('0')).arg(m.nome.trimmed());
}

QString units(qint64 value)
{
    // Sums are kept as integer units and shown as Money text.
    return Money::fromUnits(value).toString();
}

// A line per table that holds rows, and one per figure that differs.
void printChecks(const MigratedDatabase& m)
{
    for (const db::TableCopyCheck& c : m.checks) {
        if (c.sourceRows != c.targetRows)
            writeLine(QStringLiteral("  DIFERENÇA %1: %2 registros na origem, %3 no destino")
                          .arg(c.table)
                          .arg(c.sourceRows)
                          .arg(c.targetRows));
        QStringList sums;
        for (const auto& [field, sides] : c.sums) {
            // The summary shows the source side of each sum; a difference gets its own line.
            sums << QStringLiteral("%1 %2").arg(field, units(sides.first));
            if (sides.first != sides.second)
                writeLine(QStringLiteral("  DIFERENÇA %1.%2: soma %3 na origem, %4 no destino")
                              .arg(c.table, field, units(sides.first), units(sides.second)));
        }
        // Tables with no source rows get no summary line, though their differences above are still
        // printed.
        if (c.sourceRows > 0)
            writeLine(QStringLiteral("  %1: %2 registros%3")
                          .arg(c.table)
                          .arg(c.sourceRows)
                          .arg(sums.isEmpty() ? QString() : QStringLiteral("; ") + sums.join(QStringLiteral("; "))));
    }
}

void report(const MigratedDatabase& m, Ui& ui)
{
    qint64 rows = 0;
    // Counts the rows read from the source across all tables.
    for (const db::TableCopyCheck& c : m.checks)
        rows += c.sourceRows;
    const QString figures = QStringLiteral("%1 registros em %2 tabelas, contagens e somas %3")
                                .arg(rows)
                                .arg(m.checks.size())
                                .arg(m.succeeded() ? QStringLiteral("iguais") : QStringLiteral("DIFERENTES"));
    switch (m.outcome) {
    case Outcome::Copied:
        writeLine(QStringLiteral("%1: copiada; %2").arg(nameOf(m), figures));
        break;
    case Outcome::AlreadyCopied:
        writeLine(QStringLiteral("%1: já estava copiada; %2").arg(nameOf(m), figures));
        break;
    case Outcome::NothingToCopy:
        writeLine(QStringLiteral("%1: não tem banco de dados na origem; nada a copiar").arg(nameOf(m)));
        // Nothing was copied, so there are no checks to print.
        return;
    case Outcome::Refused:
    case Outcome::Failed:
        ui.error(QStringLiteral("%1: %2").arg(nameOf(m), m.message));
        // A refusal or failure before any table was checked stops after the message; otherwise the
        // checks show how far it got.
        if (m.checks.isEmpty())
            return;
        break;
    }
    printChecks(m);
}

}  // namespace

int runMigrateCommand(CliContext& context, const QStringList& arguments, const db::ServerAddress& server)
{
    // The arguments must be exactly one of the two flags; extra words, or both flags together, are
    // refused.
    const bool toServer = arguments == QStringList{QStringLiteral("--to-server")};
    if (!toServer && arguments != QStringList{QStringLiteral("--to-file")})
        throw UsageError(QStringLiteral("Use migrate --to-server ou migrate --to-file."));
    session::InstallationMigration migration(
        context.installation, toServer ? session::MigrationDirection::ToServer : session::MigrationDirection::ToFiles,
        server, context.ui);
    // Each database the migration hands to the callback is reported at once, so earlier results
    // are shown even if the run later fails.
    const bool done = migration.run([&](const MigratedDatabase& m) { report(m, context.ui); });
    if (!done) {
        writeLine(QStringLiteral("Migração incompleta: contabil.ini não foi alterado. Corrija o que foi mostrado e "
                                 "rode o comando de novo; o que já foi copiado é reconhecido."));
        return exitFailure;
    }
    writeLine(toServer ? QStringLiteral("Migração concluída: a instalação usa o servidor (seção [Servidor] de "
                                        "contabil.ini).")
                       : QStringLiteral("Migração concluída: a instalação usa os arquivos (seção [Servidor] "
                                        "removida de contabil.ini)."));
    return exitOk;
}

}  // namespace cli
