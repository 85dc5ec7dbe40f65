/*
 * Prints the journal book. run() checks the title and dates, asks for the print type, builds the
 * entry filter from the session branch and the parameter ranges, loads the account names, and
 * hands an EntryLineReader to a JournalRun. JournalRun walks the reader one line at a time. When
 * the date changes it closes the previous day with per-batch-type and day totals, and it either
 * prints items or, in summary mode, only sums them. The day, grand and per-type SideSums are
 * shared by item(), closeDay() and header(), which carries the grand totals from sheet to sheet.
 */
#include "books/journal_book.h"

#include "books/book_text.h"
#include "books/entry_line_reader.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/text_format.h"
#include "database/query.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace books {

namespace {

constexpr int pageWidth = 132;
// When the current line is one past lastLine_, header() writes the carried total two lines lower,
// which with a margin of 6 is three lines above the page end.
constexpr int bottomMargin = 6;
constexpr int rightColumn = 115;
constexpr int historyColumn = 46;
constexpr int debitColumn = 104;
constexpr int creditColumn = 116;

// Maps the chosen order to the reader's sort fields. The two cheque orders differ only in whether
// Account is added, and the return after the switch covers values outside the enum.
QList<EntryOrderField> orderFields(JournalOrder order)
{
    switch (order) {
    case JournalOrder::DateChequeEntryAccount:
        return {EntryOrderField::Date, EntryOrderField::Cheque};
    case JournalOrder::DateChequeAccountEntry:
        return {EntryOrderField::Date, EntryOrderField::Cheque, EntryOrderField::Account};
    case JournalOrder::DateEntry:
        return {EntryOrderField::Date};
    }
    return {EntryOrderField::Date};
}

// Every account name of the branch is loaded once, so item() looks names up by reduced code
// without a query per line; an unknown code gives an empty name through QHash::value.
QHash<qint64, QString> accountNames(db::Database& database, int branch)
{
    QHash<qint64, QString> names;
    db::Query q(database, QStringLiteral("Select Cod_Reduz, Nome from Contas where Filial = :Filial"));
    q.bind(QStringLiteral("Filial"), branch);
    for (q.open(); !q.eof(); q.next())
        names.insert(q.value(0).toLongLong(), q.value(1).toString());
    return names;
}

class JournalRun {
public:
    // lastDate_ starts one day before from, so the first line of the period differs from it and
    // opens its day in print().
    JournalRun(reporting::ReportPrinter& printer, const JournalBookParameters& parameters, QDate from, QDate to,
               QDate reportDate, std::function<void(const QString&)> progress)
        : printer_(printer), p_(parameters), from_(from), to_(to), reportDate_(reportDate),
          progress_(std::move(progress)), lastLine_(printer.settings().linesPerPage - bottomMargin),
          lastDate_(from.addDays(-1))
    {
    }

    void print(EntryLineReader& reader, const QHash<qint64, QString>& names, reporting::ListingOutcome& outcome);

private:
    void header();
    // The line advances before the check, so the overflowing line moves to the new page. It is
    // then written at 7 under the rule, or at 9 under the TRANSPORTE line on 8.
    void placeLine()
    {
        printer_.currentLine += 1;
        if (printer_.currentLine > lastLine_) {
            header();
            // A page without a carried total starts under its rule.
            printer_.currentLine = std::max(printer_.currentLine, 7);
        }
    }
    // A page break without advancing, for callers that do their own increment afterwards.
    void pageCheck()
    {
        if (printer_.currentLine > lastLine_)
            header();
    }
    void write(int line, int column, const QString& text) { printer_.pageWrite(line, column, text); }
    void sumsLine(const QString& caption, const SideSums& sums, const QString& differenceFormat);
    void closeDay();
    void item(EntryLineReader& reader, const QHash<qint64, QString>& names);
    // Each line counts on its own side in the day, the grand total and its batch type's total; the
    // map creates a type's entry on first use.
    void addToSums(const EntryLine& line)
    {
        day_.add(line.credit, line.amount);
        grand_.add(line.credit, line.amount);
        types_[line.type].add(line.credit, line.amount);
    }
    void report(const QString& text)
    {
        if (progress_)
            progress_(text);
    }

