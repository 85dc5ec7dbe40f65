/*
 * Tests of the by-period batch entry window, run through the fixture's session, scripted UI,
 * password prompt and company database. Each test opens an entry with a program path and a page
 * size, and may first seed lines through BatchWriter as another program would. It then drives the
 * window's actions and checks the Loteictb lines, the Lotectb headers, the messages, the focused
 * field and the lines the window holds. The program path decides whether business-88 lines are
 * hidden at first, and the branch variant decides which access function guards a change.
 */
#include "entries/batch_entry_by_period.h"
#include "entries/batch_writer.h"
#include "entries/entry_texts.h"

#include "entries_fixture.h"

#include <gtest/gtest.h>

using entries::BatchEntryByPeriod;
using entries::PanelField;
using entries::Side;
namespace text = entries::entry_text;

namespace {

// Each test starts with an entry already opened on the first program path. Tests that seed lines
// open a new one afterward, so the new entry reads the lines written before it.
struct ByPeriodTest : ::testing::Test, EntriesFixture {
    std::unique_ptr<BatchEntryByPeriod> entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));

    // The entry's clock always returns the fixture's today, which fixes the day-count rules and
    // the from-date filter; pageSize is how many lines one page read brings (10 in the paging
    // test).
    std::unique_ptr<BatchEntryByPeriod> opened(const QString& programPath, int pageSize = 50)
    {
        auto e = std::make_unique<BatchEntryByPeriod>(
            session, ui, programPath, [] { return today; }, pageSize);
        e->open();
        return e;
    }

    // A line as another program writes it, with its header.
    qint64 addLine(const QDate& date, qint64 account, const QString& amount, qint64 business = 1, qint64 batch = 500)
    {
        // Writing through BatchWriter skips the window's checks, so the seeded line carries the
        // business given; the batch key {1, batch, 1} is branch 1, the batch number and type 1.
        entries::BatchWriter writer(company.db(), today);
        entries::EntryLine line;
        line.batch = {1, batch, 1};
        line.account = account;
        // The amount uses the comma-decimal form typed in the panel, and the dereference assumes
        // every amount passed here parses.
        line.amount = *Money::parse(amount);
        line.date = date;
        line.business = business;
        const qint64 id = writer.appendLine(line);
        // The header takes the line's date and system code R, the fifth column that headers()
        // shows.
        writer.ensureHeader(line.batch, date, QStringLiteral("R"));
        return id;
    }

    // Collects the ids the window holds, in window order, so filters and paging can be compared
    // against the ids addLine returned.
    QList<qint64> shownIds()
    {
        QList<qint64> ids;
        for (qsizetype i = 0; i < entry->lines().size(); ++i)
            ids << entry->lines().row(i).id;
        return ids;
    }

    // Fills every field a save checks. Amount and history are always 12,50 and CONFERENCIA, so the
    // validation cases vary only date, batch, type, account, side and counterpart; an empty
    // counterpart means none.
    void typeLine(const QString& date, const QString& batch, const QString& type, const QString& account,
                  std::optional<Side> side, const QString& counterpart = {})
    {
        auto& p = entry->panel();
        p.date = date;
        p.batchNumber = batch;
        p.batchType = type;
        p.account = account;
        p.side = side;
        p.counterpart = counterpart;
        p.amount = QStringLiteral("12,50");
        p.history = QStringLiteral("CONFERENCIA");
    }
};

// Each choice is the name cut or padded to 40 characters, a space, then the code padded to six
// digits. A 45-character name with code 123 gives 40 N's plus ' 000123', 47 characters; the
// seven-digit code 1234567 keeps all its digits, giving 48. TODAS with code 0 comes first, then
// the accounts sorted by name: BANCO 20 comes before CAIXA 10.
TEST_F(ByPeriodTest, TheAccountDropDownListsTodasThenTheAccountsByNameInTheirExactFormat)
{
    const QStringList& choices = entry->accountFilterChoices();
    ASSERT_EQ(choices.size(), 4);
    EXPECT_EQ(choices[0], "TODAS                                    000000");
    EXPECT_EQ(choices[1], "BANCO                                    000020");
    EXPECT_EQ(choices[2], "CAIXA                                    000010");
    EXPECT_EQ(choices[3], "FORNECEDORES                             000030");
    EXPECT_EQ(entries::accountChoiceText(QString(45, QLatin1Char('N')), 1234567).size(), 47 + 1);
    EXPECT_EQ(entries::accountChoiceText(QString(45, QLatin1Char('N')), 123),
              QString(40, QLatin1Char('N')) + " 000123");
    // The code is read back from the end of a choice, 10 for CAIXA, and text without a code gives
    // nullopt.
    EXPECT_EQ(entries::codeOfAccountChoice(choices[2]), 10);
    EXPECT_EQ(entries::codeOfAccountChoice("CURTA"), std::nullopt);
}

