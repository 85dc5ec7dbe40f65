/*
 * Prints the general ledger, one account after another from LedgerAccountScan. For each account it
 * reads the entry lines of the month range, ordered by date, batch type and document. It starts
 * the running balance from the brought-forward totals and prints one line per row or per document
 * group, optionally with daily, monthly and month-movement lines. Page numbering starts at
 * firstPage. Pages numbered below printFromPage are laid out with their writes suppressed, so
 * later page breaks fall where they would anyway, and are then dropped. A title starting with
 * "CAIXA" switches the headings to inflow and outflow and drops the balance mark.
 */
#include "books/general_ledger.h"

#include "balances/ledger_inquiry.h"
#include "balances/ledger_reads.h"
#include "books/book_text.h"
#include "books/entry_line_reader.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/month_names.h"
#include "common/text_format.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <algorithm>

namespace books {

namespace {

constexpr int pageWidth = 132;
constexpr int bottomMargin = 4;
constexpr int rightColumn = 115;
constexpr int debitColumn = 77;
constexpr int creditColumn = 96;
constexpr int balanceColumn = 115;
constexpr int markColumn = 132;
constexpr int historyColumn = 16;
const QString documentText = QStringLiteral("Movimento nessa data documento num. ");

// The rows of one print line: a row and the rows of its date and document
// taken with it, each summed on its own side.
struct TakenRows {
    SideSums sums;
    bool debit = false;
    bool credit = false;
};

class LedgerRun {
public:
    LedgerRun(reporting::ReportPrinter& printer, const GeneralLedgerParameters& parameters, QString title,
              const QString& fromMonth, const QString& toMonth)
        : printer_(printer), p_(parameters), title_(std::move(title)),
          cashForm_(title_.left(5) == QLatin1String("CAIXA")), fromMonth_(fromMonth), toMonth_(toMonth),
          lastLine_(printer.settings().linesPerPage - bottomMargin), firstPage_(std::max(1, parameters.firstPage)),
          printFrom_(std::max(1, parameters.printFromPage))
    {
    }

    void account(const LedgerAccount& account, reporting::ListingOutcome& outcome);
    void finish(reporting::ListingOutcome& outcome);

private:
    // On a dropped page, writes are ignored but currentLine still moves, which keeps the page
    // breaks the same as in a full print.
    void put(int line, int column, const QString& text)
    {
        if (writable_)
            printer_.pageWrite(line, column, text);
    }
    void putBalance(int line, int column, Money balance)
    {
        put(line, column, amount17(balance.abs()));
        if (!cashForm_)
            put(line, markColumn, balanceMark(balance));
    }
    void header();
    // A line that overflows starts a new page and then moves one past the header's starting line,
    // which is 7 or, when a carried balance is printed, 8.
    void advanceWithCheck()
    {
        printer_.currentLine += 1;
        if (printer_.currentLine > lastLine_) {
            header();
            printer_.currentLine += 1;
        }
    }
    void accountLine(const LedgerAccount& account, bool first);
    void itemLine(EntryLineReader& reader);
    TakenRows takeRows(EntryLineReader& reader);
    void dailyLine(bool accountEnd);
    void monthlyLine(bool accountEnd);
    void monthMovement();
    Money value(const EntryLine& line) const { return p_.dollar ? line.dollar : line.amount; }
    void addToSums(bool credit, Money amount)
    {
        running_.add(credit, amount);
        daily_.add(credit, amount);
        monthly_.add(credit, amount);
        movement_.add(credit, amount);
        pageSums_.add(credit, amount);
    }

    reporting::ReportPrinter& printer_;
    const GeneralLedgerParameters& p_;
    const QString title_;
    const bool cashForm_;
    const QString fromMonth_;
    const QString toMonth_;
    const int lastLine_;
    const int firstPage_;
    const int printFrom_;
    bool writable_ = false;
    int pages_ = 0;

