// The company choice at program start: the installation's company table, its
// upgrade, the group question, the company password and the switch of the
// company connection to the company directory.

#include "database/database.h"
#include "database/table.h"
#include "session/company_selection.h"
#include "session/installation.h"
#include "session/permissions.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"
#include "support/test_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using session::CompanySelection;
using Step = CompanySelection::TimerStep;
using Choice = CompanySelection::Choice;

namespace {

// Fixture for the company-selection tests. The selection is built lazily, so each test can first
// write settings, companies and files into the temporary home. Tests that need several independent
// selections build local ones instead.
class CompanySelectionTest : public ::testing::Test {
protected:
    // The first call builds ProgramSettings and CompanySelection, both reading from home.path().
    // Later calls return the same object, so repeated prepare() calls in one test act on one
    // selection and keep its state, such as the chosen group or the already-selected flag.
    CompanySelection& selection()
    {
        if (!selection_) {
            settings_ = std::make_unique<session::ProgramSettings>(home.path());
            selection_ =
                std::make_unique<CompanySelection>(session, session::Installation(home.path()), *settings_, ui);
        }
        return *selection_;
    }
    // The password dialog: answers with `typed` and counts how often it was shown.
    CompanySelection::PasswordAsker typing(std::optional<QString> typed)
    {
        // The lambda captures this so it can bump passwordAsked. Tests check that count against 0
        // to prove choose() skipped the dialog, even though this asker would have answered.
        return [this, typed](const session::CompanyRow&) {
            ++passwordAsked;
            return typed;
        };
    }
    // Goes through selection(), so calling it may create the selection if no earlier call did.
    QStringList companyNames()
    {
        QStringList names;
        for (const session::CompanyRow& row : selection().companies())
            names << row.nome;
        return names;
    }

    // Filled through addCompany and writeFile before selection() is first called, because the
    // selection reads the installation only then.
    testing_support::TempHome home;
    ScriptedUi ui;
    session::SessionContext session;
    int passwordAsked = 0;

private:
    // Declared before selection_, so selection_ is destroyed first and the settings it was built
    // with outlive it.
    std::unique_ptr<session::ProgramSettings> settings_;
    std::unique_ptr<CompanySelection> selection_;
};

// The flags are written through separate ProgramSettings objects, and the selection is only
// constructed, never prepared. So constructing CompanySelection alone copies both permission flags
// into the session and leaves the permission database name empty.
TEST_F(CompanySelectionTest, PermissionControlComesFromTheProgramSettings)
{
    session::ProgramSettings(home.path()).setValue(session::permission_settings::controlKey, true);
    session::ProgramSettings(home.path()).setValue(session::permission_settings::enforcedKey, true);
    selection();
    EXPECT_TRUE(session.permissionControl);
    EXPECT_TRUE(session.permissionControlEnforced);
    EXPECT_TRUE(session.permissionDatabaseName.isEmpty());
}

// With one company, prepare() opens the table and gives ChooseAtOnce. choose() then takes the
// company without calling the asker, so passwordAsked stays 0. The stored directory "EMP\\ALFA"
// resolves under home as EMP/ALFA. The name "Alfa Comercio" comes back as "ALFA COMERCIO", and
// code 7 becomes companyStore.
TEST_F(CompanySelectionTest, SingleCompanyIsChosenAtOnceAndTheNextShowingEndsTheProgram)
{
    home.addCompany(7, QStringLiteral("Alfa Comercio"), QStringLiteral("EMP\\ALFA"));
    selection().prepare();
    EXPECT_TRUE(selection().companyTableOpened());
    EXPECT_TRUE(session.companyTableOpened);
    EXPECT_EQ(selection().timerStep(), Step::ChooseAtOnce);
    EXPECT_EQ(selection().choose(typing(QStringLiteral("x"))), Choice::Chosen);
    EXPECT_EQ(passwordAsked, 0);

    ASSERT_NE(session.company, nullptr);
    // Both sides go through canonicalFilePath, so the check does not depend on how the connection
    // spells the same directory.
    EXPECT_EQ(QFileInfo(session.company->directory()).canonicalFilePath(),
              QFileInfo(home.filePath("EMP/ALFA")).canonicalFilePath());
    EXPECT_EQ(session.companyDirectory, QDir::cleanPath(home.filePath("EMP/ALFA")));
    EXPECT_EQ(session.companyName, "ALFA COMERCIO");
    EXPECT_EQ(session.companyStore, 7);
    EXPECT_EQ(session.homeFolder, QDir::cleanPath(home.path()));
    EXPECT_TRUE(selection().alreadySelected());

    // The branch window was closed: the company window shows again and ends.
    selection().prepare();
    EXPECT_EQ(selection().timerStep(), Step::EndProgram);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CompanySelectionTest, SeveralCompaniesOfOneGroupShowTheListOnTheLastLogin)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"));
    home.writeFile(QStringLiteral("Login.ini"), "[BaseDadosUltLogin]\r\nBase=BETA\r\n");
    selection().prepare();
    EXPECT_EQ(selection().timerStep(), Step::ShowList);
    EXPECT_EQ(selection().currentIndex(), 0);
    selection().positionOnLastLogin();
    EXPECT_EQ(selection().currentCompany()->nome, "BETA");

