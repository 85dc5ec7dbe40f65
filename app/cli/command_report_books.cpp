/*
 * Turns the options of the ledger, journal and cash-book reports into run functions for
 * runReportCommand. Each report has a parser that walks the arguments with OptionReader and throws
 * UsageError for anything unknown. The journal and cash book share the date, first-page and
 * business options through takeCommonOption, while the ledger reads its own month range. Parsing
 * happens when booksReportRun is called, but values that need the printer (today's date and the
 * journal's default order) are filled in inside the returned lambda.
 */
#include "app/cli/command_report_books.h"

#include "app/cli/cli_errors.h"
#include "books/cash_book.h"
#include "books/general_ledger.h"
#include "books/journal_book.h"
#include "common/option_reader.h"
#include "common/ui_port.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QRegularExpression>

#include <optional>

namespace cli {

namespace {

const QString ledgerReport = QStringLiteral("ledger");
const QString journalReport = QStringLiteral("journal");
const QString cashBookReport = QStringLiteral("cash-book");

UsageError unknownArgument(const QString& report, const OptionReader& reader)
{
    // Builds the error for the argument the reader stopped at; callers throw it.
    return UsageError(QStringLiteral("Argumento desconhecido para report %1: %2").arg(report, reader.peek()));
}

// "01.001.001": the first boxes of a classification, the others blank.
chart::ClassificationBoxes classification(const QString& option, const QString& value, chart::ClassificationBoxes boxes)
{
    // The pattern also matches an empty string, so a blank box such as the middle of 01..001 is
    // accepted and stored empty.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    const QStringList parts = value.split(QLatin1Char('.'));
    // More dot-separated parts than there are boxes are refused.
    if (parts.size() > chart::classificationBoxCount)
        throw invalidOptionValue(option, value, QStringLiteral("até 9 níveis"));
    for (qsizetype box = 0; box < parts.size(); ++box) {
        const QString part = parts[box].trimmed();
        // Each part must be no wider than its own box and contain digits only.
        if (part.size() > chart::classificationBoxWidth(int(box)) || !digits.match(part).hasMatch())
            throw invalidOptionValue(option, value,
                                     QStringLiteral("nível %1 com até %2 dígitos")
                                         .arg(box + 1)
                                         .arg(chart::classificationBoxWidth(int(box))));
        // Boxes past the parts given keep the values passed in; for example, 01.001 sets boxes 0
        // and 1 only.
        boxes[static_cast<size_t>(box)] = part;
    }
    return boxes;
}

// The options the three reports share; false when `reader` is not at one.
template <typename Parameters>
bool takeCommonOption(OptionReader& reader, Parameters& p)
{
    // Each parser tries this first; false sends its loop on to the report's own options.
    if (auto v = reader.takeValue(QStringLiteral("--from")))
        p.fromDate = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--to")))
        p.toDate = *v;
    else if (auto v = reader.takeValue(QStringLiteral("--first-page")))
        p.firstPage = parseInteger(QStringLiteral("--first-page"), *v);
    else if (auto v = reader.takeValue(QStringLiteral("--business")))
        p.business = parseLong(QStringLiteral("--business"), *v);
    else
        return false;
    return true;
}

books::GeneralLedgerParameters ledgerParameters(const QStringList& arguments)
{
    // The ledger reads --from and --to as months, unlike the date options of takeCommonOption, so
    // it parses them itself.
    books::GeneralLedgerParameters p;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--from"))) {
            p.fromMonth = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--to"))) {
            p.toMonth = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--title"))) {
            p.title = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--first-page"))) {
            p.firstPage = parseInteger(QStringLiteral("--first-page"), *v);
            // --first-page also moves printFromPage, so order matters: --print-from-page 5
            // --first-page 3 ends with printFromPage 3, while the reverse order gives 5.
            p.printFromPage = p.firstPage;
        } else if (auto v = reader.takeValue(QStringLiteral("--print-from-page"))) {
            p.printFromPage = parseInteger(QStringLiteral("--print-from-page"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--order"))) {
            const QString order =
                parseChoice(QStringLiteral("--order"), *v,
                            {QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("classification")});
            p.accounts.order = order == QLatin1String("name")   ? chart::ChartListingOrder::Name
                               : order == QLatin1String("code") ? chart::ChartListingOrder::Code
                                                                : chart::ChartListingOrder::Classification;
        } else if (auto v = reader.takeValue(QStringLiteral("--from-code"))) {
            p.accounts.codeFrom = parseInteger(QStringLiteral("--from-code"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-code"))) {
            p.accounts.codeTo = parseInteger(QStringLiteral("--to-code"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--from-name"))) {
            p.accounts.nameFrom = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--to-name"))) {
            p.accounts.nameTo = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--from-classification"))) {
            // The new boxes are laid over the current value, so a repeated option changes only the
            // boxes it names: --from-classification 01.002 followed by --from-classification 03
            // gives 03.002.
            p.accounts.classificationFrom =
                classification(QStringLiteral("--from-classification"), *v, p.accounts.classificationFrom);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-classification"))) {
            p.accounts.classificationTo =
                classification(QStringLiteral("--to-classification"), *v, p.accounts.classificationTo);
        } else if (auto v = reader.takeValue(QStringLiteral("--from-batch"))) {
            p.batchFrom = parseLong(QStringLiteral("--from-batch"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-batch"))) {
            p.batchTo = parseLong(QStringLiteral("--to-batch"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--batch-type"))) {
            p.batchType = parseInteger(QStringLiteral("--batch-type"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--business"))) {
            p.business = parseLong(QStringLiteral("--business"), *v);
        } else if (reader.takeFlag(QStringLiteral("--dollar"))) {
            p.dollar = true;
        } else if (reader.takeFlag(QStringLiteral("--daily-totals"))) {
            p.dailyTotals = true;
        } else if (reader.takeFlag(QStringLiteral("--summary"))) {
            p.summaryOnly = true;
        } else {
            throw unknownArgument(ledgerReport, reader);
        }
    }
    // Both months are required; every other field keeps its default.
    if (p.fromMonth.isEmpty() || p.toMonth.isEmpty())
        throw UsageError(QStringLiteral("report ledger precisa de --from MM/AAAA e --to MM/AAAA."));
    return p;
}

// The order is kept outside the parameters because its default comes from the session's branch,
// which is known only when the run starts.
struct JournalOptions {
    books::JournalBookParameters parameters;
    std::optional<books::JournalOrder> order;  // else the branch's
};

JournalOptions journalOptions(const QStringList& arguments)
{
    JournalOptions options;
    books::JournalBookParameters& p = options.parameters;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (takeCommonOption(reader, p)) {
            // A shared option was taken, so the loop goes straight to the next argument.
            continue;
        } else if (auto v = reader.takeValue(QStringLiteral("--title"))) {
            p.title = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--from-batch"))) {
            p.batchFrom = parseLong(QStringLiteral("--from-batch"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-batch"))) {
            p.batchTo = parseLong(QStringLiteral("--to-batch"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--from-account"))) {
            p.accountFrom = parseLong(QStringLiteral("--from-account"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-account"))) {
            p.accountTo = parseLong(QStringLiteral("--to-account"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--batch-type"))) {
            p.batchType = parseInteger(QStringLiteral("--batch-type"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--date"))) {
            p.reportDate = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--order"))) {
            const QString order = parseChoice(QStringLiteral("--order"), *v,
                                              {QStringLiteral("date-cheque-entry"),
                                               QStringLiteral("date-cheque-account"), QStringLiteral("date-entry")});
            // parseChoice allows only the three listed values, so the last branch means
            // date-entry.
            options.order = order == QLatin1String("date-cheque-entry") ? books::JournalOrder::DateChequeEntryAccount
                            : order == QLatin1String("date-cheque-account")
                                ? books::JournalOrder::DateChequeAccountEntry
                                : books::JournalOrder::DateEntry;
        } else if (reader.takeFlag(QStringLiteral("--summary"))) {
            p.summary = true;
        } else {
            throw unknownArgument(journalReport, reader);
        }
    }
    return options;
}

books::CashBookParameters cashBookParameters(const QStringList& arguments)
{
    books::CashBookParameters p;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (takeCommonOption(reader, p)) {
            continue;
        } else if (auto v = reader.takeValue(QStringLiteral("--account"))) {
            p.account = parseLong(QStringLiteral("--account"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--opening-balance"))) {
            // An amount Money::parse cannot read is refused with an example of the expected form.
            const std::optional<Money> amount = Money::parse(*v);
            if (!amount)
                throw invalidOptionValue(QStringLiteral("--opening-balance"), *v,
                                         QStringLiteral("por exemplo 1.234,56"));
            p.openingBalance = *amount;
        } else {
            throw unknownArgument(cashBookReport, reader);
        }
    }
    return p;
}

// The dates a journal or cash book starts with, as their windows: today.
template <typename Parameters>
void startAtToday(Parameters& p, const reporting::ReportPrinter& printer)
{
    // The printer's clock is used and only empty dates are filled, so --from and --to given on the
    // command line are kept as typed.
    const QString today = printer.now().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (p.fromDate.isEmpty())
        p.fromDate = today;
    if (p.toDate.isEmpty())
        p.toDate = today;
}

}  // namespace

std::function<reporting::ListingOutcome(reporting::ReportPrinter&)> booksReportRun(const QString& name,
                                                                                   const QStringList& arguments, Ui& ui)
{
    if (name == ledgerReport) {
        // ui is captured by reference, so the Ui must outlive the returned function;
        // runReportCommand passes context.ui, which lasts the whole command.
        return [p = ledgerParameters(arguments), &ui](reporting::ReportPrinter& printer) {
            books::GeneralLedger ledger(printer);
            ledger.setAccountProgress([&ui](qint64 account) { ui.progress(QStringLiteral("Conta %1").arg(account)); });
            return ledger.run(p);
        };
    }
    if (name == journalReport) {
        return [options = journalOptions(arguments), &ui](reporting::ReportPrinter& printer) {
            // The lambda is not mutable, so the parameters are copied before today's dates and the
            // order are filled in.
            books::JournalBookParameters p = options.parameters;
            startAtToday(p, printer);
            // An explicit --order wins; otherwise the default for the session's branch variant is
            // used.
            p.order = options.order.value_or(books::defaultJournalOrder(printer.session().branchVariant));
            books::JournalBook journal(printer);
            journal.setProgress([&ui](const QString& text) { ui.progress(text); });
            return journal.run(p);
        };
    }
    if (name == cashBookReport) {
        // mutable because startAtToday writes into the captured parameters.
        return [p = cashBookParameters(arguments)](reporting::ReportPrinter& printer) mutable {
            startAtToday(p, printer);
            return books::CashBook(printer).run(p);
        };
    }
    // An empty function tells runReportCommand that the name belongs to another family.
    return {};
}

QString booksReportNames()
{
    return QStringList{ledgerReport, journalReport, cashBookReport}.join(QStringLiteral(", "));
}

}  // namespace cli
