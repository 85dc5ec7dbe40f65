/*
 * Prints the ledger inquiry of one account over a date range as pipe-separated text. readOptions
 * checks the options before a session is opened, and the session's branch is then put into the
 * request. The request goes to either the ledger row source or its month view. The matching
 * headings are printed first, then the rows part by part.
 */
#include "app/cli/command_ledger_inquiry.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "balances/ledger_inquiry.h"

namespace cli {

namespace {

struct LedgerOptions {
    balances::LedgerRequest request;
    // Chooses the month view's headings and row source instead of the ledger's.
    bool monthView = false;
};

LedgerOptions readOptions(const QStringList& arguments)
{
    LedgerOptions options;
    balances::LedgerRequest& r = options.request;
    // Tracks --account separately, since 0 is an accepted code and the value alone cannot show
    // whether the option was given.
    bool account = false;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--account"))) {
            r.account = parseIntegerInRange(QStringLiteral("--account"), *v, 0, 999999);
            account = true;
        } else if (auto v = reader.takeValue(QStringLiteral("--from"))) {
            r.from = parseDateOption(QStringLiteral("--from"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to"))) {
            r.to = parseDateOption(QStringLiteral("--to"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--business"))) {
            r.business = parseLong(QStringLiteral("--business"), *v);
        } else if (reader.takeFlag(QStringLiteral("--dollar"))) {
            r.dollar = true;
        } else if (reader.takeFlag(QStringLiteral("--daily"))) {
            r.daily = true;
        } else if (reader.takeFlag(QStringLiteral("--month-view"))) {
            options.monthView = true;
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para ledger-inquiry: %1").arg(reader.peek()));
        }
    }
    if (!account)
        throw UsageError(QStringLiteral("A opção --account é obrigatória."));
    // A date that was never given stays an invalid QDate, so an invalid date here means the option
    // was missing.
    for (const auto& [date, name] : {std::pair{r.from, "--from"}, std::pair{r.to, "--to"}})
        if (!date.isValid())
            throw UsageError(QStringLiteral("A opção %1 é obrigatória.").arg(QLatin1String(name)));
    return options;
}

}  // namespace

int runLedgerInquiryCommand(CliContext& context, const QStringList& arguments)
{
    LedgerOptions options = readOptions(arguments);
    auto s = openCommandSession(context);
    // Set after the options are read, as the branch comes from the session, not from the command
    // line.
    options.request.branch = s->session.branchCode;
    db::Database& database = *s->session.company;
    const auto rows = options.monthView ? balances::monthLedgerRowSource(database, options.request)
                                        : balances::ledgerRowSource(database, options.request);
    writeLine(
        (options.monthView ? balances::monthLedgerHeadings() : balances::ledgerHeadings()).join(QLatin1Char('|')));
    // Printed as read, so an account of many lines is never held whole.
    constexpr int rowsPerPart = 1000;
    // Rows are asked for 1000 at a time until the source reports its end.
    while (!rows->atEnd())
        for (const balances::LedgerRow& row : rows->fetch(rowsPerPart))
            writeLine(row.join(QLatin1Char('|')));
    return exitOk;
}

}  // namespace cli
