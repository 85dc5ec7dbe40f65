/*
 * Runs the entry-line utilities of the session's branch and the batch commands that work on
 * periods or whole batches. Each command parses and checks its options before opening a session,
 * then hands the work to a function or object of the entries module and prints its counts. Where
 * that module reports failure, the command returns the failure code; bad options throw UsageError.
 */
#include "app/cli/cli_errors.h"
#include "app/cli/command_entries.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/named_options.h"

#include "entries/batch_utilities.h"
#include "entries/entry_transfer.h"

#include <QRegularExpression>

#include <map>

namespace cli {

namespace {

struct Period {
    QDate from;
    QDate to;
};

Period readPeriod(const QString& command, const QStringList& arguments)
{
    const QStringList names{QStringLiteral("--from"), QStringLiteral("--to")};
    // The same two names serve as both the accepted and the required list.
    auto values = readNamedOptions(command, arguments, names, names);
    return {parseDateOption(names[0], values[names[0]]), parseDateOption(names[1], values[names[1]])};
}

int deleteUntil(CliContext& context, const QStringList& arguments)
{
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("Uso: entries delete-until DD/MM/AAAA"));
    // The command name stands in as the option name in messages, since the date is positional.
    const QDate date = parseDateOption(QStringLiteral("entries delete-until"), arguments.first());
    auto s = openCommandSession(context);
    const int deleted = entries::deleteLinesUntil(*s->session.company, s->session.branchCode, date, context.ui);
    // A negative count is deleteLinesUntil's failure signal; zero is a valid result.
    if (deleted < 0)
        return exitFailure;
    writeLine(QStringLiteral("Lançamentos excluídos: %1").arg(deleted));
    return exitOk;
}

int remove310(CliContext& context, const QStringList& arguments)
{
    auto values = readNamedOptions(QStringLiteral("entries remove-310"), arguments, {QStringLiteral("--month")},
                                   {QStringLiteral("--month")});
    const QString month = values[QStringLiteral("--month")].trimmed();
    // Year then month with no separator: 202403 matches, while 202413 and 2024-03 do not.
    static const QRegularExpression yearMonth(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    if (!yearMonth.match(month).hasMatch())
        throw invalidOptionValue(QStringLiteral("--month"), month, QStringLiteral("use AAAAMM"));
    auto s = openCommandSession(context);
    const int removed = entries::removeAccount310Lines(*s->session.company, s->session.branchCode, month, context.ui);
    writeLine(QStringLiteral("Lançamentos excluídos: %1").arg(removed));
    return exitOk;
}

int transfer(CliContext& context, const QStringList& arguments)
{
    const Period period = readPeriod(QStringLiteral("entries transfer"), arguments);
    auto s = openCommandSession(context);
    entries::EntryTransfer run(*s->session.company, s->session.branchCode, context.ui);
    // The counts below are printed even when run returns false, so a partial transfer still shows
    // what it did; done decides only the exit code.
    const bool done = run.run(period.from, period.to);
    // When transferDestination gives nothing for the session's branch, the command fails without
    // printing any count.
    if (!entries::transferDestination(s->session.branchCode))
        return exitFailure;
    writeLine(QStringLiteral("Lançamentos antigos excluídos: %1").arg(run.linesDeleted()));
    writeLine(QStringLiteral("Lançamentos transferidos: %1").arg(run.linesCopied()));
    writeLine(QStringLiteral("Lotes criados: %1").arg(run.headersCreated()));
    writeLine(QStringLiteral("Contas criadas: %1").arg(run.accountsCopied()));
    writeLine(QStringLiteral("Níveis criados: %1").arg(run.levelRowsCopied()));
    // The line for undone units appears only when some were left.
    if (run.unitsLeftUndone() > 0)
        writeLine(QStringLiteral("Unidades nao gravadas: %1").arg(run.unitsLeftUndone()));
    return done ? exitOk : exitFailure;
}

}  // namespace

int runHeadersFromLinesCommand(CliContext& context, const QStringList& arguments)
{
    const Period period = readPeriod(QStringLiteral("batch headers-from-lines"), arguments);
    auto s = openCommandSession(context);
    const int created = entries::generateHeadersFromLines(*s->session.company, s->session.branchCode, period.from,
                                                          period.to, context.ui);
    writeLine(QStringLiteral("Lotes criados: %1").arg(created));
    return exitOk;
}

int runBatchCopyCommand(CliContext& context, const QStringList& arguments)
{
    const QStringList names{QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--date")};
    auto values = readNamedOptions(QStringLiteral("batch copy"), arguments, names, names);
    const qint64 source = parseLong(names[0], values[names[0]]);
    const qint64 destination = parseLong(names[1], values[names[1]]);
    const QDate date = parseDateOption(names[2], values[names[2]]);
    // Checked after parsing and before a session is opened, so an out-of-range batch number such
    // as 100000000 fails without touching the database.
    for (const auto& [name, number] : {std::pair{names[0], source}, {names[1], destination}})
        if (number < 0 || number > 99999999)
            throw invalidOptionValue(name, values[name], QStringLiteral("de 0 a 99999999"));
    auto s = openCommandSession(context);
    // Today's date is passed alongside the typed --date.
    const entries::BatchCopy copy =
        entries::copyBatch(*s->session.company, source, destination, date, QDate::currentDate(), context.ui);
    // A refused copy prints nothing here and fails.
    if (!copy.refused)
        writeLine(QStringLiteral("Lançamentos copiados: %1").arg(copy.linesCopied));
    return copy.refused ? exitFailure : exitOk;
}

int runEntriesCommand(CliContext& context, const QStringList& arguments)
{
    // The first word picks the action, and the remaining arguments are its options.
    const QString action = arguments.value(0);
    if (action == QStringLiteral("delete-until"))
        return deleteUntil(context, arguments.mid(1));
    if (action == QStringLiteral("remove-310"))
        return remove310(context, arguments.mid(1));
    if (action == QStringLiteral("transfer"))
        return transfer(context, arguments.mid(1));
    throw UsageError(QStringLiteral("Use entries delete-until, entries remove-310 ou entries transfer."));
}

}  // namespace cli
