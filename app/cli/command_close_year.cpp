/*
 * Implements close-year. It gathers the closing fields from the named options, runs YearEndClosing
 * on the session's branch, and prints the number of items written and the batch they went to.
 * Whether an existing closing batch may be added to is decided by --append.
 */
#include "app/cli/command_close_year.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/named_options.h"

#include "balances/year_end_closing.h"

namespace cli {

int runCloseYearCommand(CliContext& context, const QStringList& arguments)
{
    QStringList options = arguments;
    // --append is a bare flag, so every occurrence is removed from the list before the named
    // options are read.
    const bool append = options.removeAll(QStringLiteral("--append")) > 0;
    const QString month = QStringLiteral("--month");
    const QString date = QStringLiteral("--date");
    const QString result = QStringLiteral("--result");
    const QString liability = QStringLiteral("--liability");
    const QString from = QStringLiteral("--class-from");
    const QString to = QStringLiteral("--class-to");
    // Month, date, result and liability are required; the classification range is optional.
    auto values = readNamedOptions(QStringLiteral("close-year"), options, {month, date, result, liability, from, to},
                                   {month, date, result, liability});
    balances::ClosingFields fields;
    // Month and date are passed exactly as typed; they are not parsed here.
    fields.month = values[month];
    fields.date = values[date];
    fields.resultAccount = parseLong(result, values[result]);
    fields.liabilityAccount = parseLong(liability, values[liability]);
    if (values.count(from))
        fields.classificationStart = values[from].trimmed();
    if (values.count(to))
        fields.classificationEnd = values[to].trimmed();

    auto s = openCommandSession(context);
    balances::YearEndClosing closing(s->session, context.ui);
    const auto repeated = append ? balances::RepeatedClosing::Append : balances::RepeatedClosing::Refuse;
    // On failure, the --append hint is printed only when the run stopped because the batch already
    // had lines.
    if (!closing.run(fields, repeated)) {
        if (closing.stoppedAsRepeated())
            writeLine(QStringLiteral("Para gravar no mesmo lote de novo, use --append."));
        return exitFailure;
    }
    writeLine(QStringLiteral("Itens gravados: %1").arg(closing.itemsWritten()));
    writeLine(QStringLiteral("Lote: %1 (tipo %2)").arg(closing.batch().number).arg(closing.batch().type));
    return exitOk;
}

}  // namespace cli
