#include "books/journal_book.h"

#include "database/engine_error.h"
#include "general_ledger_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

using books::JournalBook;
using books::JournalBookParameters;

namespace {

JournalBookParameters journalOf2025()
{
    JournalBookParameters p;
    p.fromDate = "01/01/2025";
    p.toDate = "31/12/2025";
    p.title = "DIARIO GERAL";
    p.reportDate = "28/02/2025";
    return p;
}

reporting::ListingOutcome printJournal(BooksFixture& f, const JournalBookParameters& p)
{
    f.expectEmission();
    return JournalBook(*f.printer).run(p);
}

// 24 lines a page (a page check past line 18). Sheets from 120. Each day
// of the entries of the fixture balances: 02/01 holds only batches of type
// 1, so "TOTAL LOTE TIPO 1" and "TOTAL DE 02/01/2025" both show 1.300,00
// against 1.300,00; 15/01 prints the three credits of cheque 123 to BANCO
// as one line of 175,00 ("ch num.", the last is a credit) and the debit of
// FORNECEDORES with the same document alone ("lote num."); 03/02 prints
// the history of the line without amount above the line of 200,00. The
// grand totals are 1.715,00 each; every sheet after the first starts with
// "TRANSPORTE" and the totals its sheet before ended with.
TEST(JournalBook, CarriesItsTotalsFromSheetToSheet)
{
    BooksFixture f(24);
    f.addBookEntries();
    JournalBookParameters p = journalOf2025();
    p.firstPage = 120;
    const reporting::ListingOutcome outcome = printJournal(f, p);
    EXPECT_EQ(outcome.lines, 10);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/journal_book_carried_totals.txt"));

    const QList<QList<QByteArray>> pages = f.pages();
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0][2].contains("FOLHA:120"));
    EXPECT_TRUE(pages[1][2].contains("FOLHA:121"));
    for (qsizetype page = 1; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        const QByteArray carried = pages[page][7];
        EXPECT_TRUE(carried.startsWith("TRANSPORTE "));
        QByteArray foot;
        for (const QByteArray& line : pages[page - 1])
            if (line.startsWith("TOTAL A TRANSPORTAR "))
                foot = line;
        EXPECT_EQ(foot.mid(53), carried.mid(53));
    }
}

// "Resumo": only the totals. A debit of 10,00 without its credit on 25/02
// leaves that day and the period open by 10,00; every other total line
// ends in "FECHADO".
TEST(JournalBook, SummaryPrintsTheTotalsWithTheirDifference)
{
    BooksFixture f;
    f.addBookEntries();
    f.addEntry({13, 1, QDate(2025, 2, 25), 1, false, "10,00", "SEM CONTRAPARTIDA"});
    JournalBookParameters p = journalOf2025();
    p.summary = true;
    printJournal(f, p);
    EXPECT_TRUE(testing_support::matchesGoldenFile(f.printed(), "books/golden/journal_book_summary.txt"));
}

