// The set-based balance update against the row-by-row walk of the balance
// rules, kept here as the reference, on generated data.

#include "balances/balance_update.h"

#include "common/month.h"
#include "database/query.h"
#include "entries/batch_writer.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

using Key = std::tuple<QString, qint64, qint64>;  // month, account, business

// The four amounts of one balance row. The defaulted == lets whole rows be compared, and a default
// instance stands for all zeros.
struct Amounts {
    Money debit, credit, debitDollar, creditDollar;
    bool operator==(const Amounts&) const = default;
};

// One Loteictb row as read back. A side of 0 is a debit and any other value a credit, which is how
// the reference walk reads it.
struct Line {
    QString month;
    qint64 account;
    qint64 business;
    int side;
    double amount;
    double dollar;
};

struct BalanceFixture : testing_support::CompanySession {
    BalanceFixture()
    {
        // Seeds branch 1 and a chart of accounts 10, 20, 30 and 40. A line on any other nonzero
        // account lies outside the chart.
        testing_support::addRow(company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
        for (qint64 account : {10, 20, 30, 40})
            testing_support::addRow(company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", account}});
    }

    void addLine(const QString& month, qint64 account, qint64 business, int side, double amount, double dollar = 0)
    {
        // Every line goes into batch 1 of type 1 and is dated the first day of its month, so only
        // month, account, business, side and amounts vary between lines.
        testing_support::addRow(company.db(), "Loteictb",
                                {{"Filial", 1},
                                 {"Num_Lote", 1},
                                 {"Tipo_Lote", 1},
                                 {"Ano_Mes", month},
                                 {"Dt_Movim", firstDayOfMonthKey(month)},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", business},
                                 {"D_C", side},
                                 {"Vlr_Contab", amount},
                                 {"Vlr_Dolar", dollar}});
    }
    void addBalance(const QString& month, qint64 account, qint64 business, double debit, double credit)
    {
        // Dollar balances are always seeded as zero here.
        testing_support::addRow(company.db(), "Slcon",
                                {{"Filial", 1},
                                 {"Ano_Mes", month},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", business},
                                 {"Sld_DebVlr", debit},
                                 {"Sld_CreVlr", credit},
                                 {"Sld_DebDol", 0.0},
                                 {"Sld_CreDol", 0.0}});
    }

    // Reads branch 1's balance rows keyed by month, account and business. Each double is turned
    // into Money, and two rows with the same key would leave only the last one read.
    std::map<Key, Amounts> stored()
    {
        db::Query q(company.db(), "Select Ano_Mes, Cod_Reduz, CodNegocio, Sld_DebVlr, Sld_CreVlr, Sld_DebDol, "
                                  "Sld_CreDol from Slcon where Filial = 1");
        q.open();
        std::map<Key, Amounts> rows;
        for (; !q.eof(); q.next())
            rows[{q.asString("Ano_Mes"), q.asInteger("Cod_Reduz"), q.asInteger("CodNegocio")}] =
                Amounts{Money::fromDouble(q.asDouble("Sld_DebVlr")), Money::fromDouble(q.asDouble("Sld_CreVlr")),
                        Money::fromDouble(q.asDouble("Sld_DebDol")), Money::fromDouble(q.asDouble("Sld_CreDol"))};
        return rows;
    }
    QList<Line> lines()
    {
        // Ordering by Autoincremento returns lines in insertion order, so an index into the result
        // matches the order of the addLine calls.
        db::Query q(company.db(), "Select Ano_Mes, Cod_Reduz, CodNegocio, D_C, Vlr_Contab, Vlr_Dolar from Loteictb "
                                  "where Filial = 1 order by Autoincremento");
        q.open();
        QList<Line> result;
        for (; !q.eof(); q.next())
            result << Line{q.asString("Ano_Mes"),     q.asInteger("Cod_Reduz"),
                           q.asInteger("CodNegocio"), static_cast<int>(q.asInteger("D_C")),
                           q.asDouble("Vlr_Contab"),  q.asDouble("Vlr_Dolar")};
        return result;
    }

    // The row-by-row walk: zero M's rows, carry the month before truncated
    // to cents, add M's lines truncated to cents.
    std::map<Key, Amounts> reference(std::map<Key, Amounts> rows, const QList<Line>& all, const QString& first,
                                     const QString& last)
    {
        const std::set<qint64> chart{10, 20, 30, 40};
        // Months are walked in order, so each month carries the month before it after that month
        // has already been rebuilt; nextMonth crosses year ends.
        for (QString m = first; m <= last; m = nextMonth(m)) {
            const QString p = previousMonth(m);
            // Rows are zeroed, not erased. A row of M that nothing feeds stays in the map as all
            // zeros, as account 40 does in the edge-case test.
            for (auto& [key, amounts] : rows)
                if (std::get<0>(key) == m)
                    amounts = {};
            // Walks a copy, so writing M's keys does not change the map being iterated. Each
            // carried amount is cut to cents: a debit of 100.005 is carried as 100.00.
            for (const auto& [key, amounts] : std::map<Key, Amounts>(rows))
                if (std::get<0>(key) == p)
                    rows[{m, std::get<1>(key), std::get<2>(key)}] =
                        Amounts{amounts.debit.truncatedToCents(), amounts.credit.truncatedToCents(),
                                amounts.debitDollar.truncatedToCents(), amounts.creditDollar.truncatedToCents()};
            for (const Line& line : all) {
                if (line.month != m || line.account == 0 || !chart.count(line.account))
                    continue;
                Amounts& row = rows[{m, line.account, line.business}];
                // Only the amount is truncated, and the dollar value is added as stored. For
                // example, 10.129 adds 10.12.
                const Money amount = Money::fromDouble(line.amount).truncatedToCents();
                (line.side != 0 ? row.credit : row.debit) += amount;
                (line.side != 0 ? row.creditDollar : row.debitDollar) += Money::fromDouble(line.dollar);
            }
        }
        return rows;
    }

    bool update(const QString& first, const QString& last)
    {
        // Answers the confirmation with yes in advance; the run then covers the inclusive range
        // from first to last.
        ui.expectConfirm("Confirma atualização dos saldos ?", true);
        return balances::BalanceUpdate(session, ui).run(first, last);
    }
};

TEST(BalanceUpdate, TheEdgeCasesOfTheRules)
{
    BalanceFixture f;
    f.addBalance("202402", 10, 0, 100.005, 50);  // carried truncated
    f.addBalance("202402", 30, 0, 7, 0);         // no lines in March: still carried
    f.addBalance("202403", 40, 0, 99, 99);       // nothing feeds it: kept, zero
    f.addLine("202403", 10, 0, 0, 10.129);       // rewritten 10.12
    f.addLine("202403", 20, 1, 1, 0.29);         // first lines in March, two businesses
    f.addLine("202403", 20, 2, 0, 0.57);
    f.addLine("202403", 99, 0, 0, 5);  // not in the chart: told, not counted
    f.addLine("202403", 0, 0, 0, 5);   // account 0: skipped
    ASSERT_TRUE(f.update("202403", "202403"));
    EXPECT_TRUE(f.ui.hasMessage("Conta nao cadastrada com lancamentos: 99 no lote 1"));
    // Exactly two messages are expected, so the line on account 0 is skipped without any message.
    EXPECT_EQ(f.ui.messages().size(), 2u);  // the question and that message
    const auto rows = f.stored();
    const auto at = [&](qint64 account, qint64 business) { return rows.at({"202403", account, business}); };
    // The 100.00 carried from the month before plus the 10.12 line gives 110.12, which is 11012
    // cents.
    EXPECT_EQ(at(10, 0).debit, Money::fromCents(11012));
    EXPECT_EQ(at(10, 0).credit, Money::fromWhole(50));
    EXPECT_EQ(at(30, 0).debit, Money::fromWhole(7));
    EXPECT_EQ(at(40, 0), Amounts{});
    EXPECT_EQ(at(20, 1).credit, Money::fromCents(29));
    EXPECT_EQ(at(20, 2).debit, Money::fromCents(57));
    // Lines on chart accounts are rewritten in the table itself with the truncated amount.
    EXPECT_EQ(f.lines()[0].amount, 10.12);
    // Index 3 is the line on account 99, which keeps its amount.
    EXPECT_EQ(f.lines()[3].amount, 5.0);  // not rewritten

    // A month with no lines equals the month before.
    ASSERT_TRUE(f.update("202404", "202404"));
    // With no lines, the new month's row for account 10 is the carry of the previous month, which
    // is already in whole cents.
    EXPECT_EQ(f.stored().at({"202404", 10, 0}), at(10, 0));
}

TEST(BalanceUpdate, ARowWithoutABusinessCountsAsBusinessZero)
{
    BalanceFixture f;
    // These rows omit CodNegocio, so the business column is left unset.
    for (const auto& [month, debit] : {std::pair{"202402", 8.0}, std::pair{"202403", 3.0}})
        testing_support::addRow(f.company.db(), "Slcon",
                                {{"Filial", 1}, {"Ano_Mes", month}, {"Cod_Reduz", 30}, {"Sld_DebVlr", debit}});
    f.addLine("202403", 30, 0, 0, 2);
    ASSERT_TRUE(f.update("202403", "202403"));
    db::Query q(f.company.db(), "Select CodNegocio, Sld_DebVlr from Slcon where Filial = 1 and Ano_Mes = '202403' "
                                "order by CodNegocio");
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.asString("CodNegocio") + "=" + q.asString("Sld_DebVlr");
    // The row without a business reads back as an empty string and is zeroed where it stands. A
    // new business-0 row receives the 8 carried plus the 2 of the line, which gives 10.
    EXPECT_EQ(rows, (QStringList{"=0", "0=10"}));  // the stale row zeroed, business 0 carries it
}

TEST(BalanceUpdate, AReversedRangeIsRefusedBeforeAnythingIsTouched)
{
    BalanceFixture f;
    f.addLine("202403", 10, 0, 0, 10.129);
    EXPECT_FALSE(f.update("202403", "202402"));
    EXPECT_EQ(f.ui.lastMessage().text, "O mês final é anterior ao mês inicial: nada foi atualizado.");
    // With no balance rows and the line still holding its third decimal, neither table was
    // written.
    EXPECT_TRUE(f.stored().empty());
    EXPECT_EQ(f.lines()[0].amount, 10.129);
}

TEST(BalanceUpdate, WithVariant1MonthsBeforeTheProcessingDateStayAsTheyAre)
{
    BalanceFixture f;
    // Under branch variant 1, the branch's processing date falls in the later month of the range,
    // so the earlier month is skipped and gets no rows.
    f.session.branchVariant = 1;
    db::Query q(f.company.db(), "Update Filial set DataProces = :d where Filial = 1");
    q.bind("d", QDate(2024, 3, 15));
    q.exec();
    f.addLine("202402", 10, 0, 0, 1);
    f.addLine("202403", 10, 0, 0, 2);
    balances::BalanceUpdate run(f.session, f.ui);
    f.ui.expectConfirm("Confirma atualização dos saldos ?", true);
    ASSERT_TRUE(run.run("202402", "202403"));
    EXPECT_EQ(run.monthsSkipped(), QStringList{"202402"});
    // Only the later month's row exists, and it holds just its own line of 2, because the skipped
    // month has no row to carry.
    EXPECT_EQ(f.stored().size(), 1u);
    EXPECT_EQ(f.stored().at({"202403", 10, 0}).debit, Money::fromWhole(2));
}

TEST(BalanceUpdate, MatchesTheRowByRowWalkOnGeneratedDataAcrossAYearEnd)
{
    BalanceFixture f;
    // A fixed seed makes every run generate the same data, so a failure repeats.
    QRandomGenerator random(20240601);
    const QStringList months{"202310", "202311", "202312", "202402", "202403"};  // January has none
    // Fixed awkward amounts are mixed in on every seventh line.
    const double samples[] = {0.29, 0.57, 1.15, 10.129, 4503599627.37, 0.0001, 99.9999, 12.3456};
    {
        // All 3000 inserts are committed together in one transaction.
        db::Transaction unit(f.company.db());
        for (int i = 0; i < 3000; ++i) {
            const QString month = months[random.bounded(static_cast<int>(months.size()))];
            // Accounts 77 and 0 are outside the chart and must add nothing.
            const qint64 account = QList<qint64>{10, 20, 30, 40, 77, 0}[random.bounded(6)];
            const double amount = i % 7 == 0 ? samples[random.bounded(8)] : random.bounded(1000000) / 1000.0;
            f.addLine(month, account, random.bounded(3), random.bounded(2), amount, random.bounded(100000) / 10000.0);
        }
        // One row sits before the range and is carried into its first month. The other sits in
        // January, a month inside the range that has no lines.
        f.addBalance("202310", 10, 5, 1.239, 0.001);
        f.addBalance("202401", 30, 9, 4, 4);
        unit.commit();
    }
    // Computed from the rows and lines as they stand before the update rewrites the line amounts.
    const auto expected = f.reference(f.stored(), f.lines(), "202311", "202403");
    // Lines of October are outside the range: the repair and truncation
    // leave them, and October's rows too.
    ASSERT_TRUE(f.update("202311", "202403"));
    const auto rows = f.stored();
    // Equal sizes together with every expected key being found mean the two key sets are the same.
    EXPECT_EQ(rows.size(), expected.size());
    for (const auto& [key, amounts] : expected) {
        const auto found = rows.find(key);
        ASSERT_NE(found, rows.end()) << std::get<0>(key).toStdString() << " " << std::get<1>(key);
        EXPECT_EQ(found->second, amounts)
            << std::get<0>(key).toStdString() << " " << std::get<1>(key) << " " << std::get<2>(key);
    }
    for (const Line& line : f.lines()) {
        if (line.month != "202310" && line.account != 0 && line.account != 77) {
            // After the run, every in-range line on a chart account holds a whole number of cents.
            EXPECT_EQ(Money::fromDouble(line.amount), Money::fromDouble(line.amount).truncatedToCents());
        }
    }
}

// Runs in the forked child. It opens its own connection to the company directory, copies the
// session pointed at that connection and updates the whole range. Exceptions are swallowed, and
// _exit ends the process without running destructors or atexit handlers on state copied from the
// parent.
[[noreturn]] void updateInChild(const QString& directory, const session::SessionContext& like)
{
    try {
        auto database = db::Database::openCompany(directory);
        session::SessionContext session = like;
        session.company = database.get();
        ScriptedUi ui;
        ui.expectConfirm("", true);
        balances::BalanceUpdate(session, ui).run("200001", "203012");
    } catch (...) {
    }
    _exit(0);
}

TEST(BalanceUpdate, AKilledUpdateLeavesEveryMonthWholeAndARunAgainRepairsIt)
{
    BalanceFixture f;
    {
        db::Transaction unit(f.company.db());
        for (int i = 0; i < 4000; ++i)
            f.addLine(addMonths("200001", i % 360), 10 + 10 * (i % 4), i % 5, i % 2, 1.005 + i);
        unit.commit();
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        updateInChild(f.company.directory(), f.session);
    int status = 0;
    bool ended = false;
    // Counts the months that have at least one balance row so far.
    const auto monthsDone = [&] {
        db::Query q(f.company.db(), "Select count(distinct Ano_Mes) from Slcon");
        q.open();
        return q.value(0).toInt();
    };
    // Polls every half millisecond until 60 months show up or the child has exited.
    while (!ended && monthsDone() < 60) {
        usleep(500);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        // SIGKILL ends the child at once, so whatever it left uncommitted is never finished.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_FALSE(ended) << "the run ended before it could be killed";
    // The months done are whole: each equals the walk; none is half done.
    const auto lines = f.lines();
    // The full walk from empty rows is the state every finished month must match.
    const auto whole = f.reference({}, lines, "200001", "203012");
    const auto done = f.stored();
    ASSERT_FALSE(done.empty());
    // A debit of -1 unit never comes out of the walk, so a key missing from the table fails the
    // comparison instead of passing as zeros.
    const Amounts missing{Money::fromUnits(-1), {}, {}, {}};
    for (const auto& [key, amounts] : whole) {
        // A month counts as done when it holds the row of account 10 business 0 or of account 20
        // business 1. Every expected key of a done month must then be present and equal.
        if (done.count({std::get<0>(key), 10, 0}) || done.count({std::get<0>(key), 20, 1})) {
            EXPECT_TRUE((done.count(key) ? done.at(key) : missing) == amounts) << std::get<0>(key).toStdString();
        }
    }

    ASSERT_TRUE(f.update("200001", "203012"));
    // Running the update again over the whole range must end with exactly the rows of the walk.
    EXPECT_TRUE(f.stored() == whole);
}

}  // namespace