    // The account being printed.
    SideSums before_;
    SideSums running_;
    SideSums daily_;
    SideSums monthly_;
    SideSums movement_;
    SideSums pageSums_;
    QDate lastDate_;
    int lastMonth_ = 0;
};

// The first page takes firstPage_. Example with firstPage 1 and printFrom 3: pages 1 and 2 only
// have their number raised and are never emitted, and from page 3 on, each new header first emits
// the page being composed.
void LedgerRun::header()
{
    if (printer_.pageNumber == 0)
        printer_.pageNumber = firstPage_;
    else if (printer_.pageNumber < printFrom_)
        printer_.pageNumber += 1;  // the page composed is dropped
    else
        printer_.pageEmit();
    printer_.pageClear();
    printer_.currentLine = 1;
    ++pages_;
    writable_ = printer_.pageNumber >= printFrom_;
    if (writable_) {
        reporting::writeListingHeaderTop(printer_,
                                         {title_, rightColumn, QStringLiteral("DATA.:"), QStringLiteral("FOLHA:")});
        printer_.pageWrite(5, 1, QStringLiteral("CLASSIFICACAO"));
        printer_.pageWrite(5, 22, QStringLiteral("CODIGO"));
        printer_.pageWrite(5, 30, QStringLiteral("NOME DA CONTA"));
        printer_.pageWrite(6, 1, QStringLiteral("DIA"));
        printer_.pageWrite(6, 6, QStringLiteral("LOTE"));
        printer_.pageWrite(6, historyColumn, QStringLiteral("HISTORICO"));
        if (cashForm_) {
            printer_.pageWrite(6, 87, QStringLiteral("ENTRADA"));
            printer_.pageWrite(6, 108, QStringLiteral("SAIDA"));
        } else {
            printer_.pageWrite(6, 88, QStringLiteral("DEBITO"));
            printer_.pageWrite(6, 106, QStringLiteral("CREDITO"));
        }
        printer_.pageWrite(6, 128, QStringLiteral("SALDO"));
        printer_.pageWrite(7, 1, reporting::listingRule(pageWidth));
    }
    printer_.currentLine = 7;
    if (pageSums_.anyAboveZero()) {
        printer_.currentLine = 8;
        if (printer_.pageNumber > std::max(firstPage_, printFrom_)) {
            put(8, 12, QStringLiteral("SALDO DA PAGINA ANTERIOR: "));
            putBalance(8, balanceColumn, pageSums_.balance());
        }
    }
}

void LedgerRun::accountLine(const LedgerAccount& account, bool first)
{
    advanceWithCheck();
    const int line = printer_.currentLine;
    QStringList levels;
    // Only the first five level boxes are printed, joined with dots.
    for (int box = 0; box < 5; ++box)
        levels << account.levels[box];
    put(line, 1, levels.join(QLatin1Char('.')));
    put(line, 23, zeroPadded(account.code, 6));
    put(line, 30, account.name);  // "%-40s" on a line of blanks
    if (first) {
        put(line, 97, QStringLiteral("SALDO ANTERIOR:"));
        putBalance(line, balanceColumn, before_.balance());
    }
}

// An account with no lines in the range prints nothing at all and reads no brought-forward
// balance.
void LedgerRun::account(const LedgerAccount& account, reporting::ListingOutcome& outcome)
{
    session::SessionContext& session = printer_.session();
    QString condition = QStringLiteral("{Loteictb i.Filial} = :Filial and {Loteictb i.Cod_Reduz} = :Conta and "
                                       "{Loteictb i.Dt_Movim} <= :Fim and "
                                       "i.Ano_Mes >= :MesIni and i.Ano_Mes <= :MesFim and "
                                       "coalesce(i.Num_Lote, 0) >= :LoteIni");
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("Filial"), session.branchCode},
        {QStringLiteral("Conta"), account.code},
        {QStringLiteral("Fim"), lastDayOfMonthKey(toMonth_)},
        {QStringLiteral("MesIni"), fromMonth_},
        {QStringLiteral("MesFim"), toMonth_},
        {QStringLiteral("LoteIni"), p_.batchFrom},
    };
    // A batchTo of 99999999 adds no upper batch bound.
    if (p_.batchTo != 99999999) {
        condition += QStringLiteral(" and coalesce(i.Num_Lote, 0) <= :LoteFim");
        binds.append({QStringLiteral("LoteFim"), p_.batchTo});
    }
    if (p_.batchType != 0) {
        condition += QStringLiteral(" and coalesce(i.Tipo_Lote, 0) = :Tipo");
        binds.append({QStringLiteral("Tipo"), p_.batchType});
    }
    if (p_.business != 0) {
        condition += QStringLiteral(" and coalesce(i.CodNegocio, 0) = :Negocio");
        binds.append({QStringLiteral("Negocio"), p_.business});
    }
    EntryLineReader reader(*session.company, condition, std::move(binds),
                           {EntryOrderField::Date, EntryOrderField::Type, EntryOrderField::Cheque},
                           firstDayOfMonthKey(fromMonth_), p_.dollar);
    if (reader.peek() == nullptr)
        return;

