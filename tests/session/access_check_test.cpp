// The access check of guarded function numbers: Acesso passwords, the user
// sign-on from Usuarios and the monthly access log.

#include "database/table.h"
#include "session/access_check.h"
#include "session/access_log.h"
#include "session/password_match.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

using session::AccessCheck;
using testing_support::addRow;

namespace {

// Exercises AccessCheck against Acesso and Usuarios rows seeded into a temporary company database.
// A scripted prompt supplies the typed answers and a scripted UI records every message shown. Each
// check builds a fresh AccessCheck with a clock pinned to signOnTime, so log timestamps and the
// month's log table are predictable. Answers queued on the prompt are consumed in order by later
// checks. Tests set session.logContext before a check to see what the log row carries and that the
// check clears it afterwards.
const QDateTime signOnTime(QDate(2005, 2, 10), QTime(9, 30, 15));

// The members are built before the constructor body runs, so the database and prompt addresses
// stored in the session are already valid.
class AccessCheckTest : public ::testing::Test {
protected:
    AccessCheckTest()
    {
        // session is declared last and so is destroyed first, before the company and prompt it
        // points to.
        session.company = &company.db();
        session.accessPrompt = &prompt;
    }

    // signOn fills Inf_Usuario. "S" or "s" asks for the user panel, and "N" asks only the function
    // password. The description is what the log's Acesso column receives, cut to 30 characters.
    void addFunction(int number, const QString& password, const QString& signOn = {},
                     const QString& description = QStringLiteral("ALTERA LANCAMENTO"))
    {
        addRow(company.db(), "Acesso",
               {{"Codigo", number}, {"Conteudo", password}, {"Descricao", description}, {"Inf_Usuario", signOn}});
    }
    void addUser(const QString& code, const QString& password, const QString& level = QStringLiteral("SUP"))
    {
        addRow(company.db(), "Usuarios", {{"Codigo", code}, {"Senha", password}, {"Nivel", level}});
    }
    // Only the session, the database and the prompt's queue carry over between checks, because
    // each call makes a new AccessCheck. The lambda fixes the time written to the log.
    bool check(int number)
    {
        return AccessCheck(session, ui, prompt, [] { return signOnTime; }).check(number);
    }
    // DataHora as ISO text, then the text fields.
    QList<QStringList> logRows(const QDate& month = signOnTime.date())
    {
        QList<QStringList> rows;
        // The month picks the log table, and these tests expect February 2005 to be Log0502.
        db::Table log(company.db(), session::accessLogName(month));
        log.open();
        for (log.first(); !log.eof(); log.next()) {
            // Reading DataHora as a QDateTime and printing ISO text turns the expected value into
            // a plain string such as 2005-02-10T09:30:15.
            rows.append({log.value("DataHora").toDateTime().toString(Qt::ISODate), log.asString("Tabela"),
                         log.asString("Acesso"), log.asString("Registro"), log.asString("Operacao"),
                         log.asString("Usuario")});
        }
        return rows;
    }

