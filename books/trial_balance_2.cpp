/*
 * Prints trial balance model 2 on 136 columns by plugging a WorkRowsReport subclass into
 * runWorkTrialBalance. The shared run builds and prints the work rows, while this report supplies
 * the column titles, each row's layout and the closing lines. The report leaves zero balances
 * blank when the session's branch variant asks for it, and it can add each account's cost-centre
 * location, which is read once when the report is built. When SPED preparation is chosen, the rows
 * are keyed by code, and after printing the work table of a same-month period is copied for SPED.
 */
#include "books/trial_balance_2.h"

#include "books/trial_balance_sped.h"
#include "books/trial_balance_work_print.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QHash>

namespace books {

namespace {

// This width goes both to the printer and to the report base, which puts the header's right-hand
// fields at width minus 17, here column 119.
constexpr int pageWidth = 136;
// The branch variant that leaves zero balances blank.
constexpr int blankZeroVariant = 10;

// The location of each account's cost centre.
QHash<qint64, QString> accountLocations(db::Database& database, int branch)
{
    // Joins each account of the branch to its cost centre in the same branch. An account whose
    // cost centre has no Centcust row gets no entry, so writeRow prints an empty string for it
    // through QHash::value.
    db::Query q(database, QStringLiteral("Select c.Cod_Reduz, cc.Cod_Local from Contas c, Centcust cc "
                                         "where c.Filial = :Filial and cc.Filial = c.Filial and "
                                         "cc.Cod_CCusto = c.Cod_CCusto"));
    q.bind(QStringLiteral("Filial"), branch);
    QHash<qint64, QString> locations;
    for (q.open(); !q.eof(); q.next())
        locations.insert(q.asInteger(QStringLiteral("Cod_Reduz")), q.asString(QStringLiteral("Cod_Local")));
    return locations;
}

// Column layout: the code at 1, the name at 24, the previous balance at 66 with its mark at 81,
// debits at 84, credits at 100, the current balance at 117 with its mark at 132, and the location
// at 134.
class TrialBalance2Report : public WorkRowsReport {
public:
    // The period result from the build phase is kept as a copy for the closing lines. The
    // locations are queried only when the location column is requested.
    TrialBalance2Report(reporting::ReportPrinter& printer, const TrialBalance2Parameters& p, const DebitCredit& result)
        : WorkRowsReport(printer, p, pageWidth), p2_(p), result_(result),
          blankZeros_(printer.session().branchVariant == blankZeroVariant)
    {
        if (p.location)
            locations_ = accountLocations(*printer.session().company, printer.session().branchCode);
    }

private:
    bool newPageAtFirstLevel() const override { return p2_.newPagePerLevel1; }
    // With summaryOnly, print skips account rows, so only level groups appear, but the account
    // figures still reach the grand totals.
    bool summaryOnly() const override { return p2_.summaryOnly; }

    void writeColumnTitles() override
    {
        printer_.pageWrite(5, 1, QStringLiteral("CLASSIFICACAO"));
        printer_.pageWrite(5, 24, QStringLiteral("DESCRICAO DA CONTA"));
        printer_.pageWrite(5, 68, QStringLiteral("SALDO ANTERIOR"));
        printer_.pageWrite(5, 92, QStringLiteral("DEBITO"));
        printer_.pageWrite(5, 107, QStringLiteral("CREDITO"));
        printer_.pageWrite(5, 122, QStringLiteral("SALDO ATUAL"));
        if (p2_.location)
            printer_.pageWrite(5, 134, QStringLiteral("LOC"));
    }

    void writeRow(int line, const db::Table& row, const WorkRowFigures& figures) override
    {
        writeCodeColumn(line, row);
        printer_.pageWrite(line, 24, row.asString(QStringLiteral("Nome")));
        // Without the previous balance this column stays blank, and the same flag is passed to
        // current() for the current balance.
        if (p_.previousBalance)
            writeShownBalance(line, 66, 81, MarkedBalance::of(figures.before.debits, figures.before.credits));
        writeAmount(line, 84, figures.moved.debits);
        writeAmount(line, 100, figures.moved.credits);
        writeShownBalance(line, 117, 132, figures.current(p_.previousBalance));
        if (p2_.location)
            printer_.pageWrite(line, 134, locations_.value(row.asInteger(QStringLiteral("Cod_Reduz"))));
    }

    // In the blank-zero variant a zero balance writes neither the amount nor the mark. For
    // example, debits of 500.00 and credits of 500.00 give amount 0 with a blank mark, and nothing
    // is printed.
    void writeShownBalance(int line, int column, int markColumn, const MarkedBalance& balance)
    {
        if (blankZeros_ && balance.amount.isZero())
            return;
        writeBalance(line, column, markColumn, balance);
    }

    // Each placeLine(2) moves down two lines and first starts a new page if that passes the last
    // line. The totals use writeBalance directly, so the blank-zero variant does not affect them,
    // and the previous-balance total is printed whatever the previous-balance flag is.
    void writeClosingLines() override
    {
        placeLine(2);
        int line = printer_.currentLine;
        printer_.pageWrite(line, 24, QStringLiteral("RESULTADO DO EXERCICIO"));
        writeAmount(line, 84, result_.debits);
        writeAmount(line, 100, result_.credits);
        placeLine(2);
        line = printer_.currentLine;
        printer_.pageWrite(line, 24, QStringLiteral("TOTAL GERAL"));
        writeBalance(line, 66, 81, MarkedBalance::of(grand_.before.debits, grand_.before.credits));
        writeAmount(line, 84, grand_.moved.debits);
        writeAmount(line, 100, grand_.moved.credits);
        writeBalance(line, 117, 132, MarkedBalance::of(grand_.current.debits, grand_.current.credits));
    }

    const TrialBalance2Parameters& p2_;
    const DebitCredit result_;
    const bool blankZeros_;
    QHash<qint64, QString> locations_;
};

}  // namespace

TrialBalance2::TrialBalance2(reporting::ReportPrinter& printer, Ui& ui) : printer_(printer), ui_(ui) {}

// Rows are keyed by code when preparing for SPED and by name otherwise. The factory captures the
// parameters by reference and is called only inside runWorkTrialBalance. afterPrint copies the
// work table only when the first and last months share a month number.
reporting::ListingOutcome TrialBalance2::run(const TrialBalance2Parameters& parameters)
{
    WorkTrialBalanceRun run;
    run.width = pageWidth;
    run.key = parameters.prepareSped ? WorkRowKey::Code : WorkRowKey::Name;
    run.report = [&](const DebitCredit& result) {
        return std::make_unique<TrialBalance2Report>(printer_, parameters, result);
    };
    if (parameters.prepareSped)
        run.afterPrint = [this](db::Table& workTable, const TrialBalancePeriod& period) {
            if (spedPreparable(period))
                prepareForSped(*printer_.session().company, ui_, workTable, period);
        };
    return runWorkTrialBalance(printer_, ui_, parameters, run);
}

}  // namespace books
