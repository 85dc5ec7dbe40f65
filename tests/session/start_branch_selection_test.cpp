// The choice of the branch: the list, the access check of function 40, the
// access code of variant 75, the session values and the account-code repair.

#include "database/table.h"
#include "session/account_code_repair.h"
#include "session/branch_selection.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using session::BranchSelection;
using Outcome = BranchSelection::Outcome;
using testing_support::addRow;

namespace {

class BranchSelectionTest : public ::testing::Test {
protected:
    // settings is built from home.path() in the initializer list. This works only because home is
    // declared before settings, and members are initialised in declaration order.
    BranchSelectionTest() : settings(home.path())
    {
        session.company = &company.db();
        session.accessPrompt = &prompt;
        session.settings = &settings;
        session.homeFolder = home.path();
        session.companyName = QStringLiteral("ALFA COMERCIO");
    }

    // Writes one Filial row. variant goes into FatModNf, terminalServer into TermServ and
    // legacyDirectory into DirCobol.
    void addBranch(int code, const QString& name, int variant = 0, bool terminalServer = false,
                   const QString& legacyDirectory = {})
    {
        addRow(company.db(), "Filial",
               {{"Filial", code},
                {"Nome", name},
                {"FatModNf", variant},
                {"TermServ", terminalServer},
                {"DirCobol", legacyDirectory}});
    }
    // The Acesso row with code 40 holds the password that the access prompt's answer is checked
    // against. RefusedAccessCheckChangesNothing shows that "FILIAL" is accepted for "filial", so
    // letter case does not matter.
    void guardBranches(const QString& password)
    {
        addRow(company.db(), "Acesso", {{"Codigo", 40}, {"Conteudo", password}, {"Descricao", "FILIAL"}});
    }

    testing_support::TempCompany company;
    QTemporaryDir home;
    session::ProgramSettings settings;
    testing_support::ScriptedAccessPrompt prompt;
    ScriptedUi ui;
    session::SessionContext session;
};

TEST_F(BranchSelectionTest, ListShowsEveryBranchInKeyOrder)
{
    addBranch(12, QStringLiteral("FILIAL CENTRO"));
    addBranch(1, QStringLiteral("MATRIZ"));
    addBranch(1200, QStringLiteral("DEPOSITO"));
    BranchSelection selection(session, ui);
    // Items are the code padded to three digits, a hyphen and the name, sorted by code rather than
    // by insertion. A four-digit code such as 1200 keeps all four digits.
    EXPECT_EQ(selection.branchItems(), QStringList({"001-MATRIZ", "012-FILIAL CENTRO", "1200-DEPOSITO"}));

    // A code of four digits still finds its branch by name.
    EXPECT_EQ(selection.choose(QStringLiteral("1200-DEPOSITO")), Outcome::Entered);
    EXPECT_EQ(session.branchCode, 1200);
}

TEST_F(BranchSelectionTest, EnteringFillsTheSession)
{
    // This branch fills every optional field, so each one can be checked in the session after
    // entering.
    addBranch(3, QStringLiteral("LOJA SUL"), 141, true, QStringLiteral("C:\\COBOL"));
    BranchSelection selection(session, ui);
    EXPECT_EQ(selection.choose(QStringLiteral("003-LOJA SUL")), Outcome::Entered);
    // Once a branch is entered, the list is disabled.
    EXPECT_FALSE(selection.listEnabled());
    EXPECT_EQ(session.branchCode, 3);
    EXPECT_EQ(session.branchName, "LOJA SUL");
    EXPECT_EQ(session.branchVariant, 141);
    EXPECT_TRUE(session.printing.terminalServer);
    EXPECT_EQ(session.legacyDirectory, "C:\\COBOL");
    EXPECT_EQ(session.moduleName, "CONTABILIDADE");
    EXPECT_EQ(session.branchModuleName, "CONTABILIDADE");
    // The pitch code is the single character with code 18.
    EXPECT_EQ(session.printing.pitchCode, QString(QChar(18)));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BranchSelectionTest, ServidorFileTurnsTerminalServerPrintingOff)
{
    addBranch(3, QStringLiteral("LOJA SUL"), 0, true);
    // An empty Servidor.txt in the home folder is enough to switch terminal-server printing off,
    // even though the branch row has TermServ set.
    QFile(QDir(home.path()).filePath("Servidor.txt")).open(QIODevice::WriteOnly);
    BranchSelection selection(session, ui);
    EXPECT_EQ(selection.choose(QStringLiteral("003-LOJA SUL")), Outcome::Entered);
    EXPECT_FALSE(session.printing.terminalServer);
}

TEST_F(BranchSelectionTest, BranchesOfTheSameNameSelectTheFirstInKeyOrder)
{
    addBranch(5, QStringLiteral("LOJA"), 0);
    addBranch(2, QStringLiteral("LOJA"), 9);
    BranchSelection selection(session, ui);
    // The code part of the item is not used. "005-LOJA" selects branch 2, the first "LOJA" in key
    // order, and its variant 9 shows which row was taken.
    EXPECT_EQ(selection.choose(QStringLiteral("005-LOJA")), Outcome::Entered);
    EXPECT_EQ(session.branchCode, 2);
    EXPECT_EQ(session.branchVariant, 9);
}

TEST_F(BranchSelectionTest, RefusedAccessCheckChangesNothing)
{
    addBranch(1, QStringLiteral("MATRIZ"), 0);
    guardBranches(QStringLiteral("filial"));
    // A wrong answer gives AccessRefused, keeps the list enabled and leaves the session untouched.
    // Exactly one prompt is made, for function 40, and one "Senha invalida" message is shown.
    prompt.answerPassword(QStringLiteral("errada"));
    BranchSelection selection(session, ui);
    EXPECT_EQ(selection.choose(QStringLiteral("001-MATRIZ")), Outcome::AccessRefused);
    EXPECT_TRUE(selection.listEnabled());
    EXPECT_EQ(session.branchCode, 0);
    EXPECT_TRUE(session.branchName.isEmpty());
    EXPECT_EQ(ui.messageTexts(), QStringList{"Senha invalida"});
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().functionNumber, 40);