    // Receives the Acesso, Usuarios and monthly log tables, and is discarded with the fixture.
    testing_support::TempCompany company;
    // Holds the queued answers, and asked() keeps each prompt's caption and whether the user
    // fields were shown.
    testing_support::ScriptedAccessPrompt prompt;
    ScriptedUi ui;
    session::SessionContext session;
};

// Function 40 has no row, and function 9's password is only spaces. Both pass without asking
// anything, and the log context is still cleared.
TEST_F(AccessCheckTest, FunctionWithoutRowOrWithBlankPasswordIsFreeAndAsksNothing)
{
    addFunction(9, QStringLiteral("   "));
    session.logContext = {"Lotei", "1-2-3", "A"};
    EXPECT_TRUE(check(40));
    EXPECT_TRUE(check(9));
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(session.logContext.table.isEmpty());
}

// The stored " Lanca " and the typed text are both trimmed and compared case-free. Surrounding
// spaces are ignored but extra characters are not, and an empty answer counts as wrong rather than
// as a cancel.
TEST_F(AccessCheckTest, FunctionPasswordIsComparedTrimmedAndIgnoringCase)
{
    addFunction(111, QStringLiteral(" Lanca "));
    struct Case {
        const char* typed;
        bool allowed;
    };
    const Case cases[] = {{"lanca", true}, {"  LANCA", true}, {"LaNcA  ", true}, {"lanca2", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clearMessages();
        prompt.answerPassword(QString::fromUtf8(c.typed));
        EXPECT_EQ(check(111), c.allowed);
        if (c.allowed) {
            EXPECT_TRUE(ui.messages().empty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
            EXPECT_EQ(ui.lastMessage().text, "Senha invalida");
        }
    }
    // One ask per case shows that a correct earlier answer is never remembered, so every check
    // asks again.
    ASSERT_EQ(prompt.asked().size(), 5);
    EXPECT_EQ(prompt.asked().first().caption, "Entre com a senha 111");
    EXPECT_FALSE(prompt.asked().first().withUser);
}

TEST_F(AccessCheckTest, CancelRefusesWithoutMessage)
{
    addFunction(67, QStringLiteral("x"));
    // std::nullopt stands for the user cancelling, which refuses with no error, unlike a wrong
    // password.
    prompt.answer(std::nullopt);
    EXPECT_FALSE(check(67));
    EXPECT_TRUE(ui.messages().empty());
}

// With a sign-on flag, one panel collects the function password, user code and user password. The
// code is exact-matched, the user password is compared case-free but untrimmed, and each failure
// stops the check with its own message.
TEST_F(AccessCheckTest, UserSignOnRefusals)
{
    addFunction(66, QStringLiteral("senha"), QStringLiteral("s"));
    addUser(QStringLiteral("ANA"), QStringLiteral("Segredo"));
    struct Case {
        const char* what;
        const char* functionPassword;
        const char* user;
        const char* userPassword;
        const char* message;
    };
    const Case cases[] = {
        {"wrong function password", "outra", "ANA", "segredo", "Senha invalida"},
        {"unknown user", "senha", "BIA", "segredo", "Usuário não cadastrado!"},
        {"user code is matched exactly", "senha", "ana", "segredo", "Usuário não cadastrado!"},
        {"wrong user password", "senha", "ANA", "segredo1", "A senha do usuário é inválida!"},
        {"user password is not trimmed", "senha", "ANA", " segredo", "A senha do usuário é inválida!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clearMessages();
        prompt.answerSignOn(QString::fromUtf8(c.functionPassword), QString::fromUtf8(c.user),
                            QString::fromUtf8(c.userPassword));
        EXPECT_FALSE(check(66));
        EXPECT_EQ(ui.messageTexts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_TRUE(prompt.asked().first().withUser);
    // A refused sign-on never sets a user in the session.
    EXPECT_TRUE(session.userCode.isEmpty());
    // The month's log exists from the first time the user panel was asked, without rows.
    EXPECT_TRUE(company.db().tableExists("Log0502"));
    EXPECT_TRUE(logRows().isEmpty());
}

// A correct sign-on copies the user's code and level into the session. It appends one log row with
// the clock's time, the caller's context, the function description and the user.
TEST_F(AccessCheckTest, SignOnSetsTheUserAndLogsWithTheCallersContextThenClearsIt)
{
    addFunction(66, QStringLiteral("senha"), QStringLiteral("S"),
                QStringLiteral("ALTERACAO DE LANCAMENTO CONTABIL - LOTES"));
    addUser(QStringLiteral("ANA"), QStringLiteral("Segredo"), QStringLiteral("SUP"));
    EXPECT_FALSE(company.db().tableExists("Log0502"));

    session.logContext = {"Lotei", "20050201-2-15]NF 10(150.00)0=VENDA", "A"};
    prompt.answerSignOn(QStringLiteral("SENHA"), QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
    EXPECT_TRUE(check(66));
    // The context is cleared after logging so that it cannot leak into the next guarded call.
    EXPECT_TRUE(session.logContext.table.isEmpty() && session.logContext.record.isEmpty() &&
                session.logContext.operation.isEmpty());
    EXPECT_EQ(session.userCode, "ANA");
    EXPECT_EQ(session.userLevel, "SUP");

    // The second check logs an empty context: the caller did not set it again.
    prompt.answerSignOn(QStringLiteral("senha"), QStringLiteral("ANA"), QStringLiteral("segredo"));
    EXPECT_TRUE(check(66));

    const QList<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 2);
    // Acesso is cut to the field's 30 characters.
    EXPECT_EQ(rows[0], QStringList({"2005-02-10T09:30:15", "Lotei", "ALTERACAO DE LANCAMENTO CONTAB",
                                    "20050201-2-15]NF 10(150.00)0=VENDA", "A", "ANA"}));
    // Tabela, Registro and Operacao are empty here because the first check cleared logContext and
    // nothing set it again.
    EXPECT_EQ(rows[1], QStringList({"2005-02-10T09:30:15", "", "ALTERACAO DE LANCAMENTO CONTAB", "", "", "ANA"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AccessCheckTest, RefusalAlsoClearsTheLogContext)
{
    addFunction(68, QStringLiteral("x"));
    session.logContext = {"Lotei", "1-2-3", "E"};
    prompt.answerPassword(QStringLiteral("y"));
    EXPECT_FALSE(check(68));
    EXPECT_TRUE(session.logContext.record.isEmpty());
}

// Branch variant 164 shows the Inf_Usuario flag as a message before asking. With "N" only the
// password is asked and nothing is logged, so the month's table is never created.
TEST_F(AccessCheckTest, Variant164ShowsTheSignOnFlagBeforeAsking)
{
    addFunction(111, QStringLiteral("x"), QStringLiteral("N"));
    session.branchVariant = 164;
    prompt.answerPassword(QStringLiteral("x"));
    EXPECT_TRUE(check(111));
    EXPECT_EQ(ui.messageTexts(), QStringList{"N"});
    EXPECT_FALSE(company.db().tableExists("Log0502"));
}

// hashedPassword stores a digest under a rule: TrimmedCaseFree for the function password and
// CaseFree for the user's. The trailing space after SEGREDO therefore fails here exactly as it
// would in plain text.
TEST_F(AccessCheckTest, HashedPasswordsAreAcceptedUnderTheSameRules)
{
    addFunction(66, session::hashedPassword(QStringLiteral(" Senha "), session::PasswordRule::TrimmedCaseFree),
                QStringLiteral("S"));
    addUser(QStringLiteral("ANA"), session::hashedPassword(QStringLiteral("Segredo"), session::PasswordRule::CaseFree));
    prompt.answerSignOn(QStringLiteral("senha "), QStringLiteral("ANA"), QStringLiteral("SEGREDO"));
    EXPECT_TRUE(check(66));
    prompt.answerSignOn(QStringLiteral("senha"), QStringLiteral("ANA"), QStringLiteral("SEGREDO "));
    EXPECT_FALSE(check(66));
    EXPECT_EQ(ui.messageTexts(), QStringList{"A senha do usuário é inválida!"});
}

TEST_F(AccessCheckTest, TypedPasswordsNeverReachAMessage)
{
    addFunction(66, QStringLiteral("guarda-66"), QStringLiteral("S"));
    addUser(QStringLiteral("ANA"), QStringLiteral("guarda-ana"));
    prompt.answerSignOn(QStringLiteral("palpite-1"), QStringLiteral("ANA"), QStringLiteral("palpite-2"));
    // The two queued sign-ons are used by the two checks in order. The first fails on the function
    // password and the second on the user password.
    prompt.answerSignOn(QStringLiteral("guarda-66"), QStringLiteral("ANA"), QStringLiteral("palpite-3"));
    EXPECT_FALSE(check(66));
    EXPECT_FALSE(check(66));
    EXPECT_EQ(ui.messages().size(), 2u);
    for (const QString& text : ui.messageTexts())
        EXPECT_FALSE(text.contains("palpite") || text.contains("guarda")) << text.toStdString();
}

// checkAccess asks through session.accessPrompt. With the prompt cleared, guarded function 111 is
// refused with an error naming its number, and the context is still cleared.
TEST_F(AccessCheckTest, CheckThroughTheSessionPromptAndWithoutOne)
{
    addFunction(111, QStringLiteral("LANC"));
    EXPECT_TRUE(session::checkAccess(session, ui, 40));

    // Without a way to ask, a free function still passes and a guarded one is refused.
    session.accessPrompt = nullptr;
    EXPECT_TRUE(session::checkAccess(session, ui, 40));
    EXPECT_TRUE(ui.messages().empty());
    session.logContext = {"Lotei", "1", "A"};
    EXPECT_FALSE(session::checkAccess(session, ui, 111));
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_EQ(ui.lastMessage().text, QStringLiteral("Não há como pedir a senha da função 111."));
    EXPECT_TRUE(session.logContext.table.isEmpty());
}

}  // namespace
