// Both ledger inquiries, row for row and cell for cell, on small fixtures.

#include "balances/ledger_inquiry.h"

#include "common/errors.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <gtest/gtest.h>

namespace {

using balances::LedgerRequest;
using balances::LedgerRow;

// The account under inquiry; 200 is a second chart account used to check that other accounts'
// lines are left out.
constexpr qint64 account = 100;

struct Balance {
    const char* month;
    qint64 business;
    double debit, credit, debitDollar, creditDollar;
};

// Defaults put a line on business 0 of account 100 with no dollar value; setting acct to 200 moves
// it to the other account.
struct Line {
    const char* date;  // dd/MM/yyyy
    int side;
    double amount;
    const char* history;
    qint64 business = 0;
    double dollar = 0;
    qint64 acct = account;
};

QDate day(const char* typed)
{
    // Text that does not match dd/MM/yyyy gives an invalid QDate.
    return QDate::fromString(QString::fromLatin1(typed), QStringLiteral("dd/MM/yyyy"));
}

struct LedgerFixture : testing_support::CompanySession {
    LedgerFixture(const QList<Balance>& balances, const QList<Line>& lines)
    {
        // Both accounts are seeded in branch 1, so each is in the branch chart.
        for (qint64 code : {account, qint64(200)})
            testing_support::addRow(company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", code}, {"Nome", "CAIXA"}});
        for (const Balance& b : balances)
            testing_support::addRow(company.db(), "Slcon",
                                    {{"Filial", 1},
                                     {"Ano_Mes", b.month},
                                     {"Cod_Reduz", account},
                                     {"CodNegocio", b.business},
                                     {"Sld_DebVlr", b.debit},
                                     {"Sld_CreVlr", b.credit},
                                     {"Sld_DebDol", b.debitDollar},
                                     {"Sld_CreDol", b.creditDollar}});
        for (const Line& l : lines) {
            const QDate date = day(l.date);
            // Every line is put in batch 1234 of type 1, and Ano_Mes is derived from the same date
            // as Dt_Movim, so the two columns always agree.
            testing_support::addRow(company.db(), "Loteictb",
                                    {{"Filial", 1},
                                     {"Num_Lote", 1234},
                                     {"Tipo_Lote", 1},
                                     {"Historico", l.history},
                                     {"Ano_Mes", date.toString("yyyyMM")},
                                     {"Dt_Movim", date},
                                     {"Cod_Reduz", l.acct},
                                     {"CodNegocio", l.business},
                                     {"D_C", l.side},
                                     {"Vlr_Contab", l.amount},
                                     {"Vlr_Dolar", l.dollar}});
        }
    }
};

LedgerRequest request(const char* from, const char* to, qint64 business = 0, bool dollar = false, bool daily = false)
{
    // The fields are positional: branch 1, account, start, end, business, dollar flag and daily
    // flag.
    return LedgerRequest{1, account, day(from), day(to), business, dollar, daily};
}

// Amounts as the grid pads them.
QString a10(const char* text)
{
    // Pads on the left to 10 characters. Longer text is kept whole, so "1.234.567,89", at 12
    // characters, comes back unpadded.
    return QString::fromUtf8(text).rightJustified(10);
}
QString a13(const char* text)
{
    return QString::fromUtf8(text).rightJustified(13);
}

LedgerRow opening(const char* debit, const char* credit, const char* balance, const char* side)
{
    // Statement rows have eight cells: day and month, batch, history, debit, credit, balance, side
    // and line id.
    return {"", "", "SALDO MES ANTERIOR", a10(debit), a10(credit), a10(balance), side, ""};
}
LedgerRow entry(const char* dayMonth, const char* history, const char* debit, const char* credit, const char* balance,
                const char* side, const char* id)
{
    // An empty string gives an empty cell rather than padding. The batch cell is always 001234-1,
    // from the fixture's batch 1234 and type 1.
    return {dayMonth,
            "001234-1",
            history,
            *debit ? a10(debit) : QString(),
            *credit ? a10(credit) : QString(),
            *balance ? a13(balance) : QString(),
            side,
            id};
}
LedgerRow sums(const char* caption, const char* debit, const char* credit)
{
    // A total row fills only the caption, debit and credit cells.
    return {"", "", caption, a10(debit), a10(credit), "", "", ""};
}
LedgerRow continued(const char* history, const char* id)
{
    // A line inside a run of zero amounts shows only its history and id.
    return {"", "", history, "", "", "", "", id};
}

struct LedgerCase {
    const char* name;
    QList<Balance> balances;
    QList<Line> lines;
    LedgerRequest request;
    QList<LedgerRow> expected;
};

TEST(LedgerInquiry, RowsOfTheStatement)
{
    const Balance february{"202402", 0, 300, 100, 0, 0};
    // In the second case, February's 300 debit and 100 credit open at 200. The line before the
    // start adds 100 without being listed, so the 50 credit leaves 250,00 D. Ids count every line
    // read, so PAGTO is 2. The row of the month before February is not read. In the dollar case,
    // 5.255 shows as 5,26 and 30 - 10 + 10.5 - 5.255 shows as 25,25, so dollars are rounded.
    const LedgerCase cases[] = {
        {"no balance row and no line: zeros and a blank side",
         {},
         {{"05/02/2024", 0, 7, "FEVEREIRO"}, {"12/03/2024", 0, 9, "OUTRA CONTA", 0, 0, 200}},
         request("10/03/2024", "20/03/2024"),
         {opening("0,00", "0,00", "0,00", " ")}},
        {"a line before the start counts but is not listed; lines after the end are not read",
         {february, {"202401", 0, 999, 0, 0, 0}},
         {{"05/03/2024", 0, 100, "ANTES"}, {"12/03/2024", 1, 50, "PAGTO"}, {"21/03/2024", 1, 1000, "DEPOIS"}},
         request("10/03/2024", "20/03/2024"),
         {opening("300,00", "100,00", "200,00", "D"), entry("12/03", "PAGTO", "", "50,00", "250,00", "D", "2"),
          sums("SALDO MENSAL:", "0,00", "50,00")}},
        {"daily and monthly subtotals",
         {{"202402", 0, 0, 5, 0, 0}},
         {{"10/03/2024", 0, 10, "A"},
          {"10/03/2024", 1, 5, "B"},
          {"11/03/2024", 0, 20, "C"},
          {"02/04/2024", 1, 1234567.891, "D"}},
         request("01/03/2024", "30/04/2024", 0, false, true),
         {opening("0,00", "5,00", "5,00", "C"), entry("10/03", "A", "10,00", "", "5,00", "D", "1"),
          entry("10/03", "B", "", "5,00", "0,00", " ", "2"), sums("SALDO DIARIO:", "10,00", "5,00"),
          entry("11/03", "C", "20,00", "", "20,00", "D", "3"), sums("SALDO DIARIO:", "20,00", "0,00"),
          sums("SALDO MENSAL:", "30,00", "5,00"), entry("02/04", "D", "", "1.234.567,89", "1.234.547,89", "C", "4"),
          sums("SALDO DIARIO:", "0,00", "1.234.567,89"), sums("SALDO MENSAL:", "0,00", "1.234.567,89")}},
        {"without daily totals the last row holds every shown line",
         {},
         {{"10/03/2024", 0, 10, "A"}, {"02/04/2024", 1, 4, "B"}},
         request("01/03/2024", "30/04/2024"),
         {opening("0,00", "0,00", "0,00", " "), entry("10/03", "A", "10,00", "", "10,00", "D", "1"),
          entry("02/04", "B", "", "4,00", "6,00", "D", "2"), sums("SALDO MENSAL:", "10,00", "4,00")}},
        {"zero-amount lines make one entry with the amount of the line that ends it",
         {},
         {{"10/03/2024", 0, 0, "PAGTO REF."},
          {"10/03/2024", 0, 0, "NF 123"},
          {"10/03/2024", 1, 0, "NF 124"},
          {"10/03/2024", 1, 50, "FORNECEDOR X"},
          {"11/03/2024", 0, 0, "SEM VALOR"},
          {"11/03/2024", 0, 0, "SEM VALOR 2"},
          {"11/03/2024", 1, 0, "SEM VALOR 3", 0, 0, 200}},
         request("01/03/2024", "31/03/2024", 0, false, true),
         {opening("0,00", "0,00", "0,00", " "),
          entry("10/03", "PAGTO REF.", "", "", "", "", "1"),
          continued("NF 123", "2"),
          continued("NF 124", "3"),
          {"", "", "FORNECEDOR X", "", a10("50,00"), a13("50,00"), "C", "4"},
          sums("SALDO DIARIO:", "0,00", "50,00"),
          // a run that the period ends: its last line takes 0,00
          entry("11/03", "SEM VALOR", "", "", "", "", "5"),
          {"", "", "SEM VALOR 2", a10("0,00"), "", a13("50,00"), "C", "6"},
          sums("SALDO MENSAL:", "0,00", "50,00")}},
        {"a business: balance rows and lines of others are ignored",
         {february, {"202402", 2, 40, 0, 0, 0}},
         {{"05/03/2024", 0, 100, "OUTRO NEGOCIO"},
          {"06/03/2024", 0, 1, "ANTES", 2},
          {"12/03/2024", 1, 8, "NEG 2", 2},
          {"13/03/2024", 1, 50, "OUTRO NEGOCIO"}},
         request("10/03/2024", "20/03/2024", 2),
         {opening("40,00", "0,00", "40,00", "D"), entry("12/03", "NEG 2", "", "8,00", "33,00", "D", "3"),
          sums("SALDO MENSAL:", "0,00", "8,00")}},
        {"dollars: dollar balances and Vlr_Dolar",
         {{"202312", 0, 300, 100, 30, 10}},
         {{"05/01/2024", 0, 100, "ANTES", 0, 10.5}, {"12/01/2024", 1, 50, "PAGTO", 0, 5.255}},
         request("10/01/2024", "20/01/2024", 0, true),
         {opening("30,00", "10,00", "20,00", "D"), entry("12/01", "PAGTO", "", "5,26", "25,25", "D", "2"),
          sums("SALDO MENSAL:", "0,00", "5,26")}},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture, so no rows leak from one case into the next.
        LedgerFixture f(c.balances, c.lines);
        EXPECT_EQ(balances::ledgerRows(f.company.db(), c.request), c.expected);
    }
}

TEST(LedgerInquiry, APartAtATimeGivesTheWholeStatementAndNeverSplitsAnEntry)
{
    // 700 lines over March, lines before the start date among them, and a run
    // of zero amounts across the boundary of the first read of lines.
    QList<QByteArray> texts;
    QList<Line> lines;
    // The history and date texts are kept in this list because Line holds raw char pointers into
    // them. Day 1 + i / 23 spreads the 700 lines over days 1 to 31.
    for (int i = 0; i < 700; ++i) {
        texts << QByteArray::number(i);
        texts << QStringLiteral("%1/03/2024").arg(1 + i / 23, 2, 10, QChar('0')).toLatin1();
    }
    for (int i = 0; i < 700; ++i) {
        const bool zero = (i >= 250 && i <= 260) || i % 37 == 0;
        lines.append(Line{texts[2 * i + 1].constData(), i % 3 == 0 ? 1 : 0, zero ? 0.0 : 1 + i * 0.01,
                          texts[2 * i].constData()});
    }
    LedgerFixture f({{"202402", 0, 10, 4, 0, 0}}, lines);
    // Starting on the 3rd puts the first 46 lines before the start, so they count only toward the
    // opening balance.
    const LedgerRequest r = request("03/03/2024", "31/03/2024", 0, false, true);
    const QList<LedgerRow> whole = balances::ledgerRows(f.company.db(), r);
    ASSERT_GT(whole.size(), 600);
    // Parts of 1 row and of 100 rows must both join into the same whole statement.
    for (int count : {1, 100}) {
        SCOPED_TRACE(count);
        auto source = balances::ledgerRowSource(f.company.db(), r);
        QList<LedgerRow> joined;
        while (!source->atEnd()) {
            const QList<LedgerRow> part = source->fetch(count);
            ASSERT_FALSE(part.isEmpty());
            const LedgerRow& last = part.last();
            // A part may end only on a row with a balance cell or on a SALDO total; a row with an
            // empty balance lies inside a zero-amount run.
            EXPECT_TRUE(!last[5].isEmpty() || last[2].startsWith("SALDO")) << "a part ends inside an entry";
            joined += part;
        }
        EXPECT_EQ(joined, whole);
    }
}

LedgerRow monthRow(const char* dayMonth, const char* batch, const char* history, const char* debit, const char* credit,
                   const char* balance, const char* side)
{
    // Month-view rows have seven cells and no line id.
    return {dayMonth, batch, history, debit, credit, balance, side};
}
QString blanks(const char* caption)
{
    // The captions of the first and last rows are prefixed with 30 spaces.
    return QString(30, ' ') + caption;
}

TEST(LedgerInquiry, RowsOfTheMonthView)
{
    // In the second case, the month before opens at 1300 credit less 100 debit, which is 1.200,00
    // C. The two lines before the 15th are neither listed nor counted, unlike in the statement, so
    // the 1.500,50 debit gives 300,50 D. The third case lists lines in insertion order and skips
    // the one after the end without stopping there.
    const LedgerCase cases[] = {
        {"no balance row and no line",
         {},
         {},
         request("01/03/2024", "31/03/2024"),
         {monthRow("", "", "", "0,00", "", "0,00", " "), monthRow("", "", "", "0,00", "", "0,00", " ")}},
        {"lines before a start of 15/03 neither listed nor counted; later months left out",
         {{"202402", 0, 100, 1300, 0, 0}},
         {{"01/03/2024", 0, 500, "ANTES 1"},
          {"14/03/2024", 0, 500, "ANTES 2"},
          {"15/03/2024", 0, 1500.5, "DEPOSITO"},
          {"31/03/2024", 1, 0.5, "TARIFA"},
          {"01/04/2024", 1, 9, "ABRIL"}},
         request("15/03/2024", "10/04/2024"),
         {monthRow("", "", "", "", "1.200,00", "1.200,00", "C"),
          monthRow("15/03", "1234-1", "DEPOSITO", "1.500,50", "", "300,50", "D"),
          monthRow("31/03", "1234-1", "TARIFA", "", "0,50", "300,00", "D"),
          monthRow("", "", "", "300,00", "", "300,00", "D")}},
        {"in the order keyed; a line after the end date is left out, not the end of the list",
         {},
         {{"20/03/2024", 1, 5, "DIA 20"}, {"25/03/2024", 0, 7, "DIA 25"}, {"02/03/2024", 0, 3, "DIA 2"}},
         request("01/03/2024", "20/03/2024"),
         {monthRow("", "", "", "0,00", "", "0,00", " "), monthRow("20/03", "1234-1", "DIA 20", "", "5,00", "5,00", "C"),
          monthRow("02/03", "1234-1", "DIA 2", "3,00", "", "2,00", "C"),
          monthRow("", "", "", "", "2,00", "2,00", "C")}},
        {"a business: balance rows and lines of others are ignored",
         {{"202402", 0, 100, 0, 0, 0}, {"202402", 3, 10, 0, 0, 0}},
         {{"05/03/2024", 0, 100, "OUTRO"}, {"06/03/2024", 1, 4, "NEG 3", 3}},
         request("01/03/2024", "31/03/2024", 3),
         {monthRow("", "", "", "10,00", "", "10,00", "D"),
          monthRow("06/03", "1234-1", "NEG 3", "", "4,00", "6,00", "D"),
          monthRow("", "", "", "6,00", "", "6,00", "D")}},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerFixture f(c.balances, c.lines);
        QList<LedgerRow> expected = c.expected;
        // The opening and closing captions are set here for every case instead of being written
        // into each expected list.
        expected.first()[2] = blanks("SALDO ANTERIOR:");
        expected.last()[2] = blanks("SALDO ATUAL:");
        EXPECT_EQ(balances::monthLedgerRows(f.company.db(), c.request), expected);
    }
}

TEST(LedgerInquiry, AnAccountOutsideTheBranchChartIsRefused)
{
    LedgerFixture f({}, {});
    testing_support::addRow(f.company.db(), "Contas", {{"Filial", 2}, {"Cod_Reduz", 300}});
    // Account 300 exists only in branch 2, and 999 exists nowhere. Both inquiries must refuse each
    // of them with the same message.
    for (qint64 code : {qint64(300), qint64(999)}) {
        LedgerRequest r = request("01/03/2024", "31/03/2024");
        r.account = code;
        for (auto inquiry : {&balances::ledgerRows, &balances::monthLedgerRows}) {
            try {
                inquiry(f.company.db(), r);
                ADD_FAILURE() << "account " << code << " accepted";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), "Codigo Da Conta Nao Cadastrada");
            }
        }
    }
}

}  // namespace