    balances::LedgerRequest request;
    request.branch = session.branchCode;
    request.account = account.code;
    request.business = p_.business;
    request.dollar = p_.dollar;
    const balances::ledger::Totals slcon =
        balances::ledger::broughtForward(*session.company, request, previousMonth(fromMonth_));
    before_ = {slcon.debit, slcon.credit};
    running_ = before_;
    pageSums_ = before_;
    daily_ = monthly_ = movement_ = {};
    lastDate_ = {};
    lastMonth_ = 0;

    bool first = true;
    while (const EntryLine* row = reader.peek()) {
        // When the date changes, the previous day's total prints only if it had a positive side. A
        // change of month also prints the month lines and restarts the page carry.
        if (p_.dailyTotals) {
            if (row->date != lastDate_) {
                if (daily_.anyAboveZero())
                    dailyLine(false);
                lastDate_ = row->date;
                daily_ = {};
            }
            // Year times 100 plus month, the same form as the month key used for comparison.
            const int month = row->date.year() * 100 + row->date.month();  // Ano_Mes
            if (month != lastMonth_) {
                if (monthly_.anyAboveZero()) {
                    monthlyLine(false);
                    monthMovement();
                    pageSums_ = {};
                }
                lastMonth_ = month;
                monthly_ = {};
            }
        }
        if (printer_.currentLine > lastLine_)
            header();
        if (first || printer_.currentLine == 7)
            accountLine(account, first);
        first = false;
        itemLine(reader);
        ++outcome.lines;
    }

    // The end-of-account totals use their labels without the colon.
    if (p_.dailyTotals) {
        if (daily_.anyAboveZero())
            dailyLine(true);
        if (monthly_.anyAboveZero()) {
            monthlyLine(true);
            monthMovement();
            monthly_ = {};
        }
    }
    // With daily totals on, monthMovement has already cleared movement_. With them off, this
    // prints one movement line covering the account's whole range.
    if (movement_.anyAboveZero()) {
        monthMovement();
        pageSums_ = {};
    }
}

// In summary mode nothing is printed here, but takeRows still runs so every sum stays right.
void LedgerRun::itemLine(EntryLineReader& reader)
{
    const EntryLine* row = reader.peek();
    if (!p_.summaryOnly) {
        printer_.currentLine += 1;
        const int line = printer_.currentLine;
        put(line, 1, formatDayMonth(row->date));
        put(line, 7, zeroPadded(row->batch, 6) + QLatin1Char('-') + zeroPadded(row->type, 1));
        put(line, historyColumn, row->hasDocument() ? documentText + row->cheque : row->history);
        // A row without amount carries only history: the rows after it
        // without amount print theirs on lines of their own, and the next
        // row with an amount prints its history on one more line and gives
        // the amount. No such row: the history stands alone.
        while (row->amount.isZero()) {
            reader.advance();
            row = reader.peek();
            if (row == nullptr)
                return;
            advanceWithCheck();
            put(printer_.currentLine, historyColumn, row->history);
        }
    }

    const TakenRows taken = takeRows(reader);
    if (p_.summaryOnly)
        return;
    const int line = printer_.currentLine;
    // A document group with both sides prints its net in the column of its sign: debit 100 and
    // credit 30 print 70 under debit.
    if (taken.debit && taken.credit) {
        const Money net = taken.sums.balance();
        put(line, net.isNegative() ? creditColumn : debitColumn, amount17(net.abs()));
    } else {
        put(line, taken.credit ? creditColumn : debitColumn,
            amount17(taken.credit ? taken.sums.credit : taken.sums.debit));
    }
    putBalance(line, balanceColumn, running_.balance());
}

TakenRows LedgerRun::takeRows(EntryLineReader& reader)
{
    // The row is copied because advance can trigger a new page fetch, which clears the page the
    // pointer refers to.
    const EntryLine first = *reader.peek();
    TakenRows taken;
    const auto take = [&](const EntryLine& row) {
        taken.sums.add(row.credit, value(row));
        (row.credit ? taken.credit : taken.debit) = true;
        addToSums(row.credit, value(row));
    };
    take(first);
    reader.advance();
    // Only rows with a document are grouped: the consecutive rows that share its date and document
    // number go onto one print line.
    if (!first.hasDocument())
        return taken;
    while (const EntryLine* next = reader.peek()) {
        if (next->date != first.date || next->cheque != first.cheque)
            break;
        take(*next);
        reader.advance();
    }
    return taken;
}

