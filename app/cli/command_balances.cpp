/*
 * Implements "balances update". It reads the --from and --to months, opens a command session and
 * runs BalanceUpdate over that range. It then prints the count of updated months, each month
 * skipped for preceding the processing date, and each month left undone.
 */
#include "app/cli/command_balances.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/named_options.h"

#include "balances/balance_update.h"
#include "common/month.h"

namespace cli {

namespace {

// Converts MM/YYYY into the month key BalanceUpdate takes; any value that monthKeyFromTyped
// rejects becomes a usage error naming the option.
QString monthOption(const QString& option, const QString& value)
{
    const auto key = monthKeyFromTyped(value.trimmed());
    if (!key)
        throw invalidOptionValue(option, value, QStringLiteral("use MM/AAAA"));
    return *key;
}

int update(CliContext& context, const QStringList& arguments)
{
    const QStringList names{QStringLiteral("--from"), QStringLiteral("--to")};
    // Both names are passed as allowed and as required, so a missing --from or --to is refused
    // before any session is opened.
    auto values = readNamedOptions(QStringLiteral("balances update"), arguments, names, names);
    const QString first = monthOption(names[0], values[names[0]]);
    const QString last = monthOption(names[1], values[names[1]]);
    auto s = openCommandSession(context);
    balances::BalanceUpdate run(s->session, context.ui);
    const bool done = run.run(first, last);
    writeLine(QStringLiteral("Meses atualizados: %1").arg(run.monthsUpdated()));
    for (const QString& month : run.monthsSkipped())
        writeLine(
            QStringLiteral("Mês anterior à data de processamento, não alterado: %1").arg(typedFromMonthKey(month)));
    for (const QString& month : run.monthsLeft())
        writeLine(QStringLiteral("Mês não atualizado: %1").arg(typedFromMonthKey(month)));
    // Exit 1 when the run returns false, even though the counts above were still printed.
    return done ? exitOk : exitFailure;
}

}  // namespace

int runBalancesCommand(CliContext& context, const QStringList& arguments)
{
    if (arguments.value(0) == QStringLiteral("update"))
        return update(context, arguments.mid(1));
    throw UsageError(QStringLiteral("Use balances update --from MM/AAAA --to MM/AAAA."));
}

}  // namespace cli