// The filters leave lines out of the report (lines counted as printed: the
// three credits of cheque 123 are one); the order "Dt Movimento,
// AutoIncremento" keeps the lines of a day in the order they were keyed.
TEST(JournalBook, OrdersAndFilters)
{
    struct Case {
        const char* name;
        std::function<void(JournalBookParameters&)> set;
        int lines;
    };
    const QList<Case> cases{
        {"everything", [](JournalBookParameters&) {}, 10},
        {"batches 2 to 4",
         [](JournalBookParameters& p) {
             p.batchFrom = 2;
             p.batchTo = 4;
         },
         6},
        {"accounts 1 to 2",
         [](JournalBookParameters& p) {
             p.accountFrom = 1;
             p.accountTo = 2;
         },
         6},
        {"batch type 2", [](JournalBookParameters& p) { p.batchType = 2; }, 2},
        {"business 7", [](JournalBookParameters& p) { p.business = 7; }, 1},
        {"february", [](JournalBookParameters& p) { p.fromDate = "01/02/2025"; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BooksFixture f;
        f.addBookEntries();
        JournalBookParameters p = journalOf2025();
        c.set(p);
        EXPECT_EQ(printJournal(f, p).lines, c.lines);
    }

    EXPECT_EQ(books::defaultJournalOrder(0), books::JournalOrder::DateChequeEntryAccount);
    EXPECT_EQ(books::defaultJournalOrder(78), books::JournalOrder::DateEntry);
    EXPECT_EQ(books::defaultJournalOrder(260), books::JournalOrder::DateEntry);

    // BANCO was keyed first with cheque 999: the first order puts the line
    // of CAIXA, without cheque, before it; the keyed order does not.
    BooksFixture f;
    f.addBookChart();
    f.addEntry({7, 1, QDate(2025, 3, 3), 2, false, "10,00", "PRIMEIRA", "999"});
    f.addEntry({7, 1, QDate(2025, 3, 3), 1, true, "10,00", "SEGUNDA"});
    JournalBookParameters p = journalOf2025();
    printJournal(f, p);
    EXPECT_TRUE(f.pages()[0][8].startsWith("7-1        CAIXA GERAL"));
    BooksFixture keyed;
    keyed.addBookChart();
    keyed.addEntry({7, 1, QDate(2025, 3, 3), 2, false, "10,00", "PRIMEIRA", "999"});
    keyed.addEntry({7, 1, QDate(2025, 3, 3), 1, true, "10,00", "SEGUNDA"});
    p.order = books::JournalOrder::DateEntry;
    printJournal(keyed, p);
    EXPECT_TRUE(keyed.pages()[0][8].startsWith("7-1        BANCO DO BRASIL"));
}

TEST(JournalBook, RefusesAnEmptyTitleAndADateThatIsNoDateBeforeAnyOutput)
{
    BooksFixture f;
    JournalBookParameters p = journalOf2025();
    p.title.clear();
    try {
        JournalBook(*f.printer).run(p);
        FAIL() << "printed without a title";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), books::emptyJournalTitleText);
    }
    p = journalOf2025();
    p.toDate = "31/02/2025";
    EXPECT_THROW(JournalBook(*f.printer).run(p), db::EngineError);
    EXPECT_EQ(f.printed(), QByteArray("<missing>"));
    EXPECT_TRUE(f.ui.messages().empty());
}

}  // namespace

#include "books/entry_line_reader.h"

namespace {

// Pages of two lines resume exactly where the page before ended, in each
// order the books read, blanks included (a line without batch type, account
// or cheque sorts first, as the indexes hold it).
TEST(EntryLineReader, SmallPagesReadTheSameLinesInTheSameOrder)
{
    BooksFixture f;
    f.addBookEntries();
    testing_support::addRow(f.company.db(), QStringLiteral("Loteictb"),
                            {{"Filial", 1},
                             {"Num_Lote", 20},
                             {"Dt_Movim", QDate(2025, 1, 15)},
                             {"Ano_Mes", "202501"},
                             {"Historico", "SEM TIPO, CONTA NEM CHEQUE"}});
    using books::EntryOrderField;
    const QList<QList<EntryOrderField>> orders{
        {EntryOrderField::Date},
        {EntryOrderField::Date, EntryOrderField::Cheque},
        {EntryOrderField::Date, EntryOrderField::Cheque, EntryOrderField::Account},
        {EntryOrderField::Date, EntryOrderField::Type, EntryOrderField::Cheque},
        {EntryOrderField::Date, EntryOrderField::Account},
    };
    const auto read = [&f](const QList<EntryOrderField>& order, int pageSize) {
        books::EntryLineReader reader(f.company.db(), QStringLiteral("{Loteictb i.Filial} = :Filial"),
                                      {{QStringLiteral("Filial"), 1}}, order, QDate(2025, 1, 1), false, pageSize);
        QList<qint64> ids;
        for (; reader.peek() != nullptr; reader.advance())
            ids << reader.peek()->id;
        return ids;
    };
    for (const QList<EntryOrderField>& order : orders) {
        SCOPED_TRACE(order.size());
        const QList<qint64> whole = read(order, 4000);
        EXPECT_EQ(whole.size(), 14);
        EXPECT_EQ(read(order, 2), whole);
        EXPECT_EQ(read(order, 3), whole);
    }
}

}  // namespace
