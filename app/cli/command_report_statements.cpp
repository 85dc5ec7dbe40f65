/*
 * Builds run functions for the balance sheet and the income statement. readStatementOptions offers
 * each argument first to takeSharedOption and then to the statement's own option taker, and calls
 * unknownOption, which throws UsageError, when neither takes it. statementRun wraps each
 * statement's run so that an outcome that printed nothing ends the command by throwing
 * RefusalShown.
 */
#include "app/cli/command_report_statements.h"

#include "app/cli/classification_option.h"
#include "app/cli/cli_errors.h"
#include "app/cli/command_report_trial_balances.h"

#include "books/balance_sheet.h"
#include "books/balance_sheet_page.h"
#include "books/income_statement.h"
#include "common/dates.h"
#include "common/option_reader.h"

#include <QRegularExpression>

namespace cli {

namespace {

const QString balanceSheet = QStringLiteral("balance-sheet");
const QString incomeStatement = QStringLiteral("income-statement");

[[noreturn]] void unknownOption(const QString& report, const OptionReader& reader)
{
    // Marked noreturn so the parsing loop can call it without producing a value afterwards.
    throw UsageError(QStringLiteral("Argumento desconhecido para report %1: %2").arg(report, reader.peek()));
}

// The options both statements have; false for one it does not know.
template <typename Parameters>
bool takeSharedOption(OptionReader& reader, Parameters& p)
{
    if (auto v = reader.takeValue(QStringLiteral("--month")))
        p.month = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--title")))
        p.title = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--date")))
        p.date = formatDate(parseDateOption(QStringLiteral("--date"), *v));
    else if (auto v = reader.takeValue(QStringLiteral("--first-page")))
        p.firstPage = parseIntegerInRange(QStringLiteral("--first-page"), *v, 1, 999);
    else if (auto v = reader.takeValue(QStringLiteral("--business")))
        p.business = parseInteger(QStringLiteral("--business"), *v);
    else if (auto v = reader.takeValue(QStringLiteral("--observations")))
        p.observations = books::loadObservationLines(*v);
    else
        return false;
    return true;
}

// The options of a statement: the shared ones, then its own (`own` takes
// one, or returns false for an option it does not know). The report's date
// is today's unless given.
template <typename Parameters>
Parameters readStatementOptions(const QString& report, const QStringList& arguments,
                                const std::function<bool(OptionReader&, Parameters&)>& own)
{
    Parameters p;
    // Today's date is the default, and --date replaces it.
    p.date = formatDate(QDate::currentDate());
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        // Shared options are tried first, so a statement's own taker never sees an option name the
        // two statements share.
        if (!takeSharedOption(reader, p) && !own(reader, p))
            unknownOption(report, reader);
    }
    return p;
}

bool takeBalanceSheetOption(OptionReader& reader, books::BalanceSheetParameters& p)
{
    if (auto v = reader.takeValue(QStringLiteral("--from-classification")))
        takeClassification(QStringLiteral("--from-classification"), *v, p.classificationFrom);
    else if (auto v = reader.takeValue(QStringLiteral("--to-classification")))
        takeClassification(QStringLiteral("--to-classification"), *v, p.classificationTo);
    else if (reader.takeFlag(QStringLiteral("--zero-accounts")))
        p.zeroAccounts = true;
    else if (reader.takeFlag(QStringLiteral("--dollar")))
        p.dollar = true;
    else if (reader.takeFlag(QStringLiteral("--accounts")))
        p.listAccounts = true;
    else if (reader.takeFlag(QStringLiteral("--aux")))
        p.auxiliaryClassification = true;
    else if (reader.takeFlag(QStringLiteral("--new-page")))
        p.newPagePerLevel1 = true;
    else
        return false;
    return true;
}

QString statementCode(const QString& option, const QString& value)
{
    // The code must be exactly eight digits with no dots, unlike the balance sheet's boxed
    // classification: 01020300 is accepted and 01.02 is refused.
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!eightDigits.match(value).hasMatch())
        throw invalidOptionValue(option, value, QStringLiteral("8 dígitos"));
    return value;
}

bool takeIncomeStatementOption(OptionReader& reader, books::IncomeStatementParameters& p)
{
    if (auto v = reader.takeValue(QStringLiteral("--from-classification")))
        p.classificationFrom = statementCode(QStringLiteral("--from-classification"), *v);
    else if (auto v = reader.takeValue(QStringLiteral("--to-classification")))
        p.classificationTo = statementCode(QStringLiteral("--to-classification"), *v);
    else if (reader.takeFlag(QStringLiteral("--accounts")))
        p.printAccounts = true;
    else if (reader.takeFlag(QStringLiteral("--month-movement")))
        p.monthMovement = true;
    else
        return false;
    return true;
}

}  // namespace

QString statementReportNames()
{
    return QStringList{balanceSheet, incomeStatement}.join(QStringLiteral(", "));
}

bool isStatementReport(const QString& name)
{
    return name == balanceSheet || name == incomeStatement;
}

StatementRun statementRun(const QString& name, const QStringList& arguments, Ui& ui)
{
    // A run refused with its message ends the command with a failure.
    const auto refusedFails = [](reporting::ListingOutcome outcome) {
        // A run whose outcome printed nothing throws RefusalShown.
        if (!outcome.printed)
            throw RefusalShown();
        return outcome;
    };
    // Any name other than balance-sheet falls to the income statement, so callers must check
    // isStatementReport first.
    if (name == balanceSheet)
        return
            [p = readStatementOptions<books::BalanceSheetParameters>(balanceSheet, arguments, takeBalanceSheetOption),
             &ui, refusedFails](reporting::ReportPrinter& printer) {
                return refusedFails(books::BalanceSheet(printer, ui).run(p));
            };
    return [p = readStatementOptions<books::IncomeStatementParameters>(incomeStatement, arguments,
                                                                       takeIncomeStatementOption),
            &ui, refusedFails](reporting::ReportPrinter& printer) {
        return refusedFails(books::IncomeStatement(printer, ui).run(p));
    };
}

QString statementUsage()
{
    return QStringLiteral(
        "          balance-sheet --month MM/AAAA [--title TEXTO] [--date DD/MM/AAAA] [--first-page N]\n"
        "                [--from-classification NN.NNN...] [--to-classification NN.NNN...] [--business N]\n"
        "                [--zero-accounts] [--dollar] [--accounts] [--aux] [--new-page]\n"
        "                [--observations ARQUIVO]\n"
        "                balanço do mês (132 colunas, tabela de trabalho CON302): os grupos dos 8 níveis,\n"
        "                --accounts também as contas, --new-page uma folha por grupo do nível 1,\n"
        "                --observations as linhas de observação do arquivo no fim\n"
        "          income-statement --month MM/AAAA [--title TEXTO] [--date DD/MM/AAAA] [--first-page N]\n"
        "                [--from-classification NNNNNNNN] [--to-classification NNNNNNNN] [--business N]\n"
        "                [--accounts] [--month-movement] [--observations ARQUIVO]\n"
        "                demonstrativo de resultado do mês (tabela de trabalho CON303) pela classificação\n"
        "                do demonstrativo; --month-movement também o saldo do mês\n");
}

}  // namespace cli
