/*
 * Turns the arguments of the four trial-balance reports into a run that prints one of them. For
 * the three titled models, readTitledReportOptions loops over the arguments and offers each one
 * first to takeCommonOption and then to the model's own reader, throwing UsageError through
 * unknownOption when neither takes it. The twelve-month report has its own loop with a smaller
 * option set and no title, date or first page. All options are parsed when trialBalanceRun is
 * called, before any printer is used, so a bad option stops the command early; the returned run
 * only builds the report from the captured parameters and turns an unprinted outcome into
 * RefusalShown.
 */
#include "app/cli/command_report_trial_balances.h"

#include "app/cli/classification_option.h"
#include "app/cli/cli_errors.h"

#include "books/trial_balance.h"
#include "books/trial_balance_12.h"
#include "books/trial_balance_2.h"
#include "books/trial_balance_3.h"
#include "common/dates.h"
#include "common/option_reader.h"

#include <QRegularExpression>

namespace cli {

namespace {

// The four report names. isTrialBalanceReport, trialBalanceReportNames and trialBalanceRun all
// compare against these exact, case-sensitive strings.
const QString model1 = QStringLiteral("trial-balance");
const QString model2 = QStringLiteral("trial-balance-2");
const QString model3 = QStringLiteral("trial-balance-3");
const QString twelveMonths = QStringLiteral("trial-balance-12");

// The options of the fields every trial balance with a title has.
template <typename Parameters>
bool takeCommonOption(OptionReader& reader, Parameters& p)
{
    // Takes at most one option per call, trying each name in turn, and returns false when none of
    // them matches so the caller can offer the argument to the report's own options. A repeated
    // option overwrites the earlier value because each branch assigns its field.
    if (auto v = reader.takeValue(QStringLiteral("--from")))
        p.firstMonth = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--to")))
        p.lastMonth = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--title")))
        p.title = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--first-page")))
        p.firstPage = parseIntegerInRange(QStringLiteral("--first-page"), *v, 1, 99999);
    else if (auto v = reader.takeValue(QStringLiteral("--date")))
        p.date = formatDate(parseDateOption(QStringLiteral("--date"), *v));
    else if (auto v = reader.takeValue(QStringLiteral("--business")))
        p.business = parseInteger(QStringLiteral("--business"), *v);
    else if (auto v = reader.takeValue(QStringLiteral("--from-classification")))
        takeClassification(QStringLiteral("--from-classification"), *v, p.classificationFrom);
    else if (auto v = reader.takeValue(QStringLiteral("--to-classification")))
        takeClassification(QStringLiteral("--to-classification"), *v, p.classificationTo);
    else if (reader.takeFlag(QStringLiteral("--zero-accounts")))
        p.zeroAccounts = true;
    else if (reader.takeFlag(QStringLiteral("--previous-balance")))
        p.previousBalance = true;
    else if (reader.takeFlag(QStringLiteral("--dollar")))
        p.dollar = true;
    else if (reader.takeFlag(QStringLiteral("--only-assets-liabilities")))
        p.onlyAssetsLiabilities = true;
    else if (reader.takeFlag(QStringLiteral("--balancete-n")))
        p.includeBalanceteN = true;
    else
        return false;
    return true;
}

// Marked [[noreturn]] so callers need no break or return after it. The message quotes the argument
// the reader is still waiting on, which is the one that no option took.
[[noreturn]] void unknownOption(const QString& report, const OptionReader& reader)
{
    throw UsageError(QStringLiteral("Argumento desconhecido para report %1: %2").arg(report, reader.peek()));
}

// The options of a report with a title: the common ones, then the report's
// own (`own` takes one, or returns false for an option it does not know).
// The report's date is today's unless given.
template <typename Parameters>
Parameters readTitledReportOptions(const QString& report, const QStringList& arguments,
                                   const std::function<bool(OptionReader&, Parameters&)>& own)
{
    Parameters p;
    // The default is today's date, set before the loop so that a --date option read later
    // overrides it.
    p.date = formatDate(QDate::currentDate());
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        // Common options are tried before the report's own, so `own` only sees arguments that
        // takeCommonOption declined. The loop ends only when the reader is at its end, which
        // relies on every successful take consuming its argument.
        if (!takeCommonOption(reader, p) && !own(reader, p))
            unknownOption(report, reader);
    }
    return p;
}

bool takeModel1Option(OptionReader& reader, books::TrialBalanceParameters& p)
{
    if (auto v = reader.takeValue(QStringLiteral("--order"))) {
        const QString order = parseChoice(QStringLiteral("--order"), *v,
                                          {QStringLiteral("name"), QStringLiteral("code"),
                                           QStringLiteral("classification"), QStringLiteral("classification-name")});
        // Maps the value accepted by parseChoice to the enum. The last branch covers
        // classification-name, the only value left once the other three tests have failed.
        p.order = order == QLatin1String("name")             ? books::TrialBalanceOrder::Name
                  : order == QLatin1String("code")           ? books::TrialBalanceOrder::Code
                  : order == QLatin1String("classification") ? books::TrialBalanceOrder::Classification
                                                             : books::TrialBalanceOrder::ClassificationName;
    } else if (auto v = reader.takeValue(QStringLiteral("--from-code"))) {
        // Bounds of the account-code range. No check is made here that the lower bound is below
        // the upper.
        p.codeFrom = parseInteger(QStringLiteral("--from-code"), *v);
    } else if (auto v = reader.takeValue(QStringLiteral("--to-code"))) {
        p.codeTo = parseInteger(QStringLiteral("--to-code"), *v);
    } else if (auto v = reader.takeValue(QStringLiteral("--from-name"))) {
        p.nameFrom = *v;
    } else if (auto v = reader.takeValue(QStringLiteral("--to-name"))) {
        p.nameTo = *v;
    } else {
        return false;
    }
    return true;
}

bool takeModel2Option(OptionReader& reader, books::TrialBalance2Parameters& p)
{
    // The only option for model 2 that clears its field rather than setting it is --no-new-page;
    // each of the others sets its field to true.
    if (reader.takeFlag(QStringLiteral("--aux")))
        p.auxiliaryClassification = true;
    else if (reader.takeFlag(QStringLiteral("--summary")))
        p.summaryOnly = true;
    else if (reader.takeFlag(QStringLiteral("--no-new-page")))
        p.newPagePerLevel1 = false;
    else if (reader.takeFlag(QStringLiteral("--location")))
        p.location = true;
    else if (reader.takeFlag(QStringLiteral("--sped")))
        p.prepareSped = true;
    else
        return false;
    return true;
}

bool takeModel3Option(OptionReader& reader, books::WorkTrialBalanceParameters& p)
{
    // Model 3 knows only --aux; any other option not taken by takeCommonOption ends in
    // unknownOption.
    if (!reader.takeFlag(QStringLiteral("--aux")))
        return false;
    p.auxiliaryClassification = true;
    return true;
}

// The twelve-month report does not go through takeCommonOption, so options such as --title, --date
// or --first-page are unknown arguments here and end the command with the twelve-month report's
// name in the message.
books::TwelveMonthParameters twelveMonthParameters(const QStringList& arguments)
{
    books::TwelveMonthParameters p;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--from"))) {
            p.firstMonth = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--to"))) {
            p.lastMonth = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--business"))) {
            p.business = parseInteger(QStringLiteral("--business"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--from-classification"))) {
            takeClassification(QStringLiteral("--from-classification"), *v, p.classificationFrom);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-classification"))) {
            takeClassification(QStringLiteral("--to-classification"), *v, p.classificationTo);
        } else if (auto v = reader.takeValue(QStringLiteral("--revenue"))) {
            static const QRegularExpression fourCodes(QStringLiteral("^[0-9]{2}\\.[0-9]{3}\\.[0-9]{3}\\.[0-9]{3}$"));
            if (!fourCodes.match(*v).hasMatch())
                throw invalidOptionValue(QStringLiteral("--revenue"), *v, QStringLiteral("NN.NNN.NNN.NNN"));
            p.revenueClassification = *v;
        } else {
            unknownOption(twelveMonths, reader);
        }
    }
    return p;
}

}  // namespace