// Each case starts a fresh inclusion and expects gravar to fail with exactly one message, focus on
// the named field and the window still on Maintenance. No case writes a row.
TEST_F(ByPeriodTest, GravarChecksRunInTheirOrderAndWriteNothing)
{
    struct Case {
        const char* date;
        const char* batch;
        const char* type;
        const char* account;
        std::optional<Side> side;
        const char* counterpart;
        QString message;
        PanelField focus;
    };
    // The cases follow the order of the checks: blank date first, even with every other field
    // empty, then batch size, blank batch (0 counts as blank), type, account, side, counterpart
    // and last the date's validity. Every field before the one each case breaks is valid.
    const Case cases[] = {
        // A blank date comes before everything else that is missing.
        {"  /  /    ", "", "", "", std::nullopt, "", text::dateBlank, PanelField::Date},
        {"", "100000000", "1", "10", Side::Debit, "", text::batchTooLarge, PanelField::BatchNumber},
        {"15/03/2025", "0", "1", "10", Side::Debit, "", text::batchBlank, PanelField::BatchNumber},
        {"15/03/2025", "777", "", "10", Side::Debit, "", text::typeBlank, PanelField::BatchType},
        {"15/03/2025", "777", "1", " ", Side::Debit, "", text::accountBlank, PanelField::Account},
        {"15/03/2025", "777", "1", "55", Side::Debit, "", text::accountMissing, PanelField::Account},
        {"15/03/2025", "777", "1", "10", std::nullopt, "", text::sideMissing, PanelField::Side},
        {"15/03/2025", "777", "1", "10", Side::Debit, "99", entries::period_text::counterpartMissing,
         PanelField::Counterpart},
        {"31/02/2025", "777", "1", "10", Side::Debit, "", "'31/02/2025' is not a valid date", PanelField::Date},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        entry->fechar();
        ASSERT_TRUE(entry->incluir());
        // A new inclusion in this window starts with an empty date box.
        EXPECT_TRUE(entry->panel().date.isEmpty());
        typeLine(c.date, c.batch, c.type, c.account, c.side, c.counterpart);
        // An empty date in a case means a valid one filled in after typing, so that case breaks
        // only the batch number.
        if (QString(c.date).isEmpty())
            entry->panel().date = QStringLiteral("15/03/2025");
        // Cleared after typing, so only the messages raised by gravar are compared.
        ui.clearMessages();
        EXPECT_FALSE(entry->gravar());
        EXPECT_EQ(ui.messageTexts(), QStringList{c.message});
        EXPECT_EQ(entry->focus(), c.focus);
        EXPECT_EQ(entry->page(), BatchEntryByPeriod::Page::Maintenance);
    }
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(headers().isEmpty());

    // Account 0 does nothing at all.
    typeLine("15/03/2025", "777", "1", "0", Side::Debit);
    ui.clearMessages();
    EXPECT_FALSE(entry->gravar());
    // Account 0 refuses the save without any message, and nothing is written.
    EXPECT_TRUE(ui.messages().empty());
}

