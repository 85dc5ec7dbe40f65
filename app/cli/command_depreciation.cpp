/*
 * Runs the monthly depreciation batch from the command line. The options are read into
 * DepreciationFields, and a session is opened only once they are valid; MonthlyDepreciation then
 * does the work. When its run succeeds, the created batch, the counts of asset accounts and
 * depreciated ones, and the debit and credit totals are printed. A refused run returns the failure
 * code and prints nothing here.
 */
#include "app/cli/command_depreciation.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "assets/monthly_depreciation.h"
#include "common/dates.h"
#include "common/month.h"
#include "common/text_format.h"

namespace cli {

int runDepreciationCommand(CliContext& context, const QStringList& arguments)
{
    assets::DepreciationFields fields;
    // Set first so that a missing --type still gives a batch type; a later --type overwrites it.
    fields.batchType = QString::number(defaultDepreciationType);
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--month"))) {
            const auto month = monthKeyFromTyped(v->trimmed());
            if (!month)
                throw invalidOptionValue(QStringLiteral("--month"), *v, QStringLiteral("use MM/AAAA"));
            // The launch date is the month's last day, e.g. --month 02/2024 dates the batch 29
            // February 2024. --month and --date write the same field, so whichever comes last on
            // the line wins.
            fields.launchDate = formatDate(lastDayOfMonthKey(*month));
        } else if (auto v = reader.takeValue(QStringLiteral("--date"))) {
            fields.launchDate = formatDate(parseDateOption(QStringLiteral("--date"), *v));
        } else if (auto v = reader.takeValue(QStringLiteral("--type"))) {
            fields.batchType = QString::number(parseIntegerInRange(QStringLiteral("--type"), *v, 0, 32767));
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para depreciation: %1").arg(reader.peek()));
        }
    }
    // Neither --month nor --date was given, so the batch would have no launch date.
    if (fields.launchDate.isEmpty())
        throw UsageError(QStringLiteral("depreciation precisa de --month MM/AAAA ou --date DD/MM/AAAA."));

    auto s = openCommandSession(context);
    assets::MonthlyDepreciation depreciation(s->session, context.ui);
    if (!depreciation.run(fields))
        return exitFailure;
    const assets::DepreciationOutcome& outcome = depreciation.outcome();
    writeLine(QStringLiteral("Lote: %1 (tipo %2) de %3")
                  .arg(outcome.batch.number)
                  .arg(outcome.batch.type)
                  .arg(fields.launchDate));
    writeLine(QStringLiteral("Contas do imobilizado: %1; depreciadas: %2")
                  .arg(outcome.assetAccounts)
                  .arg(outcome.depreciated));
    writeLine(QStringLiteral("Débitos: %1; créditos: %2")
                  .arg(formatNumberBr(outcome.totals.debit), formatNumberBr(outcome.totals.credit)));
    return exitOk;
}

}  // namespace cli
