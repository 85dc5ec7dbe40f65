#include "books/cash_book.h"

#include "database/engine_error.h"
#include "general_ledger_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

using books::CashBook;
using books::CashBookParameters;

namespace {

CashBookParameters cashOfJanuary(qint64 account, const QString& opening)
{
    CashBookParameters p;
    p.fromDate = "01/01/2025";
    p.toDate = "31/01/2025";
    p.account = account;
    p.openingBalance = Money::parse(opening).value();
    return p;
}

reporting::ListingOutcome printCashBook(BooksFixture& f, const CashBookParameters& p)
{
    f.expectEmission();
    return CashBook(*f.printer).run(p);
}

// Opening balance 100,00: a debit of 50,00 (150,00 D) and a credit of
// 30,00 (120,00 D); a credit of 200,00 turns the balance to 80,00 C; a
// history split over a line without amount and a line of 15,00 prints on
// two lines, the amount on the second (65,00 C). Totals: inflow 165,00
// (the opening balance included), outflow 230,00, 65,00 C. The line of
// February and the line of another account are left out. Pages from 7.
TEST(CashBook, RunningBalanceFromTheOpeningBalance)
{
    BooksFixture f;
    f.addBookChart();
    f.addEntry({1, 1, QDate(2025, 1, 5), 1, false, "50,00", "VENDA A VISTA"});
    f.addEntry({2, 1, QDate(2025, 1, 6), 1, true, "30,00", "PAGAMENTO DE FRETE"});
    f.addEntry({3, 1, QDate(2025, 1, 6), 2, false, "30,00", "OUTRA CONTA"});
    f.addEntry({4, 1, QDate(2025, 1, 10), 1, true, "200,00", "DEPOSITO BANCARIO"});
    f.addEntry({5, 1, QDate(2025, 1, 20), 1, false, "0", "RECEBIMENTO DE CLIENTE"});
    f.addEntry({5, 1, QDate(2025, 1, 20), 1, false, "15,00", "REFERENTE NF 77"});
    f.addEntry({6, 1, QDate(2025, 2, 1), 1, false, "99,00", "FEVEREIRO"});
    CashBookParameters p = cashOfJanuary(1, "100,00");
    p.firstPage = 7;
    const reporting::ListingOutcome outcome = printCashBook(f, p);
    EXPECT_EQ(outcome.pages, 1);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/cash_book_running_balance.txt"));
}

TEST(CashBook, EveryAccountWithConta0AndNothingToTotal)
{
    BooksFixture f;
    f.addBookEntries();
    CashBookParameters p = cashOfJanuary(0, "0");
    printCashBook(f, p);
    // January: batches 1, 2 and 3 of every account, 8 lines.
    const QList<QByteArray> lines = f.pages().value(0);
    int dated = 0;
    for (const QByteArray& line : lines)
        dated += line.startsWith("02/01/25") || line.startsWith("15/01/25") ? 1 : 0;
    EXPECT_EQ(dated, 8);
    EXPECT_TRUE(lines[14].startsWith("          TOTAL:"));

    BooksFixture empty;
    printCashBook(empty, cashOfJanuary(0, "0"));
    EXPECT_EQ(empty.pages().value(0).value(6), reportLine(130, {{11, "*** SEM MOVIMENTO ***"}}));
}

TEST(CashBook, AnswerNoOrADateThatIsNoDatePrintsNothing)
{
    BooksFixture f;
    f.ui.expectConfirm(QStringLiteral("Confirma Emissao"), false);
    EXPECT_FALSE(CashBook(*f.printer).run(cashOfJanuary(1, "0")).printed);
    CashBookParameters p = cashOfJanuary(1, "0");
    p.fromDate = "1/13/2025";
    EXPECT_THROW(CashBook(*f.printer).run(p), db::EngineError);
    EXPECT_EQ(f.printed(), QByteArray("<missing>"));
}

}  // namespace
