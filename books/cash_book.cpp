/*
 * Prints the cash book. run parses the two dates, asks for the print type and confirmation, and
 * builds a query on the branch's entry lines up to the end date, optionally filtered by account
 * and business, with the start date as the reader's lower bound. CashBookRun then walks the lines
 * by date and account. It lays out each page, attaches history-only lines to the next line that
 * has an amount, and keeps the inflow and outflow running from the opening balance. It finishes
 * with a totals line or a no-movement notice.
 */
#include "books/cash_book.h"

#include "books/book_text.h"
#include "books/entry_line_reader.h"
#include "common/dates.h"
#include "common/text_format.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

namespace books {

namespace {

constexpr int pageWidth = 130;
constexpr int bottomMargin = 6;
constexpr int rightColumn = 114;
constexpr int historyColumn = 11;
constexpr int inflowColumn = 73;
constexpr int outflowColumn = 92;
constexpr int balanceColumn = 111;
constexpr int sideColumn = 129;

class CashBookRun {
public:
    // lastLine_ keeps 6 lines free at the bottom of the page. inflow_ starts at the opening
    // balance, so both the running balance and the final inflow total include it.
    CashBookRun(reporting::ReportPrinter& printer, const CashBookParameters& parameters, QDate from, QDate to)
        : printer_(printer), p_(parameters), from_(from), to_(to),
          lastLine_(printer.settings().linesPerPage - bottomMargin), inflow_(parameters.openingBalance)
    {
    }

    void print(EntryLineReader& reader, reporting::ListingOutcome& outcome);

private:
    void header();
    // After a header, currentLine is 7, which is the line the caller writes next, so the first
    // body line of a new page sits right under the rule.
    void nextLine()
    {
        printer_.currentLine += 1;
        if (printer_.currentLine > lastLine_)
            header();
    }
    void write(int column, const QString& text) { printer_.pageWrite(printer_.currentLine, column, text); }
    void writeBalance()
    {
        const Money balance = inflow_ - outflow_;
        write(balanceColumn, amount17(balance.abs()));
        write(sideColumn, balanceMark(balance));
    }

    reporting::ReportPrinter& printer_;
    const CashBookParameters& p_;
    const QDate from_;
    const QDate to_;
    const int lastLine_;
    int pages_ = 0;
    Money inflow_;
    Money outflow_;
};

void CashBookRun::header()
{
    // Passes whether no page has been started yet (pageNumber still 0) together with the typed
    // first page number; pages_ counts the pages begun in this run.
    reporting::startNumberedListingPage(printer_, printer_.pageNumber == 0, p_.firstPage);
    ++pages_;
    reporting::writeListingHeaderTop(
        printer_, {QStringLiteral("LIVRO CAIXA DE ") + formatDate(from_) + QStringLiteral(" A ") + formatDate(to_),
                   rightColumn, QStringLiteral("DATA.: "), QStringLiteral("FOLHA:")});
    printer_.pageWrite(5, 1, QStringLiteral("DATA"));
    printer_.pageWrite(5, historyColumn, QStringLiteral("HISTORICO"));
    printer_.pageWrite(5, 85, QStringLiteral("ENTRADA"));
    printer_.pageWrite(5, 102, QStringLiteral("SAIDA"));
    printer_.pageWrite(5, 123, QStringLiteral("SALDO"));
    printer_.pageWrite(6, 1, reporting::listingRule(pageWidth));
    printer_.currentLine = 7;
}

// The opening balance line is written only before the first entry line, and only when the opening
// balance is not zero. With no lines at all it never prints, yet the totals line still shows the
// opening balance, because inflow_ starts with it.
void CashBookRun::print(EntryLineReader& reader, reporting::ListingOutcome& outcome)
{
    bool first = true;
    while (const EntryLine* peeked = reader.peek()) {
        EntryLine line = *peeked;
        reader.advance();
        ++outcome.lines;
        nextLine();
        if (first && !p_.openingBalance.isZero()) {
            write(1, formatDateShortYear(from_));
            write(historyColumn, QStringLiteral("SALDO ANTERIOR"));
            write(balanceColumn, amount17(p_.openingBalance));
            nextLine();
        }
        first = false;
        write(1, formatDateShortYear(line.date));
        write(historyColumn, line.history);
        // A line without amount carries history only: the next ones without
        // amount replace its text on the same print line; the first with an
        // amount prints its history on the next line and gives the amount.
        // No such line: nothing more for this group.
        bool valued = !line.amount.isZero();
        // Example: lines A and B without amount, then C with 100. A's history goes on line n. B
        // writes over the history column of the same line, padded to 60 columns so that a shorter
        // text also blanks the rest of A's. C moves to line n+1, writes its history there and
        // takes the amount and the balance.
        while (!valued) {
            const EntryLine* next = reader.peek();
            if (next == nullptr)
                break;
            line = *next;
            reader.advance();
            ++outcome.lines;
            valued = !line.amount.isZero();
            if (valued)
                nextLine();
            write(historyColumn, textFormat(QStringLiteral("%-60s"), {line.history}));
        }
        // Lines without amount at the very end leave nothing to post, and the reader is already
        // exhausted, so the outer loop ends.
        if (!valued)
            break;
        if (line.credit) {
            write(outflowColumn, amount17(line.amount));
            outflow_ += line.amount;
        } else {
            write(inflowColumn, amount17(line.amount));
            inflow_ += line.amount;
        }
        writeBalance();
    }
    // The totals go one line below the last entry. A run with no lines but a nonzero opening
    // balance still gets the TOTAL line, because inflow_ is not zero.
    nextLine();
    if (!inflow_.isZero() || !outflow_.isZero()) {
        write(historyColumn, QStringLiteral("TOTAL:"));
        write(inflowColumn, amount17(inflow_));
        write(outflowColumn, amount17(outflow_));
        writeBalance();
    } else {
        write(historyColumn, QStringLiteral("*** SEM MOVIMENTO ***"));
    }
    // Emits the page still being composed; outcome.pages is the number of headers written.
    printer_.pageEmit();
    outcome.pages = pages_;
}

}  // namespace

CashBook::CashBook(reporting::ReportPrinter& printer) : printer_(printer) {}

// Both dates are parsed before the print dialog, so a badly typed date throws before the user is
// asked anything.
reporting::ListingOutcome CashBook::run(const CashBookParameters& parameters)
{
    reporting::ListingOutcome outcome;
    const QDate from = typedDate(parameters.fromDate);
    const QDate to = typedDate(parameters.toDate);
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    session::SessionContext& session = printer_.session();
    // The condition has only an upper date bound. The lower bound is the start date handed to the
    // reader, as its constructor expects.
    QString condition = QStringLiteral("{Loteictb i.Filial} = :Filial and {Loteictb i.Dt_Movim} <= :Fim");
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("Filial"), session.branchCode},
        {QStringLiteral("Fim"), to},
    };
    // An account or business of 0 adds no filter, so every account or business is included.
    if (parameters.account != 0) {
        condition += QStringLiteral(" and coalesce(i.Cod_Reduz, 0) = :Conta");
        binds.append({QStringLiteral("Conta"), parameters.account});
    }
    if (parameters.business != 0) {
        condition += QStringLiteral(" and coalesce(i.CodNegocio, 0) = :Negocio");
        binds.append({QStringLiteral("Negocio"), parameters.business});
    }
    EntryLineReader reader(*session.company, condition, std::move(binds),
                           {EntryOrderField::Date, EntryOrderField::Account}, from);

    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    CashBookRun run(printer_, parameters, from, to);
    run.print(reader, outcome);
    output.close();
    return outcome;
}

}  // namespace books