bool isTrialBalanceReport(const QString& name)
{
    return name == model1 || name == model2 || name == model3 || name == twelveMonths;
}

QString trialBalanceReportNames()
{
    // Joined in a fixed order, giving "trial-balance, trial-balance-2, trial-balance-3,
    // trial-balance-12".
    return QStringList{model1, model2, model3, twelveMonths}.join(QStringLiteral(", "));
}

// The parameters are read in the lambdas' init-captures, so any UsageError is thrown here and not
// when the run is later called. `ui` is captured by reference, so it must outlive the returned
// run.
TrialBalanceRun trialBalanceRun(const QString& name, const QStringList& arguments, Ui& ui)
{
    // A run refused with its message (an empty title) ends the command with
    // a failure.
    const auto refusedFails = [](reporting::ListingOutcome outcome) {
        // An unprinted outcome, such as a refusal over an empty title, becomes RefusalShown, which
        // ends the command as a failure without a second message.
        if (!outcome.printed)
            throw RefusalShown();
        return outcome;
    };
    if (name == model1)
        return [p = readTitledReportOptions<books::TrialBalanceParameters>(model1, arguments, takeModel1Option), &ui,
                refusedFails](reporting::ReportPrinter& printer) {
            return refusedFails(books::TrialBalance(printer, ui).run(p));
        };
    if (name == model2)
        return [p = readTitledReportOptions<books::TrialBalance2Parameters>(model2, arguments, takeModel2Option), &ui,
                refusedFails](reporting::ReportPrinter& printer) {
            return refusedFails(books::TrialBalance2(printer, ui).run(p));
        };
    if (name == model3)
        return [p = readTitledReportOptions<books::WorkTrialBalanceParameters>(model3, arguments, takeModel3Option),
                &ui, refusedFails](reporting::ReportPrinter& printer) {
            return refusedFails(books::TrialBalance3(printer, ui).run(p));
        };
    // Any name that is not one of the three models reaches this line and gets the twelve-month
    // report. Only isTrialBalanceReport tells the four names apart from other names.
    return [p = twelveMonthParameters(arguments), &ui, refusedFails](reporting::ReportPrinter& printer) {
        return refusedFails(books::TwelveMonthTrialBalance(printer, ui).run(p));
    };
}

