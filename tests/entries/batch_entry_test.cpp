/*
 * Tests of the batch entry window, run through the fixture's session, scripted UI and password
 * prompt against a company database. Each test types a panel with typeLine and calls gravar,
 * alterar or a deletion action. It then checks the Loteictb lines, the Lotectb headers with their
 * debit and credit totals, the audit log, the messages and the focus. Unlike the by-period window,
 * saves here keep the header totals and write audit entries, and the window keeps a current batch.
 */
#include "entries/batch_entry.h"
#include "entries/entry_texts.h"

#include "entries_fixture.h"

#include <gtest/gtest.h>

using entries::BatchEntry;
using entries::PanelField;
using entries::Side;
namespace text = entries::entry_text;

namespace {

// The clock returns the fixture's today, so date-dependent checks give the same result on every
// run.
struct BatchEntryTest : ::testing::Test, EntriesFixture {
    BatchEntry entry{session, ui, [] { return today; }};

    // Starts an inclusion and types a whole line.
    void typeLine(const QString& batch, const QString& account, std::optional<Side> side, const QString& amount,
                  const QString& counterpart = {}, const QString& type = QStringLiteral("1"))
    {
        // An inclusion starts only in Browse mode. After a save the window is already in Including
        // with the next line prepared, and typeLine types over that line.
        if (entry.mode() == BatchEntry::Mode::Browse) {
            ASSERT_TRUE(entry.incluir());
        }
        auto& p = entry.panel();
        p.batchNumber = batch;
        p.batchType = type;
        p.account = account;
        p.counterpart = counterpart;
        p.side = side;
        p.amount = amount;
        // Every line is dated 15/03/2025 with history TESTE; tests that need another date set it
        // after calling typeLine.
        p.date = QStringLiteral("15/03/2025");
        p.history = QStringLiteral("TESTE");
    }
};

// A debit on 10 with counterpart 20 writes two lines of 100, D_C 0 and 1, and a header with system
// C and both totals 100. The audit entry names branch, number, date, amount, account, counterpart
// and business 3.
TEST_F(BatchEntryTest, AFirstLineWithACounterpartCreatesTheBatchAndTheNextLineIsStarted)
{
    typeLine("777", "10", Side::Debit, "100,00", "20");
    ASSERT_TRUE(entry.gravar());

    EXPECT_EQ(lines(), (QStringList{"10|0|100|202503|TESTE", "20|1|100|202503|TESTE"}));
    EXPECT_EQ(headers(), QStringList{"1|777|1|2025-03-15|C|100|100"});
    EXPECT_EQ(entry.savedLines().size(), 2);
    ASSERT_TRUE(entry.currentBatch());
    EXPECT_EQ(entry.currentBatch()->number, 777);
    // The next line keeps number, type, date, amount and history; the
    // counterpart and the other boxes are cleared.
    EXPECT_EQ(entry.mode(), BatchEntry::Mode::Including);
    EXPECT_EQ(entry.panel().batchNumber, "777");
    EXPECT_EQ(entry.panel().date, "15/03/2025");
    EXPECT_EQ(entry.panel().amount, "100,00");
    EXPECT_EQ(entry.panel().history, "TESTE");
    EXPECT_TRUE(entry.panel().counterpart.isEmpty());
    EXPECT_EQ(entry.panel().otherAccount, "0");
    EXPECT_EQ(entry.focus(), PanelField::Account);
    EXPECT_EQ(audit(), QStringList{"I|Inclusão de Mov Contabil |Filial: 1|Sistema: C|Numero: 777|Data: 15/03/2025"
                                   "|Valor: 100|Conta: 10|Contra Part.: 20|Negocio: 3"});

    ui.clearMessages();
    // With equal totals, recomputeTotals(true) shows no message and a zero balance.
    EXPECT_TRUE(entry.recomputeTotals(true));
    EXPECT_TRUE(ui.messages().empty());
    // The balance is right-aligned in 12 characters.
    EXPECT_EQ(entry.balanceText(), "        0,00");
}

// Two lines without counterparts, a 50 debit and a 40 credit, leave totals 50 and 40; the
// recompute shows the unbalanced message and a balance of 10,00.
TEST_F(BatchEntryTest, AnUnbalancedBatchIsToldAndItsBalanceShown)
{
    typeLine("777", "10", Side::Debit, "50,00");
    ASSERT_TRUE(entry.gravar());
    typeLine("777", "20", Side::Credit, "40,00");
    ASSERT_TRUE(entry.gravar());
    EXPECT_EQ(headers(), QStringList{"1|777|1|2025-03-15|C|50|40"});

    ui.clearMessages();
    EXPECT_TRUE(entry.recomputeTotals(true));
    EXPECT_EQ(ui.messageTexts(), QStringList{text::unbalanced});
    EXPECT_EQ(entry.balanceText(), "       10,00");
}

TEST_F(BatchEntryTest, GravarChecksRunInOrderAndWriteNothing)
{
    struct Case {
        const char* batch;
        const char* type;
        const char* account;
        std::optional<Side> side;
        const char* amount;
        const char* date;
        const char* counterpart;
        QString message;
        PanelField focus;
    };
    // The order differs from the by-period window: the reserved type 99 is checked before the
    // batch number, and the date comes after the amount. 100000000 is too large, accounts 55, 40
    // and 1a are all refused as missing, and three decimals, a minus sign or letters make the
    // amount invalid.
    const Case cases[] = {
        {"777", "99", "10", Side::Debit, "1,00", "15/03/2025", "", text::reservedType, PanelField::BatchType},
        {"100000000", "1", "10", Side::Debit, "1,00", "15/03/2025", "", text::batchTooLarge, PanelField::BatchNumber},
        {"", "1", "10", Side::Debit, "1,00", "15/03/2025", "", text::batchBlank, PanelField::BatchNumber},
        {"777", "0", "10", Side::Debit, "1,00", "15/03/2025", "", text::typeBlank, PanelField::BatchType},
        {"777", "1", "  ", Side::Debit, "1,00", "15/03/2025", "", text::accountBlank, PanelField::Account},
        {"777", "1", "55", Side::Debit, "1,00", "15/03/2025", "", text::accountMissing, PanelField::Account},
        {"777", "1", "40", Side::Debit, "1,00", "15/03/2025", "", text::accountMissing, PanelField::Account},
        {"777", "1", "1a", Side::Debit, "1,00", "15/03/2025", "", text::accountMissing, PanelField::Account},
        {"777", "1", "10", std::nullopt, "1,00", "15/03/2025", "", text::sideMissing, PanelField::Side},
        {"777", "1", "10", Side::Debit, "1,00", "15/03/2025", "99", text::counterpartMissing, PanelField::Counterpart},
        {"777", "1", "10", Side::Debit, "1,001", "15/03/2025", "", text::invalidAmount("1,001"), PanelField::Amount},
        {"777", "1", "10", Side::Debit, "-5", "15/03/2025", "", text::invalidAmount("-5"), PanelField::Amount},
        {"777", "1", "10", Side::Debit, "abc", "15/03/2025", "", text::invalidAmount("abc"), PanelField::Amount},
        {"777", "1", "10", Side::Debit, "1,00", "31/02/2025", "", "'31/02/2025' is not a valid date", PanelField::Date},
        {"777", "1", "10", Side::Debit, "1,00", "  /  /    ", "", text::dateBlank, PanelField::Date},
        {"7x7", "1", "10", Side::Debit, "1,00", "15/03/2025", "", "'7x7' is not a valid integer value",
         PanelField::BatchNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // cancelar drops the previous case's inclusion, so typeLine starts a fresh one.
        entry.cancelar();
        typeLine(c.batch, c.account, c.side, c.amount, c.counterpart, c.type);
        // The case's date replaces the one typeLine sets.
        entry.panel().date = c.date;
        ui.clearMessages();
        EXPECT_FALSE(entry.gravar());
        EXPECT_EQ(ui.messageTexts(), QStringList{c.message});
        EXPECT_EQ(entry.focus(), c.focus);
    }
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(headers().isEmpty());

    // The largest number is taken; an account 0 does nothing at all.
    entry.cancelar();
    // 99999999 passes the size check. Account 0 fails without a message, and changing only the
    // account then saves into that batch.
    typeLine("99999999", "0", Side::Debit, "1,00");
    ui.clearMessages();
    EXPECT_FALSE(entry.gravar());
    EXPECT_TRUE(ui.messages().empty());
    entry.panel().account = QStringLiteral("10");
    EXPECT_TRUE(entry.gravar());
    EXPECT_EQ(lines(99999999).size(), 1);
}

TEST_F(BatchEntryTest, ALineDatedBeforeTheProcessingDateIsRefusedByTheGuard)
{
    // A Contcfg row dating branch 1 at 31/03/2025 makes a line dated 15/03/2025 be refused with a
    // message and nothing written.
    testing_support::addRow(company.db(), "Contcfg", {{"Filial", 1}, {"Data", QDate(2025, 3, 31)}});
    typeLine("777", "10", Side::Debit, "1,00");
    EXPECT_FALSE(entry.gravar());
    EXPECT_FALSE(ui.messages().empty());
    EXPECT_TRUE(lines().isEmpty());
}

// After a zero-amount save the next line's history is empty and the reference shows the saved
// history. After a nonzero save the reference is empty again.
TEST_F(BatchEntryTest, AfterAZeroAmountLineTheNextHistoryIsEmptyAndTheReferenceShowsTheSavedOne)
{
    typeLine("777", "10", Side::Debit, "0");
    entry.panel().history = QStringLiteral("ABERTURA");
    ASSERT_TRUE(entry.gravar());
    EXPECT_TRUE(entry.panel().history.isEmpty());
    EXPECT_EQ(entry.panel().reference, "ABERTURA");
    typeLine("777", "10", Side::Debit, "5,00");
    ASSERT_TRUE(entry.gravar());
    EXPECT_TRUE(entry.panel().reference.isEmpty());
}

// History code 5 fills PAGTO, and leaving other account 30 and then customer 77 appends
// FORNECEDORES and ACME LTDA to it. The cost centre is padded to six digits, so 12 becomes 000012.
TEST_F(BatchEntryTest, FieldActionsLookUpAndAppendNames)
{
    ASSERT_TRUE(entry.incluir());
    auto& p = entry.panel();
    p.historyCode = QStringLiteral("5");
    EXPECT_TRUE(entry.leaveHistoryCode());
    EXPECT_EQ(p.history, "PAGTO");
    p.otherAccount = QStringLiteral("30");
    EXPECT_TRUE(entry.leaveOtherAccount());
    p.customer = QStringLiteral("77");
    EXPECT_TRUE(entry.leaveCustomer());
    EXPECT_EQ(p.history, "PAGTO FORNECEDORES ACME LTDA");
    p.costCentre = QStringLiteral("12");
    EXPECT_TRUE(entry.leaveCostCentre());
    EXPECT_EQ(p.costCentre, "000012");

    // Member pointers let one loop run each leave action with every code set to the unknown 999
    // and check its own message.
    const std::pair<bool (BatchEntry::*)(), QString> refusals[] = {
        {&BatchEntry::leaveAccount, text::accountMissing},
        {&BatchEntry::leaveCounterpart, text::counterpartMissing},
        {&BatchEntry::leaveHistoryCode, text::historyMissing},
        {&BatchEntry::leaveOtherAccount, text::otherAccountMissing},
        {&BatchEntry::leaveCustomer, text::customerMissing},
    };
    p.account = p.counterpart = p.historyCode = p.otherAccount = p.customer = QStringLiteral("999");
    for (const auto& [action, message] : refusals) {
        ui.clearMessages();
        EXPECT_FALSE((entry.*action)());
        EXPECT_EQ(ui.messageTexts(), QStringList{message});
    }
}

// With costCentreFromBusinessVariant the cost centre box is disabled and copies the business:
// 000003 for the default business 3 and 000042 after leaving business 42.
TEST_F(BatchEntryTest, WithVariant141TheCostCentreFollowsTheBusiness)
{
    session.branchVariant = entries::costCentreFromBusinessVariant;
    BatchEntry variant(session, ui, [] { return today; });
    ASSERT_TRUE(variant.incluir());
    EXPECT_FALSE(variant.costCentreEnabled());
    EXPECT_EQ(variant.panel().costCentre, "000003");
    variant.panel().business = QStringLiteral("42");
    EXPECT_TRUE(variant.leaveBusiness());
    EXPECT_EQ(variant.panel().costCentre, "000042");
}

// Type 99 is refused on inclusion, but a line another program wrote with that type can be changed.
// The change keeps its Num_Baixa 4 and Histo1, writes the credit of 8.5, returns the window to
// Browse and logs an edit under system R.
TEST_F(BatchEntryTest, ALineOfType99CanBeChangedButNotIncluded)
{
    typeLine("5", "10", Side::Debit, "1,00", {}, "99");
    EXPECT_FALSE(entry.gravar());
    EXPECT_EQ(ui.lastMessage().text, text::reservedType);
    entry.cancelar();

    // A generator wrote it, with fields of its own.
    entries::BatchWriter writer(company.db(), today);
    entries::EntryLine line;
    line.batch = {1, 5, 99};
    line.account = 10;
    line.amount = Money::fromWhole(7);
    line.date = QDate(2025, 3, 1);
    line.settlement = 4;
    line.secondHistory = QStringLiteral("DA BAIXA");
    const qint64 id = writer.appendLine(line);
    writer.ensureHeader(line.batch, line.date, QStringLiteral("R"));

    ASSERT_TRUE(entry.selectBatch(5, 99));
    ASSERT_TRUE(entry.alterar(id));
    EXPECT_EQ(entry.panel().amount, "7,00");
    entry.panel().amount = QStringLiteral("8,50");
    entry.panel().side = Side::Credit;
    ASSERT_TRUE(entry.gravar());
    EXPECT_EQ(entry.mode(), BatchEntry::Mode::Browse);
    EXPECT_EQ(rows("Select D_C, Vlr_Contab, Num_Baixa, Histo1 from Loteictb"), QStringList{"1|8.5|4|DA BAIXA"});
    EXPECT_EQ(headers(), QStringList{"1|5|99|2025-03-01|R|0|8.5"});
    EXPECT_TRUE(audit().last().startsWith("E|Edição de Mov Contabil |Filial: 1|Sistema: R|Numero: 5|"));
}

// A wrong password refuses the change and leaves the amount at 1; the right one saves 2. The
// prompt is asked twice, the first time for function 66.
TEST_F(BatchEntryTest, ChangingALineAsksFunction66WithTheLineInTheAccessLog)
{
    testing_support::addRow(company.db(), "Acesso", {{"Codigo", 66}, {"Conteudo", "SEGREDO"}});
    typeLine("777", "10", Side::Debit, "1,00");
    ASSERT_TRUE(entry.gravar());
    entry.cancelar();
    const qint64 id = entry.lines().first().id;

    ASSERT_TRUE(entry.alterar(id));
    entry.panel().amount = QStringLiteral("2,00");
    prompt.answerPassword(QStringLiteral("ERRADA"));
    EXPECT_FALSE(entry.gravar());
    EXPECT_EQ(lines(), QStringList{"10|0|1|202503|TESTE"});
    prompt.answerPassword(QStringLiteral("SEGREDO"));
    EXPECT_TRUE(entry.gravar());
    EXPECT_EQ(lines(), QStringList{"10|0|2|202503|TESTE"});
    EXPECT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(prompt.asked().first().functionNumber, 66);
}

// With processing date 10/03, only the line dated 15/03 goes, and the header stays with no X audit
// entry. After the date moves to 01/03, declining the second question keeps the line. Accepting
// deletes the line and the header, logs the batch deletion with the header's date and totals, and
// clears the current batch.
TEST_F(BatchEntryTest, DeletingABatchKeepsLinesBeforeTheProcessingDateAndThenTheHeader)
{
    setProcessingDate(QDate(2025, 3, 10));
    for (const char* date : {"05/03/2025", "15/03/2025"}) {
        typeLine("777", "10", Side::Debit, "1,00");
        entry.panel().date = date;
        ASSERT_TRUE(entry.gravar());
    }
    entry.cancelar();

    ui.expectConfirm(text::confirmBatchDeletion, true);
    ui.expectConfirm(text::allLinesGo, true);
    ASSERT_TRUE(entry.excluirLote());
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(headers().size(), 1);
    EXPECT_EQ(audit().filter("X|").size(), 0);

    setProcessingDate(QDate(2025, 3, 1));
    ui.expectConfirm(text::confirmBatchDeletion, true);
    ui.expectConfirm(text::allLinesGo, false);
    EXPECT_FALSE(entry.excluirLote());
    EXPECT_EQ(lines().size(), 1);

    ui.expectConfirm(text::confirmBatchDeletion, true);
    ui.expectConfirm(text::allLinesGo, true);
    ASSERT_TRUE(entry.excluirLote());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_EQ(audit().last(), "X|Exclusão de Lote Contabil |Filial: 1|Sistema: C|Numero: 777|Tipo: 1"
                              "|Data: 05/03/2025|Vlr Cred: 0|Vlr Deb: 2");
    EXPECT_FALSE(entry.currentBatch());
}

// Declining keeps the line. Accepting removes only the debit line; the counterpart stays and the
// header totals stay at 3 and 3.
TEST_F(BatchEntryTest, DeletingALineAsksAndLeavesTheTotals)
{
    typeLine("777", "10", Side::Debit, "3,00", "20");
    ASSERT_TRUE(entry.gravar());
    entry.cancelar();
    const qint64 id = entry.lines().first().id;
    ui.expectConfirm(text::confirmLineDeletion, false);
    EXPECT_FALSE(entry.excluir(id));
    ui.expectConfirm(text::confirmLineDeletion, true);
    EXPECT_TRUE(entry.excluir(id));
    EXPECT_EQ(lines(), QStringList{"20|1|3|202503|TESTE"});
    EXPECT_EQ(headers(), QStringList{"1|777|1|2025-03-15|C|3|3"});
}

}  // namespace
