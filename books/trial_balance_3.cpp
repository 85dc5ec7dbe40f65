/*
 * Prints trial balance model 3 on 132 columns through the shared work-row run and adds a
 * to-be-depreciated column for fixed-asset accounts. The report computes those amounts once, when
 * it is built, from the balances of the month of the printer's current date rather than the typed
 * period. Each printed row is then looked up by reduced code, and the amounts written are summed
 * into the closing total. The period result handed to the factory is not used.
 */
#include "books/trial_balance_3.h"

#include "books/trial_balance_work_print.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QHash>

namespace books {

namespace {

constexpr int pageWidth = 132;

// The balance still to be depreciated of each fixed-asset account.
QHash<qint64, Money> toDepreciate(db::Database& database, const FiguresFilter& filter, const QString& month)
{
    // Balances are read once for every account of the month. balanceOf takes the absolute value of
    // debits less credits, and a code without a row gives zero. Example: an asset with debits of
    // 10,000 gives 10,000, and its ContraP with credits of 3,000 gives 3,000, so the amount is
    // 7,000. The amount is negative when ContraP's figure is the larger one.
    const QHash<qint64, DebitCredit> balances = balanceTotals(database, filter, month);
    const auto balanceOf = [&balances](qint64 code) {
        const DebitCredit b = balances.value(code);
        return (b.debits - b.credits).abs();
    };
    // Only accounts with a useful life above 0 get an entry. An account whose ContraP has no
    // balance row is reduced by zero.
    db::Query q(database, QStringLiteral("Select Cod_Reduz, ContraP from Contas where Filial = :Filial and "
                                         "VidaUtil > 0"));
    q.bind(QStringLiteral("Filial"), filter.branch);
    QHash<qint64, Money> amounts;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 code = q.asInteger(QStringLiteral("Cod_Reduz"));
        amounts.insert(code, balanceOf(code) - balanceOf(q.asInteger(QStringLiteral("ContraP"))));
    }
    return amounts;
}

class TrialBalance3Report : public WorkRowsReport {
public:
    TrialBalance3Report(reporting::ReportPrinter& printer, const WorkTrialBalanceParameters& p)
        : WorkRowsReport(printer, p, pageWidth)
    {
        session::SessionContext& session = printer.session();
        // The filter pairs the session's branch with the run's business and dollar mode, so these
        // amounts follow the same business and currency as the rest of the report.
        amounts_ = toDepreciate(*session.company, {session.branchCode, p.business, p.dollar},
                                monthKeyOf(printer.now().date()));
    }

private:
    bool newPageAtFirstLevel() const override { return true; }

    void writeColumnTitles() override
    {
        printer_.pageWrite(5, 1, QStringLiteral("CLASSIFICACAO"));
        printer_.pageWrite(5, 24, QStringLiteral("DESCRICAO DA CONTA"));
        printer_.pageWrite(5, 66, QStringLiteral("SDO.DEPRECIAR"));
        printer_.pageWrite(5, 83, QStringLiteral("SALDO ANTERIOR"));
        printer_.pageWrite(5, 106, QStringLiteral("MOVIMENTO"));
        printer_.pageWrite(5, 122, QStringLiteral("SALDO ATUAL"));
    }

    void writeRow(int line, const db::Table& row, const WorkRowFigures& figures) override
    {
        writeCodeColumn(line, row);
        printer_.pageWrite(line, 24, row.asString(QStringLiteral("Nome")));
        // Rows without an entry, such as level groups and accounts without a useful life, leave
        // the column blank. Only rows actually written are summed, so rows that print skips for
        // zero figures, Balancete N or an empty name do not reach TOTAL GERAL.
        const auto amount = amounts_.constFind(row.asInteger(QStringLiteral("Cod_Reduz")));
        if (amount != amounts_.cend()) {
            writeAmount(line, 65, *amount);
            toDepreciateSum_ += *amount;
        }
        writeBalance(line, 81, 96, MarkedBalance::of(figures.before.debits, figures.before.credits));
        // Unlike model 2, the movement is printed as one net marked balance rather than separate
        // debit and credit columns.
        writeBalance(line, 99, 114, MarkedBalance::of(figures.moved.debits, figures.moved.credits));
        writeBalance(line, 117, 132, figures.current(p_.previousBalance));
    }

    // Only TOTAL GERAL is printed, two lines down; this model prints no period result.
    void writeClosingLines() override
    {
        placeLine(2);
        const int line = printer_.currentLine;
        printer_.pageWrite(line, 24, QStringLiteral("TOTAL GERAL"));
        writeAmount(line, 65, toDepreciateSum_);
        writeBalance(line, 81, 96, MarkedBalance::of(grand_.before.debits, grand_.before.credits));
        writeBalance(line, 99, 114, MarkedBalance::of(grand_.moved.debits, grand_.moved.credits));
        writeBalance(line, 117, 132, MarkedBalance::of(grand_.current.debits, grand_.current.credits));
    }

    QHash<qint64, Money> amounts_;
    Money toDepreciateSum_;
};

}  // namespace

TrialBalance3::TrialBalance3(reporting::ReportPrinter& printer, Ui& ui) : printer_(printer), ui_(ui) {}

reporting::ListingOutcome TrialBalance3::run(const WorkTrialBalanceParameters& parameters)
{
    WorkTrialBalanceRun run;
    run.width = pageWidth;
    // The factory ignores the build phase's result, run.key keeps its default, and there is no
    // afterPrint.
    run.report = [&](const DebitCredit&) { return std::make_unique<TrialBalance3Report>(printer_, parameters); };
    return runWorkTrialBalance(printer_, ui_, parameters, run);
}

}  // namespace books