// A debit on 10 with counterpart 20 writes two lines, D_C 0 and 1, each of 12.5, with year-month
// 202503 from 15/03/2025. The verified flag is stored on the typed line only. The header's totals
// stay empty and no audit table is created for the day.
TEST_F(ByPeriodTest, ASavedLineWritesItsCounterpartAndHeaderWithoutTotalsOrAuditAndStartsTheNext)
{
    ASSERT_TRUE(entry->incluir());
    typeLine("15/03/2025", "99", "99", "10", Side::Debit, "20");
    entry->panel().historyCode = QStringLiteral("5");
    entry->panel().verified = true;
    ASSERT_TRUE(entry->gravar());

    EXPECT_EQ(lines(99, 99), (QStringList{"10|0|12.5|202503|CONFERENCIA", "20|1|12.5|202503|CONFERENCIA"}));
    EXPECT_EQ(rows("Select Cod_Historico, Conferido from Loteictb order by Autoincremento"),
              (QStringList{"0|true", "0|"}));
    EXPECT_EQ(headers(), QStringList{"1|99|99|2025-03-15|C||"});
    EXPECT_FALSE(company.db().tableExists(session::auditLogTableName(QDate::currentDate())));
    EXPECT_EQ(entry->savedLines().size(), 2);

    // The panel is ready for the next line: batch, date, amount and history stay, history code and
    // counterpart are cleared, other account and customer go back to 0, and focus moves to the
    // account.
    const auto& p = entry->panel();
    EXPECT_EQ(entry->mode(), BatchEntryByPeriod::Mode::Including);
    EXPECT_EQ(p.batchNumber, "99");
    EXPECT_EQ(p.date, "15/03/2025");
    EXPECT_EQ(p.amount, "12,50");
    EXPECT_EQ(p.history, "CONFERENCIA");
    EXPECT_TRUE(p.historyCode.isEmpty());
    EXPECT_TRUE(p.counterpart.isEmpty());
    EXPECT_EQ(p.otherAccount, "0");
    EXPECT_EQ(p.customer, "0");
    EXPECT_EQ(entry->focus(), PanelField::Account);

    // After fechar, showCurrentLine reloads the window with the two saved lines, and the current
    // line is the first of them.
    entry->fechar();
    entry->showCurrentLine();
    EXPECT_EQ(entry->lines().size(), 2);
    ASSERT_TRUE(entry->currentLine());
    EXPECT_EQ(entry->currentLine()->id, entry->lines().row(0).id);
}