    // The same selection object can be retried after a refusal and enters with the right password.
    prompt.answerPassword(QStringLiteral("FILIAL"));
    EXPECT_EQ(selection.choose(QStringLiteral("001-MATRIZ")), Outcome::Entered);
}

TEST_F(BranchSelectionTest, Variant75AsksTheAccessCode)
{
    addBranch(75, QStringLiteral("CLIENTE 75"), 75);
    struct Case {
        const char* what;
        QString companyName;
        QString configured;            // empty: the setting is missing
        std::optional<QString> typed;  // nullopt: not asked, or cancelled when asked
        bool asked;
        Outcome outcome;
    };
    const Case cases[] = {
        {"default code", "ALFA", {}, QStringLiteral("tavrel582"), true, Outcome::Entered},
        {"wrong code", "ALFA", {}, QStringLiteral("TAVREL582"), true, Outcome::AccessCodeRefused},
        {"cancelled", "ALFA", {}, std::nullopt, true, Outcome::AccessCodeRefused},
        {"configured code", "ALFA", "outro-codigo", QStringLiteral("outro-codigo"), true, Outcome::Entered},
        {"default no longer valid", "ALFA", "outro-codigo", QStringLiteral("tavrel582"), true,
         Outcome::AccessCodeRefused},
        {"company CAIXA is not asked", "CAIXA", {}, std::nullopt, false, Outcome::Entered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty configured code removes the settings file, so the built-in default code
        // applies. The "default no longer valid" case shows that a configured code replaces the
        // default.
        if (c.configured.isEmpty())
            QFile::remove(settings.filePath());
        else
            settings.setValue(BranchSelection::variant75AccessCodeKey, c.configured);
        // The session is reset because each earlier case filled it, and only the links the
        // selection needs are set again.
        session = {};
        session.company = &company.db();
        session.accessPrompt = &prompt;
        session.settings = &settings;
        session.homeFolder = home.path();
        session.companyName = c.companyName;
        ScriptedUi caseUi;
        // An input is queued only for the cases that ask. The CAIXA company is never prompted.
        if (c.asked)
            caseUi.expectInput(QStringLiteral("senha"), c.typed);
        BranchSelection selection(session, caseUi);
        EXPECT_EQ(selection.choose(QStringLiteral("075-CLIENTE 75")), c.outcome);
        EXPECT_FALSE(selection.listEnabled());
        // branchCode is set even when the access code is refused. Only the module name stays empty
        // in that outcome.
        EXPECT_EQ(session.branchCode, 75);
        if (c.outcome == Outcome::AccessCodeRefused) {
            EXPECT_TRUE(session.moduleName.isEmpty());
        }
        if (c.asked) {
            // A case that asks produces exactly one message, the "Senha de acesso" input itself.
            EXPECT_EQ(caseUi.messages().front().caption, "Senha de acesso");
            EXPECT_EQ(caseUi.messages().size(), 1u);
        }
    }
}

TEST_F(BranchSelectionTest, NoBranchesOrAnUnknownNameDoNothing)
{
    BranchSelection selection(session, ui);
    EXPECT_TRUE(selection.branchItems().isEmpty());
    // With no branches, even an empty name gives NoBranch along with the "no branch registered"
    // message.
    EXPECT_EQ(selection.choose(QString()), Outcome::NoBranch);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Nenhuma filial cadastrada nesta empresa."});

    addBranch(1, QStringLiteral("MATRIZ"));
    // A name that matches no branch gives NoBranch without prompting and without changing the
    // session.
    EXPECT_EQ(selection.choose(QStringLiteral("001-OUTRA")), Outcome::NoBranch);
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(session.branchCode, 0);
}

// ---------------------------------------------------------------- repair

using Levels = QStringList;  // Nivel5 .. Nivel9

class AccountCodeRepairTest : public ::testing::Test {
protected:
    // Nivel1 to Nivel4 are always filled. Entry i of levels goes into Nivel(5+i), and a null entry
    // leaves that field unset; for example, none in the last slot leaves Nivel9 unwritten.
    void addAccount(int branch, int code, const Levels& levels)
    {
        testing_support::FieldValues values{{"Filial", branch}, {"Cod_Reduz", code}, {"Nome", "CONTA"},
                                            {"Nivel1", "01"},   {"Nivel2", "001"},   {"Nivel3", "001"},
                                            {"Nivel4", "001"}};
        for (int i = 0; i < levels.size(); ++i) {
            if (!levels[i].isNull())
                values.append({QStringLiteral("Nivel%1").arg(5 + i), levels[i]});
        }
        addRow(company.db(), "Contas", values);
    }
    // Finds the account by the key (branch, code). It returns an empty list when the account is
    // missing, and otherwise the five strings Nivel5 to Nivel9.
    Levels levelsOf(int branch, int code)
    {
        db::Table contas(company.db(), "Contas");
        contas.open();
        if (!contas.findKey({branch, code}))
            return {};
        Levels levels;
        for (int level = 5; level <= 9; ++level)
            levels << contas.asString(QStringLiteral("Nivel%1").arg(level));
        return levels;
    }

    testing_support::TempCompany company;
    ScriptedUi ui;
};

TEST_F(AccountCodeRepairTest, RepairsTheBranchAccountsInOneEditEach)
{
    // A null QString, unlike an empty one, makes addAccount skip the field entirely.
    const QString none;                                                   // a level never filled
    addAccount(1, 10, {"0002", "000003", "000004", "000010", "000099"});  // Nivel8 repeats the code, Nivel9 wrong
    addAccount(1, 20, {none, none, none, none, "000020"});                // empty levels
    addAccount(1, 30, {"0002", "000003", "000004", "000005", none});      // no Nivel9
    addAccount(1, 40, {"0002", "000003", "000004", "000005", "000040"});  // right
    addAccount(2, 50, {"0002", "000003", "000004", "000005", "000001"});  // another branch

    // Worked from the rows above. For account 10, Nivel8 equals the code and becomes 000001, and
    // Nivel9 becomes the code padded to six digits, 000010. Account 20 gets 0001 and 000001 in
    // every empty level and 000020 in Nivel9. Account 30 only gains Nivel9. Branch 2 stays wrong
    // because only branch 1 is repaired.
    EXPECT_TRUE(session::repairAccountCodes(company.db(), 1, ui));

    EXPECT_EQ(levelsOf(1, 10), Levels({"0002", "000003", "000004", "000001", "000010"}));
    EXPECT_EQ(levelsOf(1, 20), Levels({"0001", "000001", "000001", "000001", "000020"}));
    EXPECT_EQ(levelsOf(1, 30), Levels({"0002", "000003", "000004", "000005", "000030"}));
    EXPECT_EQ(levelsOf(1, 40), Levels({"0002", "000003", "000004", "000005", "000040"}));
    EXPECT_EQ(levelsOf(2, 50), Levels({"0002", "000003", "000004", "000005", "000001"}));
    EXPECT_EQ(ui.messageTexts(),
              QStringList{QStringLiteral("Clique em OK para corrigir as contas\n\rIsso pode levar alguns minutos")});

    // Nothing left to repair: no message.
    ui.clearMessages();
    EXPECT_TRUE(session::repairAccountCodes(company.db(), 1, ui));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AccountCodeRepairTest, AccountGoneMeanwhileIsReportedAndTheRepairGoesOn)
{
    addAccount(1, 20, {QString(), QString(), QString(), QString(), "000099"});
    // Code 15 does not exist, so it gives "Conta nao cadastrada". The repair then goes on to
    // account 20 and still returns true.
    EXPECT_TRUE(session::repairListedAccounts(company.db(), 1, {15, 20}, ui));
    EXPECT_EQ(ui.messageTexts(), QStringList{"Conta nao cadastrada"});
    EXPECT_EQ(levelsOf(1, 20), Levels({"0001", "000001", "000001", "000001", "000020"}));
}

TEST_F(AccountCodeRepairTest, EnteringABranchRepairsItsChart)
{
    // Entering the branch runs the repair of its accounts. The one message expected is the repair
    // confirmation.
    addRow(company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
    addAccount(1, 20, {QString(), QString(), QString(), QString(), "000099"});
    session::SessionContext session;
    session.company = &company.db();
    testing_support::ScriptedAccessPrompt prompt;
    session.accessPrompt = &prompt;
    BranchSelection selection(session, ui);
    EXPECT_EQ(selection.choose(QStringLiteral("001-MATRIZ")), Outcome::Entered);
    EXPECT_EQ(levelsOf(1, 20), Levels({"0001", "000001", "000001", "000001", "000020"}));
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