    // An empty asker works here because neither company was given a password. After a choice from
    // the list, alreadySelected() stays false, which is why the next prepare() shows the list
    // again instead of ending the program.
    EXPECT_EQ(selection().choose({}), Choice::Chosen);
    EXPECT_FALSE(selection().alreadySelected());
    // Back from the branch window: the list again, without any question.
    selection().prepare();
    EXPECT_EQ(selection().timerStep(), Step::ShowList);
}

// With groups 1 and 9 present, the group question is asked. expectInput is scripted after
// prepare() but before timerStep(), so the input box appears during timerStep(). Each case expects
// the question as the first message, captioned "Grupo", and compares the remaining messages with
// the case.
TEST_F(CompanySelectionTest, GroupQuestionWhenGroupsDiffer)
{
    struct Case {
        const char* typed;  // nullptr: the input box was cancelled
        Step step;
        QStringList companies;
        QStringList messages;
    };
    const QStringList denied{"Grupo não cadastrado", "Acesso negado"};
    // Code "1" leaves ALFA and BETA and shows the list. Code "9" leaves only GAMA, so it is chosen
    // at once. Any other answer ends the program with an empty list. Unknown digits, empty input
    // and a cancelled box give both refusal messages, while "1x" gives only the access-denied one.
    const Case cases[] = {
        {"1", Step::ShowList, {"ALFA", "BETA"}, {}},
        {"9", Step::ChooseAtOnce, {"GAMA"}, {}},
        {"95", Step::EndProgram, {}, denied},  // above "9" as text: group -1
        {"10", Step::EndProgram, {}, denied},  // below "9" as text, but no such group
        {"", Step::EndProgram, {}, denied},
        {nullptr, Step::EndProgram, {}, denied},
        {"1x", Step::EndProgram, {}, {"Acesso negado"}},  // not a group at all
    };
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"), {}, 1);
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"), {}, 1);
    home.addCompany(3, QStringLiteral("GAMA"), QStringLiteral("GAMA"), {}, 9);
    // Each case gets its own UI, session, settings and selection, so answers and messages cannot
    // carry over between cases. Only the companies in home are shared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancelled");
        ScriptedUi caseUi;
        session::SessionContext caseSession;
        session::ProgramSettings settings(home.path());
        CompanySelection caseSelection(caseSession, session::Installation(home.path()), settings, caseUi);
        caseSelection.prepare();
        caseUi.expectInput(QStringLiteral("Codigo"),
                           c.typed ? std::optional<QString>(QString::fromUtf8(c.typed)) : std::nullopt);
        EXPECT_EQ(caseSelection.timerStep(), c.step);
        EXPECT_EQ(caseUi.messages().front().caption, "Grupo");
        QStringList names;
        for (const session::CompanyRow& row : caseSelection.companies())
            names << row.nome;
        EXPECT_EQ(names, c.companies);
        QStringList shown = caseUi.messageTexts();
        shown.removeFirst();  // the question
        EXPECT_EQ(shown, c.messages);
    }
}