TEST_F(ByPeriodTest, WithVariant144ARecentLineIsChangedUnderFunction201AndAnOlderOneUnder66)
{
    session.branchVariant = BatchEntryByPeriod::recentChangeVariant;
    testing_support::addRow(company.db(), "Acesso", {{"Codigo", 66}, {"Conteudo", "SEIS"}});
    testing_support::addRow(company.db(), "Acesso", {{"Codigo", 201}, {"Conteudo", "DOIS"}});
    addLine(today.addDays(-30), 10, "1,00");
    addLine(today.addDays(-90), 10, "2,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));

    const std::pair<QDate, int> cases[] = {{today.addDays(-30), 201}, {today.addDays(-90), 66}};
    for (const auto& [date, function] : cases) {
        SCOPED_TRACE(function);
        // Amount 1 or 2 picks the line; enterAmountBox lands on a line, and localizar moves on
        // only when that is not the one wanted.
        entry->searchAmount() = function == 201 ? QStringLiteral("1") : QStringLiteral("2");
        entry->enterAmountBox();
        if (entry->currentLine()->line.date != date) {
            ASSERT_TRUE(entry->localizar());
        }
        ASSERT_EQ(entry->currentLine()->line.date, date);
        ASSERT_TRUE(entry->alterar());
        entry->panel().history = QStringLiteral("ALTERADO");
        prompt.answerPassword(function == 201 ? QStringLiteral("DOIS") : QStringLiteral("SEIS"));
        ASSERT_TRUE(entry->gravar());
        EXPECT_EQ(prompt.asked().last().functionNumber, function);
        EXPECT_EQ(entry->page(), BatchEntryByPeriod::Page::Lines);
    }
    // Moving a recent line back past 61 days needs 66 as well.
    EXPECT_EQ(entry->changeFunctionFor(today.addDays(-61), today), 201);
    EXPECT_EQ(entry->changeFunctionFor(today.addDays(-10), today.addDays(-62)), 66);
    session.branchVariant = 0;
    // Without the variant every change asks 66, even for a line dated today.
    EXPECT_EQ(entry->changeFunctionFor(today, today), 66);
    EXPECT_EQ(rows("Select Historico from Loteictb"), (QStringList{"ALTERADO", "ALTERADO"}));
}

// Lines a and c both hold 10,00. localizar searches from the line after the current one, so from a
// it lands on c. A second search finds no further match, returns false and leaves e, the last
// line, current. A malformed amount such as 1,0,0 returns false with one message.
TEST_F(ByPeriodTest, LocalizarMovesPastTheCurrentLineToTheNextWithTheAmount)
{
    const QDate d(2025, 3, 1);
    const qint64 a = addLine(d, 10, "10,00");
    addLine(d.addDays(1), 10, "20,00");
    const qint64 c = addLine(d.addDays(2), 10, "10,00");
    const qint64 e = addLine(d.addDays(3), 10, "30,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));

    entry->enterAmountBox();
    EXPECT_EQ(entry->currentLine()->id, a);
    entry->searchAmount() = QStringLiteral("10,00");
    EXPECT_TRUE(entry->localizar());
    EXPECT_EQ(entry->currentLine()->id, c);
    // No further line has it: the search ends on the last line.
    EXPECT_FALSE(entry->localizar());
    EXPECT_EQ(entry->currentLine()->id, e);

    entry->searchAmount() = QStringLiteral("1,0,0");
    ui.clearMessages();
    EXPECT_FALSE(entry->localizar());
    EXPECT_EQ(ui.messages().size(), 1u);
}

// marcar flips Conferido on the current line: true on the first call, false on the second.
// showCurrentLine rereads it, so the window's row shows the stored flag.
TEST_F(ByPeriodTest, MarcarTwiceLeavesTheLineNotVerified)
{
    addLine(QDate(2025, 3, 1), 10, "1,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));
    ASSERT_TRUE(entry->marcar());
    EXPECT_EQ(rows("Select Conferido from Loteictb"), QStringList{"true"});
    entry->showCurrentLine();
    EXPECT_TRUE(entry->lines().row(0).verified);
    ASSERT_TRUE(entry->marcar());
    EXPECT_EQ(rows("Select Conferido from Loteictb"), QStringList{"false"});
}

// Another workstation's entry holds the only line in an alteration. Answering no to the OK/cancel
// question makes both marcar and alterar fail, keeps the window on Lines and leaves Conferido
// unset.
TEST_F(ByPeriodTest, AnotherWorkstationHoldingTheLineStopsMarcarAndAlterar)
{
    addLine(QDate(2025, 3, 1), 10, "1,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));
    testing_support::OtherWorkstation other(company, session);
    BatchEntryByPeriod holder(other.session, other.ui, QStringLiteral("/opt/contabil"), [] { return today; });
    holder.open();
    ASSERT_TRUE(holder.alterar());

    ui.expectOkCancel("", false);
    EXPECT_FALSE(entry->marcar());
    ui.expectOkCancel("", false);
    EXPECT_FALSE(entry->alterar());
    EXPECT_EQ(entry->page(), BatchEntryByPeriod::Page::Lines);
    EXPECT_EQ(rows("Select Conferido from Loteictb"), QStringList{""});
}

// Opened from the second path, the window leaves out business 88 at first. Choosing BANCO (20)
// shows only that account's lines, the business-88 one among them, and choosing TODAS shows all
// three. The business-0 line stays visible throughout.
TEST_F(ByPeriodTest, AKmInstallationHidesBusiness88UntilTodasIsChosen)
{
    const QDate d(2025, 3, 1);
    const qint64 plain = addLine(d, 10, "1,00", 1);
    const qint64 hidden = addLine(d.addDays(1), 20, "2,00", 88);
    const qint64 other = addLine(d.addDays(2), 20, "3,00", 0);

    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));
    EXPECT_FALSE(entry->hidesBusiness88());
    EXPECT_EQ(shownIds(), (QList<qint64>{plain, hidden, other}));

    entry = opened(QStringLiteral("/home/loja/KmContabil/contabil"));
    EXPECT_TRUE(entry->hidesBusiness88());
    EXPECT_EQ(shownIds(), (QList<qint64>{plain, other}));
    entry->chooseAccount(entry->accountFilterChoices()[1]);  // BANCO, 20
    EXPECT_EQ(shownIds(), (QList<qint64>{hidden, other}));
    entry->chooseAccount(entry->accountFilterChoices()[0]);  // TODAS
    EXPECT_EQ(shownIds(), (QList<qint64>{plain, hidden, other}));
}

// Only lines from the typed date through today stay: the February line and the one dated tomorrow
// drop out. An impossible date returns false, and the blank date mask removes the filter, so all
// three show again.
TEST_F(ByPeriodTest, FiltrarKeepsTheLinesFromTheDateTypedToToday)
{
    addLine(QDate(2025, 2, 1), 10, "1,00");
    const qint64 march = addLine(QDate(2025, 3, 5), 10, "1,00");
    addLine(today.addDays(1), 10, "1,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));
    EXPECT_EQ(entry->lines().size(), 3);
    ASSERT_TRUE(entry->filterFromDate(QStringLiteral("01/03/2025")));
    EXPECT_EQ(shownIds(), QList<qint64>{march});
    EXPECT_FALSE(entry->filterFromDate(QStringLiteral("32/03/2025")));
    ASSERT_TRUE(entry->filterFromDate(QStringLiteral("  /  /    ")));
    EXPECT_EQ(entry->lines().size(), 3);
}

// With 23 lines and page size 10, open reads the first 10. Two pageAfter calls add 10 and then 3,
// after which the window is at the end and a further page is empty. Rows come in date order.
TEST_F(ByPeriodTest, TheLinesAreReadAPageAtATimeAtEitherEnd)
{
    for (int day = 0; day < 23; ++day)
        addLine(QDate(2025, 1, 1).addDays(day), 10, "1,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"), 10);
    auto& window = entry->lines();
    EXPECT_EQ(window.size(), 10);
    EXPECT_TRUE(window.atStart());
    EXPECT_FALSE(window.atEnd());
    window.append(window.pageAfter());
    window.append(window.pageAfter());
    EXPECT_EQ(window.size(), 23);
    EXPECT_TRUE(window.atEnd());
    EXPECT_TRUE(window.pageAfter().rows.isEmpty());
    for (int i = 1; i < 23; ++i)
        EXPECT_LT(window.row(i - 1).line.date, window.row(i).line.date);

    // Around a line in the middle, then back to the start.
    ASSERT_TRUE(entry->setCurrentLine(window.at(15).mark));
    const qint64 middle = entry->currentLine()->id;
    entry->showCurrentLine();
    EXPECT_EQ(window.size(), 5 + 8);
    EXPECT_EQ(window.indexOf(middle), 5);
    EXPECT_FALSE(window.atStart());
    EXPECT_TRUE(window.atEnd());
    window.prepend(window.pageBefore());
    EXPECT_EQ(window.size(), 23);
    EXPECT_TRUE(window.atStart());
}

// Declining the question keeps the line. Accepting deletes the current line, the first one, so
// only the second remains.
TEST_F(ByPeriodTest, ExcluirAsksAndDeletesTheCurrentLine)
{
    addLine(QDate(2025, 3, 1), 10, "1,00");
    const qint64 kept = addLine(QDate(2025, 3, 2), 10, "2,00");
    entry = opened(QStringLiteral("/opt/contabil/bin/contabil"));
    ui.expectConfirm(text::confirmLineDeletion, false);
    EXPECT_FALSE(entry->excluir());
    ui.expectConfirm(text::confirmLineDeletion, true);
    EXPECT_TRUE(entry->excluir());
    entry->showCurrentLine();
    EXPECT_EQ(shownIds(), QList<qint64>{kept});
}

// This window uses its own period_text messages for an unknown counterpart or history code, shown
// in the order the actions run; a known code 5 fills the history with PAGTO.
TEST_F(ByPeriodTest, FieldActionsUseThisWindowsMessages)
{
    ASSERT_TRUE(entry->incluir());
    auto& p = entry->panel();
    p.counterpart = p.historyCode = QStringLiteral("999");
    EXPECT_FALSE(entry->leaveCounterpart());
    EXPECT_FALSE(entry->leaveHistoryCode());
    EXPECT_EQ(ui.messageTexts(),
              (QStringList{entries::period_text::counterpartMissing, entries::period_text::historyMissing}));
    p.historyCode = QStringLiteral("5");
    EXPECT_TRUE(entry->leaveHistoryCode());
    EXPECT_EQ(p.history, "PAGTO");
}

}  // namespace