    reporting::ReportPrinter& printer_;
    const JournalBookParameters& p_;
    const QDate from_;
    const QDate to_;
    const QDate reportDate_;
    std::function<void(const QString&)> progress_;
    const int lastLine_;
    // Counts header() calls; print() copies it into the outcome.
    int pages_ = 0;
    QDate lastDate_;
    // Reset in print() at each new date, after closeDay has used it.
    SideSums day_;
    // Never reset, so header() can carry it to each following sheet.
    SideSums grand_;
    std::map<int, SideSums> types_;  // of the day, by batch type
};

void JournalRun::header()
{
    // With pageNumber 0 there is no page to close. Otherwise the running grand totals close the
    // page two lines below the last line written.
    if (printer_.pageNumber != 0) {
        printer_.currentLine += 2;
        write(printer_.currentLine, 1, QStringLiteral("TOTAL A TRANSPORTAR "));
        write(printer_.currentLine, 54, amount17(grand_.debit));
        write(printer_.currentLine, 73, QStringLiteral("A DEBITO"));
        write(printer_.currentLine, 87, amount17(grand_.credit));
        write(printer_.currentLine, 105, QStringLiteral("A CREDITO"));
        printer_.currentLine += 1;
    }
    reporting::startNumberedListingPage(printer_, printer_.pageNumber == 0, p_.firstPage);
    ++pages_;
    const session::SessionContext& session = printer_.session();
    write(1, 1, session.moduleName + QLatin1Char(':') + session.branchName);
    write(1, rightColumn, QStringLiteral("DATA.:") + formatDate(reportDate_));
    write(2, 1, QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA"));
    write(2, rightColumn, QStringLiteral("HORA.:") + printer_.now().time().toString(QStringLiteral("hh:mm:ss")));
    write(3, 1, p_.title);
    write(3, rightColumn, QStringLiteral("FOLHA:") + QString::number(printer_.pageNumber));
    write(4, 1, reporting::listingRule(pageWidth));
    write(5, 1, QStringLiteral("LOTE"));
    write(5, 12, QStringLiteral("DESCRICAO DA CONTA"));
    write(5, historyColumn, QStringLiteral("HISTORICO"));
    write(5, rightColumn, QStringLiteral("DEBITO  /  CREDITO"));
    write(6, 1, reporting::listingRule(pageWidth));
    printer_.currentLine = 6;
    if (grand_.anyNonZero()) {
        write(8, 1, QStringLiteral("TRANSPORTE "));
        write(8, 54, amount17(grand_.debit));
        write(8, 73, QStringLiteral("A DEBITO"));
        write(8, 87, amount17(grand_.credit));
        write(8, 105, QStringLiteral("A CREDITO"));
        printer_.currentLine = 9;
    }
}

// A total line: the caption, the debits and credits and, with "Resumo",
// their difference or "FECHADO".
void JournalRun::sumsLine(const QString& caption, const SideSums& sums, const QString& differenceFormat)
{
    placeLine();
    const int line = printer_.currentLine;
    write(line, 1, caption);
    write(line, 54, amount17(sums.debit));
    write(line, 73, QStringLiteral("A DEBITO"));
    write(line, 87, amount17(sums.credit));
    write(line, 105, QStringLiteral("A CREDITO"));
    if (!p_.summary)
        return;
    // The difference is the absolute balance. Zero prints FECHADO at 124; otherwise the amount
    // prints at 117 in the caller's format, 14 wide for batch-type and day totals and 12 wide for
    // the grand total.
    const Money difference = sums.balance().abs();
    if (difference.isZero())
        write(line, 124, QStringLiteral("FECHADO"));
    else
        write(line, 117, textFormat(differenceFormat, {difference}));
}

void JournalRun::closeDay()
{
    // std::map iterates in ascending batch type, so types print in numeric order; a type with no
    // amount on either side is skipped.
    for (const auto& [type, sums] : types_) {
        if (!(sums.debit + sums.credit).isZero())
            sumsLine(QStringLiteral("TOTAL LOTE TIPO ") + QString::number(type), sums, QStringLiteral("%14.2n"));
    }
    // The day total is followed by one extra blank line; a day whose sums are all zero prints no
    // total.
    if (day_.anyNonZero()) {
        sumsLine(QStringLiteral("TOTAL DE ") + formatDate(lastDate_), day_, QStringLiteral("%14.2n"));
        printer_.currentLine += 1;
    }
}

void JournalRun::print(EntryLineReader& reader, const QHash<qint64, QString>& names, reporting::ListingOutcome& outcome)
{
    // peek() gives null at the end. Each pass consumes at least one line, by advance() in summary
    // mode or inside item().
    while (const EntryLine* line = reader.peek()) {
        pageCheck();
        // A date change closes the previous day first. On the first line closeDay prints nothing,
        // because day_ and types_ are still empty.
        if (line->date != lastDate_) {
            closeDay();
            report(formatDate(line->date));
            // The DATA: line goes one line down, and the current line is moved past it, so
            // item()'s own advance leaves a blank line before the first item.
            if (!p_.summary) {
                pageCheck();
                printer_.currentLine += 1;
                write(printer_.currentLine, 1, QStringLiteral("DATA:") + formatDate(line->date));
                printer_.currentLine += 1;
            }
            // The sums are reset only after closeDay, which still needs the old day's sums and
            // lastDate_.
            day_ = {};
            types_.clear();
            lastDate_ = line->date;
        }
        if (p_.summary) {
            addToSums(*line);
            reader.advance();
        } else {
            item(reader, names);
        }
        // Counts one per item in detail mode, where an item may merge several entry lines, and one
        // per entry line in summary mode.
        ++outcome.lines;
    }
    // The last day is closed after the loop, and the grand total is printed only when something
    // was summed.
    closeDay();
    if (grand_.anyNonZero())
        sumsLine(QStringLiteral("TOTAL GERAL DE ") + formatDate(from_) + QStringLiteral(" A ") + formatDate(to_),
                 grand_, QStringLiteral("%12.2n"));
    report(QStringLiteral("imprimindo..."));
    printer_.pageEmit();
    outcome.pages = pages_;
}

void JournalRun::item(EntryLineReader& reader, const QHash<qint64, QString>& names)
{
    // The line is copied because the reader is advanced below and the loop replaces it with later
    // lines.
    EntryLine line = *reader.peek();
    placeLine();
    // Batch and type are joined by a hyphen, so batch 15 of type 2 prints "15-2".
    write(printer_.currentLine, 1, QString::number(line.batch) + QLatin1Char('-') + QString::number(line.type));
    // "%-32s" and "%-60s" on a line of blanks: the texts alone.
    write(printer_.currentLine, 12, names.value(line.account));
    write(printer_.currentLine, historyColumn, line.history);
    reader.advance();

    // A line without amount carries only history: the lines of its account
    // and date after it without amount print theirs on lines of their own,
    // and the next with an amount prints its history on one more line and
    // gives the amount. No such line: the history stands alone.
    while (line.amount.isZero()) {
        const EntryLine* next = reader.peek();
        // The run of history lines ends at the first line of another account or date, and the item
        // then stays without an amount.
        if (next == nullptr || next->account != line.account || next->date != line.date)
            return;
        pageCheck();
        printer_.currentLine += 1;
        write(printer_.currentLine, historyColumn, next->history);
        // The line that has an amount leaves the loop as line, so its amount is taken below.
        line = *next;
        reader.advance();
    }

    // The lines of the same account, date and document are taken with it,
    // each summed on its own side.
    SideSums taken;
    // Which sides occur among the taken lines decides whether the amount prints net or as a single
    // side.
    bool debit = false;
    bool credit = false;
    const auto take = [&](const EntryLine& row) {
        taken.add(row.credit, row.amount);
        (row.credit ? credit : debit) = true;
        addToSums(row);
    };
    take(line);
    // Follows the side of the last line taken, which picks the cheque or batch wording of the
    // document history.
    bool lastCredit = line.credit;
    // Only lines with a document are merged; a line without one keeps its own history and amount.
    if (line.hasDocument()) {
        while (const EntryLine* next = reader.peek()) {
            if (next->cheque != line.cheque || next->account != line.account || next->date != line.date)
                break;
            take(*next);
            lastCredit = next->credit;
            reader.advance();
        }
        // Blanks the history already printed, so the shorter document text leaves none of it
        // behind.
        write(printer_.currentLine, historyColumn, QString(60, QLatin1Char(' ')));
        write(printer_.currentLine, historyColumn,
              (lastCredit ? QStringLiteral("Movimento nessa data ch num. ")
                          : QStringLiteral("Movimento nessa data lote num. ")) +
                  line.cheque);
    }
    // The amount stays on the line of its item, also when that line is the
    // last one of the page.
    if (debit && credit) {
        // With both sides present, the net balance goes in the credit column when negative and in
        // the debit column otherwise.
        const Money net = taken.balance();
        write(printer_.currentLine, net.isNegative() ? creditColumn : debitColumn, amount17(net.abs()));
    } else {
        // With one side only, that side's total goes in its own column.
        write(printer_.currentLine, credit ? creditColumn : debitColumn, amount17(credit ? taken.credit : taken.debit));
    }
}

}  // namespace

// The two listed variants get DateEntry; every other value gets DateChequeEntryAccount.
JournalOrder defaultJournalOrder(int branchVariant)
{
    return branchVariant == 78 || branchVariant == 260 ? JournalOrder::DateEntry : JournalOrder::DateChequeEntryAccount;
}

JournalBook::JournalBook(reporting::ReportPrinter& printer) : printer_(printer) {}

reporting::ListingOutcome JournalBook::run(const JournalBookParameters& parameters)
{
    reporting::ListingOutcome outcome;
    // The title is checked before the dates are converted, so an empty title is reported even when
    // the dates are also wrong.
    if (parameters.title.isEmpty())
        throw AppError(emptyJournalTitleText);
    const QDate from = typedDate(parameters.fromDate);
    const QDate to = typedDate(parameters.toDate);
    // A blank or all-space report date falls back to the date of the printer's clock.
    const QDate reportDate =
        parameters.reportDate.trimmed().isEmpty() ? printer_.now().date() : typedDate(parameters.reportDate);
    // Declining returns an outcome with printed still false, before any query runs.
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    session::SessionContext& session = printer_.session();
    // Only the end date is in the condition, and from goes to the reader separately. A null batch
    // or account counts as 0, so with batchFrom 1 lines without a batch are left out, while
    // accountFrom 0 keeps lines without an account.
    QString condition = QStringLiteral(
        "{Loteictb i.Filial} = :Filial and {Loteictb i.Dt_Movim} <= :Fim and coalesce(i.Num_Lote, 0) >= :LoteIni and "
        "coalesce(i.Num_Lote, 0) <= :LoteFim and coalesce(i.Cod_Reduz, 0) >= :ContaIni "
        "and coalesce(i.Cod_Reduz, 0) <= :ContaFim");
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("Filial"), session.branchCode},       {QStringLiteral("Fim"), to},
        {QStringLiteral("LoteIni"), parameters.batchFrom},    {QStringLiteral("LoteFim"), parameters.batchTo},
        {QStringLiteral("ContaIni"), parameters.accountFrom}, {QStringLiteral("ContaFim"), parameters.accountTo},
    };
    // A type or business of 0 adds no condition, so every value passes.
    if (parameters.batchType != 0) {
        condition += QStringLiteral(" and coalesce(i.Tipo_Lote, 0) = :Tipo");
        binds.append({QStringLiteral("Tipo"), parameters.batchType});
    }
    if (parameters.business != 0) {
        condition += QStringLiteral(" and coalesce(i.CodNegocio, 0) = :Negocio");
        binds.append({QStringLiteral("Negocio"), parameters.business});
    }
    const QHash<qint64, QString> names = accountNames(*session.company, session.branchCode);
    EntryLineReader reader(*session.company, condition, std::move(binds), orderFields(parameters.order), from);

    // The report is started at 132 columns before the output is opened, and close() is reached
    // only when print() returns.
    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    JournalRun run(printer_, parameters, from, to, reportDate, progress_);
    run.print(reader, names, outcome);
    output.close();
    // An empty text tells the listener that the run is over.
    if (progress_)
        progress_(QString());
    return outcome;
}

}  // namespace books
