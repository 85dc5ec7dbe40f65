/*
 * Prints the income statement by reading the branch's accounts in statement-classification order
 * and passing them through a three-level group tracker. run() first checks the month and the level
 * descriptions, then takes and empties the CON303 work table and asks for confirmation; only after
 * that are the month's figures loaded into a hash keyed by account code. For each account kept,
 * StatementGroups closes the groups the account leaves, the line writer prints the account, and
 * its figures are added to every open group. Closing lines, observations and the last page follow,
 * then the work-table transaction is committed and the output closed.
 */
#include "books/income_statement.h"

#include "books/balance_sheet_page.h"
#include "books/income_statement_lines.h"
#include "books/trial_balance_levels.h"
#include "books/trial_balance_period.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/query.h"
#include "reporting/report_printer.h"
#include "reporting/work_table_lease.h"
#include "session/session_context.h"

#include <array>
#include <optional>

namespace books {

namespace {

constexpr int statementLevels = 3;
constexpr int progressEvery = 100;

// The groups of the three levels being summed.
class StatementGroups {
public:
    // groups_[level - 1] holds the group of that level; levels_ and lines_ are held by reference,
    // so both must outlive this object.
    StatementGroups(const LevelTexts& levels, IncomeStatementLines& lines) : levels_(levels), lines_(lines) {}

    // Closes the groups the account leaves and makes it the current one of
    // every level (the first account only sets them).
    void enter(const StatementCodes& codes)
    {
        if (!started_) {
            started_ = true;
            for (int level = 1; level <= statementLevels; ++level)
                take(level, codes);
            return;
        }
        const StatementCodes& current = groups_[2].codes;
        // The first level whose code differs decides how deep the change goes, and a new top code
        // closes all three levels. Equal codes give statementLevels + 1, so neither loop runs.
        // Example: the same top and a new result code give 2, so level 3 and then level 2 are
        // closed, and levels 2 and 3 are taken.
        const int from = codes.top != current.top         ? 1
                         : codes.result != current.result ? 2
                         : codes.detail != current.detail ? 3
                                                          : statementLevels + 1;
        // Inner groups close before outer ones, so a detail closing line comes before its
        // result's.
        for (int level = statementLevels; level >= from; --level)
            lines_.closingLine(groups_[level - 1]);
        for (int level = from; level <= statementLevels; ++level)
            take(level, codes);
    }

    void add(const StatementFigures& figures)
    {
        // Each figure goes into all three levels at once, so a level's sum totals the accounts
        // added since that level was last reset.
        for (StatementGroup& group : groups_) {
            group.sums.accumulated += figures.accumulated;
            group.sums.month += figures.month;
        }
    }

    void closeAll()
    {
        // When no account was entered there are no groups, so nothing is printed.
        if (!started_)
            return;
        for (int level = statementLevels; level >= 1; --level)
            lines_.closingLine(groups_[level - 1]);
    }

private:
    void take(int level, const StatementCodes& codes)
    {
        StatementGroup& group = groups_[level - 1];
        group.level = level;
        // A group keeps only the codes up to its own level, so level 1 carries just the top code.
        group.codes = {codes.top, level >= 2 ? codes.result : QString(), level >= 3 ? codes.detail : QString()};
        const QString& own = level == 1 ? codes.top : level == 2 ? codes.result : codes.detail;
        group.description = levels_.text(level, own).description;
        // Level 2 sums are never reset, which is what makes the result lines running totals from
        // the first account of the report.
        if (level != 2)
            group.sums = {};
    }

    const LevelTexts& levels_;
    IncomeStatementLines& lines_;
    std::array<StatementGroup, statementLevels> groups_;
    bool started_ = false;
};

}  // namespace

IncomeStatement::IncomeStatement(reporting::ReportPrinter& printer, Ui& ui) : printer_(printer), ui_(ui) {}

reporting::ListingOutcome IncomeStatement::run(const IncomeStatementParameters& p)
{
    // The same month is passed as both ends, so the period is one month; a month that is not valid
    // throws here, before anything else.
    const TrialBalancePeriod period = TrialBalancePeriod::fromTyped(p.month, p.month);
    session::SessionContext& session = printer_.session();
    db::Database& database = *session.company;
    // The refusal comes before the work table is taken.
    if (!hasLevelDescriptions(database, session.branchCode, statementLevels)) {
        ui_.warning(missingLevelDescriptionsMessage());
        return {};
    }
    // The work table is taken and emptied before the print type and confirmation are asked.
    reporting::WorkTableLease work(database, QStringLiteral("CON303"));
    work.empty();
    if (!printer_.choosePrintTypeAndConfirm())
        return {};

    // Figures are loaded once for all accounts; an account missing from the hash reads as zero
    // through value().
    const QHash<qint64, StatementFigures> figures =
        statementFigures(database, FiguresFilter{session.branchCode, p.business, false}, period.first, period.firstDay);
    const LevelTexts levels(database, session.branchCode);
    printer_.startReport(statementWidth);
    reporting::ReportOutput output(printer_);
    // commit() is reached only on the success path, after finish() and before the output is
    // closed.
    db::Transaction unit(database, db::Durability::WorkTable);
    IncomeStatementLines lines(printer_, ui_, work.table(), p);
    StatementGroups groups(levels, lines);

    // coalesce makes a missing level sort as an empty string, ahead of any code; Cod_Reduz orders
    // the accounts within a group.
    db::Query accounts(database, QStringLiteral("Select Cod_Reduz, Nome, NivDemo1, NivDemo2, NivDemo3, SaiDemo "
                                                "from Contas where Filial = :Filial order by coalesce(NivDemo1, ''), "
                                                "coalesce(NivDemo2, ''), coalesce(NivDemo3, ''), Cod_Reduz"));
    accounts.bind(QStringLiteral("Filial"), session.branchCode);
    int read = 0;
    for (accounts.open(); !accounts.eof(); accounts.next()) {
        if (++read % progressEvery == 0)
            ui_.progress(QStringLiteral("Contas lidas: %1").arg(read));
        const StatementCodes codes{accounts.asString(QStringLiteral("NivDemo1")),
                                   accounts.asString(QStringLiteral("NivDemo2")),
                                   accounts.asString(QStringLiteral("NivDemo3"))};
        const QString joined = codes.joined();
        // Rows come ordered by classification, so rows below the initial class are skipped and the
        // first row above the final class ends the loop.
        if (joined < p.classificationFrom)
            continue;
        if (joined > p.classificationTo)
            break;
        if (accounts.asString(QStringLiteral("SaiDemo")) != QLatin1String("S"))
            continue;
        const qint64 code = accounts.asInteger(QStringLiteral("Cod_Reduz"));
        const StatementFigures account = figures.value(code);
        const DebitCredit& accumulated = account.accumulated;
        // An account whose accumulated debits equal its credits is left out unless its detail code
        // is "000"; those are printed even at zero.
        if (accumulated.debits == accumulated.credits && codes.detail != QLatin1String("000"))
            continue;
        lines.checkPage();
        groups.enter(codes);
        if (p.printAccounts)
            lines.accountLine(code, accounts.asString(QStringLiteral("Nome")), codes, account);
        // The sums grow whether or not account lines are printed.
        groups.add(account);
    }
    // The last count is shown even when it is not a multiple of 100.
    ui_.progress(QStringLiteral("Contas lidas: %1").arg(read));
    groups.closeAll();
    lines.observations();
    const reporting::ListingOutcome outcome = lines.finish();
    unit.commit();
    output.close();
    return outcome;
}

}  // namespace books