QString trialBalanceUsage()
{
    // Fixed text, not built from the option readers, so an option added to a reader must be added
    // here by hand as well.
    return QStringLiteral(
        "          trial-balance --from MM/AAAA --to MM/AAAA --title TEXTO [--first-page N]\n"
        "                [--date DD/MM/AAAA] [--business N]\n"
        "                [--order name|code|classification|classification-name]\n"
        "                [--from-code N] [--to-code N] [--from-name TEXTO] [--to-name TEXTO]\n"
        "                [--from-classification NN.NNN...] [--to-classification NN.NNN...]\n"
        "                [--zero-accounts] [--previous-balance] [--dollar] [--only-assets-liabilities]\n"
        "                [--balancete-n]\n"
        "                balancete modelo 1 (132 colunas); --balancete-n também lista as contas \"N\"\n"
        "          trial-balance-2 (as opções do trial-balance, sem ordem, código e nome)\n"
        "                [--aux] [--summary] [--no-new-page] [--location] [--sped]\n"
        "                balancete modelo 2 (136 colunas, tabela de trabalho CON301); --sped prepara o mês\n"
        "                para o Sped em Con301_MM quando o mês inicial e o final são o mesmo mês\n"
        "          trial-balance-3 (as opções do trial-balance-2 sem --summary, --no-new-page, --location\n"
        "                e --sped): balancete modelo 3 com o saldo a depreciar do ativo imobilizado\n"
        "          trial-balance-12 --from MM/AAAA --to MM/AAAA [--business N]\n"
        "                [--from-classification NN.NNN...] [--to-classification NN.NNN...]\n"
        "                [--revenue NN.NNN.NNN.NNN]\n"
        "                balancete de 12 meses (233 colunas, tabela de trabalho TmpBal); --revenue é o grupo\n"
        "                da receita operacional bruta (padrão 01.001.001.001)\n"
        "        As tabelas de trabalho são de toda a empresa: com o relatório em execução em outra\n"
        "        estação, a emissão é recusada (\"Relatório em uso por outra estação.\").\n");
}

}  // namespace cli