void LedgerRun::dailyLine(bool accountEnd)
{
    printer_.currentLine += 1;
    const int line = printer_.currentLine;
    // In summary mode no item lines show the day, so the daily line prints it instead.
    if (p_.summaryOnly)
        put(line, 1, formatDayMonth(lastDate_));
    put(line, historyColumn, accountEnd ? QStringLiteral("SALDO DIARIO") : QStringLiteral("SALDO DIARIO:"));
    put(line, debitColumn, amount17(daily_.debit));
    put(line, creditColumn, amount17(daily_.credit));
    putBalance(line, balanceColumn, running_.balance());
}

void LedgerRun::monthlyLine(bool accountEnd)
{
    printer_.currentLine += 1;
    const int line = printer_.currentLine;
    put(line, historyColumn, accountEnd ? QStringLiteral("SALDO MENSAL") : QStringLiteral("SALDO MENSAL:"));
    put(line, debitColumn, amount17(monthly_.debit));
    put(line, creditColumn, amount17(monthly_.credit));
    // Unlike the daily line, this shows the month's own balance, not the running balance.
    putBalance(line, balanceColumn, monthly_.balance());
}

void LedgerRun::monthMovement()
{
    // Leaves a blank line before the movement line. If that goes past the last line, a new page
    // starts and the line moves one below the header.
    printer_.currentLine += 2;
    if (printer_.currentLine > lastLine_) {
        header();
        printer_.currentLine += 1;
    }
    const int line = printer_.currentLine;
    put(line, 1, QStringLiteral("MOVIMENTO DO MES:"));
    put(line, 19, amount17(movement_.debit));
    put(line, 37, cashForm_ ? QStringLiteral("ENTRADAS") : QStringLiteral("A DEBITO"));
    put(line, 51, amount17(movement_.credit));
    put(line, cashForm_ ? 71 : 69, cashForm_ ? QStringLiteral("SAIDAS") : QStringLiteral("A CREDITO"));
    put(line, 86, QStringLiteral("DIFERENCA"));
    const Money difference = movement_.balance();
    put(line, 96, amount17(difference.abs()));
    // The A DEBITO or A CREDITO mark appears only outside the cash form and only for a nonzero
    // difference, with debit for a positive one.
    if (!cashForm_ && !difference.isZero())
        put(line, 114, difference.isPositive() ? QStringLiteral("A DEBITO") : QStringLiteral("A CREDITO"));
    printer_.currentLine += 1;
    put(printer_.currentLine, 1, reporting::listingRule(pageWidth));
    movement_ = {};
}

// Called once after every account. Its last page is emitted only if it was a writable page.
void LedgerRun::finish(reporting::ListingOutcome& outcome)
{
    outcome.pages = pages_;
    // A last page below "Imprimir apartir da pág." is dropped like the others.
    if (printer_.pageNumber >= printFrom_)
        printer_.pageEmit();
}

}  // namespace

// The same start and end month gives the month's name and year, while different months give the
// typed range. A dollar print appends " EM DOLAR".
QString ledgerPrintedTitle(const GeneralLedgerParameters& parameters)
{
    const QString from = typedMonth(parameters.fromMonth);
    const QString to = typedMonth(parameters.toMonth);
    QString title = parameters.title;
    if (from != to)
        title += QStringLiteral(" DE: ") + typedFromMonthKey(from) + QStringLiteral(" A ") + typedFromMonthKey(to);
    else
        title += QLatin1Char(' ') + monthName(monthOfMonthKey(from), 9) + QLatin1Char('/') +
                 QString::number(yearOfMonthKey(from));
    if (parameters.dollar)
        title += QStringLiteral(" EM DOLAR");
    return title;
}

GeneralLedger::GeneralLedger(reporting::ReportPrinter& printer) : printer_(printer) {}

// The title check and both month parses come before the print dialog, so bad input throws before
// the user is asked to confirm.
reporting::ListingOutcome GeneralLedger::run(const GeneralLedgerParameters& parameters)
{
    reporting::ListingOutcome outcome;
    if (parameters.title.isEmpty())
        throw AppError(emptyLedgerTitleText);
    const QString title = ledgerPrintedTitle(parameters);
    const QString fromMonth = typedMonth(parameters.fromMonth);
    const QString toMonth = typedMonth(parameters.toMonth);
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    session::SessionContext& session = printer_.session();
    LedgerAccountScan accounts(*session.company, session.branchCode, parameters.accounts);
    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    LedgerRun run(printer_, parameters, title, fromMonth, toMonth);
    // progress_ is called with each account's code before that account is printed, when a callback
    // has been set.
    while (const std::optional<LedgerAccount> account = accounts.next()) {
        if (progress_)
            progress_(account->code);
        run.account(*account, outcome);
    }
    run.finish(outcome);
    output.close();
    return outcome;
}

}  // namespace books