// The group is answered once. The second prepare() has no input scripted and still lists only
// group 1, so the chosen group stays in the selection for the rest of the run.
TEST_F(CompanySelectionTest, GroupChosenOnceStaysForTheRun)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"), {}, 1);
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"), {}, 1);
    home.addCompany(3, QStringLiteral("GAMA"), QStringLiteral("GAMA"), {}, 2);
    selection().prepare();
    ui.expectInput(QStringLiteral("Codigo"), QStringLiteral("1"));
    EXPECT_EQ(selection().timerStep(), Step::ShowList);
    selection().prepare();
    EXPECT_EQ(companyNames(), QStringList({"ALFA", "BETA"}));
    EXPECT_EQ(selection().timerStep(), Step::ShowList);
}

// The typed password must equal "Segredo" exactly. A change of case, a trailing blank, or a
// cancelled dialog (nullopt) all give WrongPassword. A failure shows only "Senha invalida" and
// leaves the session without a company connection or a name.
TEST_F(CompanySelectionTest, CompanyPasswordIsComparedExactly)
{
    struct Case {
        const char* what;
        std::optional<QString> typed;
        Choice choice;
    };
    const Case cases[] = {
        {"right", QStringLiteral("Segredo"), Choice::Chosen},
        {"other case", QStringLiteral("segredo"), Choice::WrongPassword},
        {"blank added", QStringLiteral("Segredo "), Choice::WrongPassword},
        {"cancelled", std::nullopt, Choice::WrongPassword},
    };
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"), QStringLiteral("Segredo"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi caseUi;
        session::SessionContext caseSession;
        session::ProgramSettings settings(home.path());
        CompanySelection caseSelection(caseSession, session::Installation(home.path()), settings, caseUi);
        caseSelection.prepare();
        // The asker is a local lambda rather than typing(), so passwordAsked is not counted here.
        EXPECT_EQ(caseSelection.choose([&](const session::CompanyRow&) { return c.typed; }), c.choice);
        if (c.choice == Choice::Chosen) {
            EXPECT_TRUE(caseUi.messages().empty());
            EXPECT_NE(caseSession.company, nullptr);
        } else {
            EXPECT_EQ(caseUi.messageTexts(), QStringList{"Senha invalida"});
            EXPECT_EQ(caseSession.company, nullptr);
            EXPECT_TRUE(caseSession.companyName.isEmpty());
        }
    }
}

// " 002 " finds code 2, BETA, so surrounding blanks and leading zeros do not matter. The unknown
// code "77" returns false, and choose() still takes ALFA, the row set by setCurrentIndex(0), so a
// miss leaves the current row where it was.
TEST_F(CompanySelectionTest, CommandLineCodeChoosesThatCompanyOrStaysOnTheFirst)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("ALFA"));
    home.addCompany(2, QStringLiteral("BETA"), QStringLiteral("BETA"));
    selection().prepare();
    EXPECT_TRUE(selection().positionOnCode(QStringLiteral(" 002 ")));
    EXPECT_EQ(selection().currentCompany()->nome, "BETA");

    selection().setCurrentIndex(0);
    EXPECT_FALSE(selection().positionOnCode(QStringLiteral("77")));
    EXPECT_EQ(selection().choose({}), Choice::Chosen);
    EXPECT_EQ(session.companyName, "ALFA");
}

// With no company table, the working directory comes from the alias-path setting, "DADOS" under
// home. The selection reports zero companies and ChooseAtOnce. choose() connects to DADOS without
// a password and with an empty name, shows nothing, and does not create Empresa.db.
TEST_F(CompanySelectionTest, MissingCompanyTableWorksOnTheConfiguredDirectory)
{
    QDir(home.path()).mkpath(QStringLiteral("DADOS"));
    session::ProgramSettings(home.path()).setValue(CompanySelection::aliasPathKey, QStringLiteral("DADOS"));
    // Set beforehand so the test shows that prepare() actively resets the session flag to false,
    // not just leaves it untouched.
    session.companyTableOpened = true;
    selection().prepare();
    EXPECT_FALSE(selection().companyTableOpened());
    EXPECT_FALSE(session.companyTableOpened);
    EXPECT_EQ(selection().companyCount(), 0);
    EXPECT_EQ(selection().timerStep(), Step::ChooseAtOnce);
    EXPECT_EQ(selection().choose(typing(QStringLiteral("x"))), Choice::Chosen);
    EXPECT_EQ(passwordAsked, 0);
    ASSERT_NE(session.company, nullptr);
    EXPECT_EQ(QFileInfo(session.company->directory()).canonicalFilePath(),
              QFileInfo(home.filePath("DADOS")).canonicalFilePath());
    EXPECT_TRUE(session.companyName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Empresa.db")));
    EXPECT_TRUE(ui.messages().empty());
}

// Each case damages a fresh home. prepare() must mark the selection refused, still report
// ChooseAtOnce, and make choose() fail. After a second prepare(), exactly one error must have been
// shown, containing the case's text. Neither connection is set, and the home's names and sizes are
// unchanged.
TEST_F(CompanySelectionTest, DamagedCompanyTableOrUnusableHomeIsReportedOnceAndRefused)
{
    struct Case {
        const char* what;
        std::function<void(const QString& home)> damage;
        QString said;
    };
    // Returns a damage function that writes the given bytes as Empresa.db. An empty array gives an
    // empty file, and 4096 'x' bytes give a file that is not a database.
    const auto writeEmpresa = [](const QByteArray& content) {
        return [content](const QString& home) {
            QFile file(QDir(home).filePath("Empresa.db"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
    };
    QList<Case> cases{
        {"unfinished demo",
         [](const QString& home) { QFile(QDir(home).filePath("DemoIncompleta.txt")).open(QIODevice::WriteOnly); },
         "demo --force"},
        {"home that does not exist", [](const QString& home) { QDir(home).removeRecursively(); }, "não existe"},
    };
    // Damaged files where the company table's file goes: SQLite's alone.
    if (!testing_support::testsRunOnServer())
        cases += QList<Case>{
            {"empty Empresa.db", writeEmpresa({}), "Empresa.db está vazio"},
            {"Empresa.db that is not a database", writeEmpresa(QByteArray(4096, 'x')), "não é um banco de dados"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempHome otherHome;
        c.damage(otherHome.path());
        // Lists hidden entries too, sorted by name, so the listings before and after can be
        // compared index by index.
        const auto entries = [&otherHome] {
            return QDir(otherHome.path())
                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        };
        const QFileInfoList filesBefore = entries();
        session::SessionContext otherSession;
        ScriptedUi otherUi;
        const session::ProgramSettings settings(otherHome.path());
        CompanySelection refused(otherSession, session::Installation(otherHome.path()), settings, otherUi);
        refused.prepare();
        EXPECT_TRUE(refused.refused());
        EXPECT_FALSE(refused.companyTableOpened());
        EXPECT_EQ(refused.timerStep(), Step::ChooseAtOnce);
        EXPECT_EQ(refused.choose({}), Choice::Failed);
        refused.prepare();
        // After two prepare() calls and one choose(), a single message means the refusal is
        // reported only once.
        ASSERT_EQ(otherUi.messages().size(), 1u);
        EXPECT_EQ(otherUi.lastMessage().shown, ScriptedUi::Shown::Error);
        EXPECT_TRUE(otherUi.lastMessage().text.contains(c.said)) << otherUi.lastMessage().text.toStdString();
        EXPECT_EQ(otherSession.company, nullptr);
        EXPECT_EQ(otherSession.installation, nullptr);
        const QFileInfoList filesAfter = entries();
        ASSERT_EQ(filesAfter.size(), filesBefore.size());
        for (qsizetype i = 0; i < filesAfter.size(); ++i) {
            EXPECT_EQ(filesAfter[i].fileName(), filesBefore[i].fileName());
            EXPECT_EQ(filesAfter[i].size(), filesBefore[i].size());
        }
    }
}

// The company points to a directory that does not exist. choose() fails with a message naming it,
// leaves no company connection, and does not create the directory afterwards.
TEST_F(CompanySelectionTest, MissingDirectoriesAreReportedAndNothingIsCreated)
{
    home.addCompany(1, QStringLiteral("ALFA"), QStringLiteral("NAOEXISTE"), {}, 1, false);
    selection().prepare();
    EXPECT_EQ(selection().choose({}), Choice::Failed);
    EXPECT_TRUE(ui.lastMessage().text.startsWith("O diretório da empresa não existe: "));
    EXPECT_EQ(session.company, nullptr);
    EXPECT_FALSE(QFileInfo::exists(home.filePath("NAOEXISTE")));
}

// An alias path that does not exist makes choose() fail with exactly one message and no company
// connection.
TEST_F(CompanySelectionTest, ConfiguredDirectoryThatDoesNotExistIsReported)
{
    session::ProgramSettings(home.path()).setValue(CompanySelection::aliasPathKey, QStringLiteral("/nao/existe"));
    selection().prepare();
    EXPECT_EQ(selection().choose({}), Choice::Failed);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(session.company, nullptr);
}

// The old table lacks LOJA, MULTIEMPRESAS, CLIENTEUNICO and PRODUTOUNICO. prepare() adds them, and
// the single row's Loja reads 4, the value of its Codigo. The same call deletes lock and _qsq
// files and clears the print file directory in the session.
TEST_F(CompanySelectionTest, ShowingUpgradesTheCompanyTableAndDeletesStaleFiles)
{
    // The company table as an older installation left it.
    {
        const db::TableDef old{"Empresa",
                               {db::shortInt("Codigo"), db::alpha("Nome", 30), db::alpha("Diretorio", 30),
                                db::memo("PWD"), db::number("Grupo")},
                               {"Codigo"},
                               {}};
        auto database = db::Database::openFile(home.filePath("Empresa.db"), {old});
        testing_support::addRow(*database, "Empresa", {{"Codigo", 4}, {"Nome", "DELTA"}, {"Diretorio", "DELTA"}});
    }
    QDir(home.path()).mkpath(QStringLiteral("DELTA"));
    for (const char* name : {"PDOXUSRS.LCK", "x.lck", "_qsq12.tmp", "_QSQ3.DB", "keep.txt", "qsq.lck.txt"})
        home.writeFile(QString::fromLatin1(name));
    session.printing.printFileDirectory = QStringLiteral("C:\\TMP");

    selection().prepare();

    // Both letter cases of each pattern are listed. qsq.lck.txt survives because it ends in .txt,
    // and keep.txt matches no pattern.
    EXPECT_EQ(QDir(home.path()).entryList({"*.lck", "*.LCK", "_qsq*", "_QSQ*"}, QDir::Files), QStringList());
    EXPECT_TRUE(QFileInfo::exists(home.filePath("keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(home.filePath("qsq.lck.txt")));
    EXPECT_TRUE(session.printing.printFileDirectory.isEmpty());

    ASSERT_NE(session.installation, nullptr);
    const db::TableDef& upgraded = session.installation->tableDef("Empresa");
    for (const char* field : {"LOJA", "MULTIEMPRESAS", "CLIENTEUNICO", "PRODUTOUNICO"})
        EXPECT_NE(upgraded.field(QString::fromLatin1(field)), nullptr) << field;
    db::Table empresa(*session.installation, "Empresa");
    empresa.open();
    EXPECT_EQ(empresa.asInteger("Loja"), 4);

    // The upgraded table is not upgraded again.
    selection().prepare();
    // The second prepare() shows nothing and still counts one company, so an upgraded table is
    // recognised and left as it is.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(selection().companyCount(), 1);
}

}  // namespace
