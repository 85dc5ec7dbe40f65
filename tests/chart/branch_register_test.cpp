/*
 * Tests BranchRegister, which the tests expect to work on branch 2, through a fixture that seeds
 * branches 1 and 2 and records every function number the register asks access for. Each test opens
 * the register and then works with saving (gravar), cancelling (cancelar), typed-text conversion,
 * row locks, the logo and the pick lists. Results are checked in three ways: by reading the stored
 * rows, by trying to lock those rows from a second session, and by comparing the exact order of
 * access asks, such as 9 on open and then 51 on each gravar.
 */
#include "chart/branch_register.h"

#include "database/engine_error.h"
#include "database/table.h"
#include "support/company_session.h"
#include "support/sign_on_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using chart::BranchField;
using chart::BranchRegister;

namespace {

struct BranchFixture : testing_support::CompanySession {
    // Every number passed to the access check, in the order it was asked, including the refused
    // ones.
    QList<int> asked;
    // Numbers the check answers false for; the lambda reads this set at call time, so a test can
    // change it between calls, as the gravar test does.
    QSet<int> refused;

    BranchFixture() : CompanySession(2)
    {
        // With this module the configuration table is "Contcfg" (see configurationTable below),
        // which is why the tests look for configuration rows there.
        session.branchModuleName = "CONTABILIDADE";
        // Branch 1 is seeded so a test can prove the register locks only its own branch's row and
        // leaves branch 1 editable.
        for (int code : {1, 2})
            testing_support::addRow(company.db(), "Filial",
                                    {{"Filial", code}, {"Nome", QStringLiteral("Filial %1").arg(code)}});
    }

    session::FunctionAccessCheck check()
    {
        // Captures the fixture, so the fixture must outlive any register built with this check;
        // the number is recorded before the answer, so refusals still show in asked.
        return [this](int number) {
            asked << number;
            return !refused.contains(number);
        };
    }

    const BranchField& field(const QString& label)
    {
        for (const BranchField& f : BranchRegister::fields())
            if (f.label == label)
                return f;
        // Throwing makes a mistyped label fail the test at once instead of returning a reference
        // to nothing.
        throw std::runtime_error("no such field");
    }

    QVariant stored(const QString& table, int branch, const QString& fieldName)
    {
        db::Table t(company.db(), table);
        t.open();
        // "<missing>" as text lets a test tell an absent row from a stored null or empty value by
        // comparing toString.
        if (!t.locate({"Filial"}, {branch}))
            return QStringLiteral("<missing>");
        return t.value(fieldName);
    }

    // True when another workstation can lock the branch's row of the table.
    bool otherCanEdit(const QString& table, int branch)
    {
        // A separate session, so locks held by the register's session show up as conflicts here.
        auto other = company.openAnotherSession();
        db::Table t(*other, table);
        t.open();
        // With no row there is nothing to lock, so the row counts as editable.
        if (!t.locate({"Filial"}, {branch}))
            return true;
        // edit takes the lock and cancel drops it at once, so the probe leaves nothing held; an
        // EngineError from edit means someone else holds the row.
        try {
            t.edit();
            t.cancel();
            return true;
        } catch (const db::EngineError&) {
            return false;
        }
    }
};

// Refusing function 9 must stop open before it locks the branch row or creates its configuration
// row.
TEST(BranchRegister, RefusedFunctionNineOpensNothingAndLocksNothing)
{
    BranchFixture f;
    f.refused << 9;
    BranchRegister reg(f.session, f.ui, f.check());
    EXPECT_FALSE(reg.open());
    EXPECT_FALSE(reg.isOpen());
    EXPECT_EQ(f.asked, QList<int>{9});
    EXPECT_TRUE(f.otherCanEdit("Filial", 2));
    EXPECT_EQ(f.stored("Contcfg", 2, "Filial").toString(), "<missing>");
}

// Open creates the branch's missing Contcfg row and locks both rows of branch 2 only; cancelar
// releases both locks.
TEST(BranchRegister, OpeningCreatesAMissingConfigurationRowAndHoldsBothLocks)
{
    BranchFixture f;
    BranchRegister reg(f.session, f.ui, f.check());
    ASSERT_TRUE(reg.open());
    EXPECT_EQ(f.stored("Contcfg", 2, "Filial").toInt(), 2);
    EXPECT_FALSE(f.otherCanEdit("Filial", 2));
    EXPECT_FALSE(f.otherCanEdit("Contcfg", 2));
    EXPECT_TRUE(f.otherCanEdit("Filial", 1));
    // A null "Optante pelo Simples" reads false.
    EXPECT_EQ(reg.value(f.field("Optante pelo Simples")), QVariant(false));
    EXPECT_EQ(reg.value(f.field("Nome")).toString(), "Filial 2");

    reg.cancelar();
    EXPECT_TRUE(f.otherCanEdit("Filial", 2));
    EXPECT_TRUE(f.otherCanEdit("Contcfg", 2));
}

// Gravar asks function 51 every time; a refusal keeps the register open and writes nothing, while
// a later success writes both rows, shows the sign-on message and closes.
TEST(BranchRegister, GravarAsksFiftyOneSavesBothRowsAndAsksToSignOnAgain)
{
    BranchFixture f;
    BranchRegister reg(f.session, f.ui, f.check());
    ASSERT_TRUE(reg.open());
    reg.setValue(f.field("Nome"), "Matriz");
    reg.setValue(f.field("Data global"), QDate(2024, 1, 31));
    reg.setValue(f.field("Data sistema"), QDate(2024, 2, 29));
    reg.setValue(f.field("Usa M3"), "S");
    // The stored regime code is the index plus one, so index 2 is stored as "3".
    reg.setTaxRegimeIndex(2);
    reg.setLogo(QByteArray("BM-bitmap"));

    f.refused << 51;
    EXPECT_FALSE(reg.gravar());
    EXPECT_TRUE(reg.isOpen());
    EXPECT_EQ(f.stored("Filial", 2, "Nome").toString(), "Filial 2");

    f.refused.clear();
    EXPECT_TRUE(reg.gravar());
    EXPECT_EQ(f.asked, (QList<int>{9, 51, 51}));
    EXPECT_EQ(f.ui.lastMessage().text, "Saia do sistema para que as alterações tenham efeito!!!");
    EXPECT_FALSE(reg.isOpen());
    EXPECT_EQ(f.stored("Filial", 2, "Nome").toString(), "Matriz");
    EXPECT_EQ(f.stored("Filial", 2, "DataProces").toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(f.stored("Filial", 2, "USAMETRCUB").toString(), "S");
    EXPECT_EQ(f.stored("Filial", 2, "Crt_CodRegTributario").toString(), "3");
    EXPECT_EQ(f.stored("Filial", 2, "Logomarca").toByteArray(), QByteArray("BM-bitmap"));
    // Simples was never set, yet it is stored as false: a null flag is written as false on gravar,
    // whereas cancelar leaves it null.
    EXPECT_EQ(f.stored("Filial", 2, "Simples"), QVariant(false));
    EXPECT_EQ(f.stored("Contcfg", 2, "Data").toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(f.otherCanEdit("Filial", 2));
}

// Each step types text into a field and checks the stored value and the text read back: text is
// kept as typed, numbers are trimmed, blanks and the empty date mask become null, decimal commas
// are stored as points, and dd/MM/yyyy dates are stored as dates.
TEST(BranchRegister, TypedTextsAndFlagsAreConvertedByTheFieldsKind)
{
    BranchFixture f;
    BranchRegister reg(f.session, f.ui, f.check());
    ASSERT_TRUE(reg.open());

    struct Step {
        const char* label;
        const char* typed;
        const char* stored;  // the value as text; nullptr for null
        const char* shown;   // the box's text read back
    };
    const Step steps[] = {
        {"Nome", " Matriz ", " Matriz ", " Matriz "},
        {"Numero", " 120 ", "120", "120"},
        {"Numero", "", nullptr, ""},
        {"% ISSQN", "2,5", "2.5", "2,5"},
        {"% ISSQN", "  ", nullptr, ""},
        {"Data sistema", "29/02/2024", "2024-02-29", "29/02/2024"},
        {"Data global", "31/01/2024", "2024-01-31", "31/01/2024"},
        {"Data global", "  /  /    ", nullptr, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.label) + " <- '" + step.typed + "'");
        const BranchField& field = f.field(QString::fromUtf8(step.label));
        reg.setTypedText(field, QString::fromUtf8(step.typed));
        // Nullness is checked on its own because a null and an empty string both read back as
        // empty text.
        EXPECT_EQ(reg.value(field).isNull(), step.stored == nullptr);
        if (step.stored) {
            EXPECT_EQ(reg.value(field).toString(), QString::fromUtf8(step.stored));
        }
        EXPECT_EQ(reg.typedText(field), QString::fromUtf8(step.shown));
    }

    // "Optante pelo Simples" holds a boolean, while "Usa M3" holds the text "S" when set.
    EXPECT_FALSE(reg.flag(f.field("Optante pelo Simples")));
    reg.setFlag(f.field("Optante pelo Simples"), true);
    reg.setFlag(f.field("Usa M3"), true);
    EXPECT_TRUE(reg.flag(f.field("Optante pelo Simples")));
    EXPECT_EQ(reg.value(f.field("Usa M3")).toString(), "S");
    EXPECT_TRUE(reg.flag(f.field("Usa M3")));
    EXPECT_TRUE(f.ui.messages().empty());
}

// An impossible date leaves the field's value as it was, but the typed text is kept; gravar
// reports it and moves focus before asking function 51, so asked stays {9}.
TEST(BranchRegister, GravarRefusesADateTypedThatIsNoDateBeforeAskingFiftyOne)
{
    BranchFixture f;
    BranchRegister reg(f.session, f.ui, f.check());
    ASSERT_TRUE(reg.open());
    const BranchField& global = f.field("Data global");
    reg.setTypedText(global, "31/01/2024");
    reg.setTypedText(global, "31/02/2024");
    EXPECT_EQ(reg.value(global).toDate(), QDate(2024, 1, 31)) << "a date not whole leaves the field as it was";

    EXPECT_FALSE(reg.gravar());
    EXPECT_EQ(f.ui.lastMessage().text, "'31/02/2024' não é uma data válida");
    EXPECT_EQ(reg.focusField(), "DATAPROCES");
    EXPECT_EQ(f.asked, QList<int>{9});
    EXPECT_TRUE(reg.isOpen());

    reg.setTypedText(global, "28/02/2024");
    EXPECT_TRUE(reg.gravar());
    // A successful gravar clears the field that was picked for focus.
    EXPECT_TRUE(reg.focusField().isEmpty());
    EXPECT_EQ(f.stored("Filial", 2, "DataProces").toDate(), QDate(2024, 2, 28));
}

TEST(BranchRegister, CancelarDiscardsTheChanges)
{
    BranchFixture f;
    BranchRegister reg(f.session, f.ui, f.check());
    ASSERT_TRUE(reg.open());
    reg.setValue(f.field("Nome"), "Outro nome");
    reg.cancelar();
    EXPECT_EQ(f.stored("Filial", 2, "Nome").toString(), "Filial 2");
    // Cancelar must leave the never-written Simples null, not false.
    EXPECT_TRUE(f.stored("Filial", 2, "Simples").isNull());
}

// Another session holds branch 2's row; answering the Ok/Cancel prompt with false gives up, so
// open fails and no configuration row is created.
TEST(BranchRegister, ARowHeldElsewhereCanBeWaitedForOrGivenUp)
{
    BranchFixture f;
    auto other = f.company.openAnotherSession();
    db::Table held(*other, "Filial");
    held.open();
    ASSERT_TRUE(held.findKey({2}));
    held.edit();

    BranchRegister reg(f.session, f.ui, f.check());
    f.ui.expectOkCancel("Existe outro usuário alterando este registro", false);
    EXPECT_FALSE(reg.open());
    EXPECT_EQ(f.stored("Contcfg", 2, "Filial").toString(), "<missing>");
}

TEST(BranchRegister, TaxRegimeLogoAndModuleTables)
{
    BranchFixture f;
    BranchRegister reg(f.session, f.ui, f.check());
    ASSERT_TRUE(reg.open());
    // -1 means no regime is stored yet; index 0 is stored as "1".
    EXPECT_EQ(reg.taxRegimeIndex(), -1);
    reg.setTaxRegimeIndex(0);
    EXPECT_EQ(reg.branchValue("Crt_CodRegTributario").toString(), "1");
    EXPECT_EQ(reg.taxRegimeIndex(), 0);

    reg.setLogo(QByteArray("BM"));
    // Declining the removal prompt leaves the logo in place.
    f.ui.expectOkCancel("Tem certeza de que deseja remover a imagem de logomarca da filial selecionada ?", false);
    EXPECT_FALSE(reg.removeLogo());
    EXPECT_EQ(reg.logo(), QByteArray("BM"));
    QTemporaryDir dir;
    // The file receives the logo bytes unchanged.
    EXPECT_TRUE(reg.saveLogoToFile(dir.filePath("logo.bmp")));
    QFile saved(dir.filePath("logo.bmp"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("BM"));
    f.ui.expectOkCancel("logomarca", true);
    EXPECT_TRUE(reg.removeLogo());
    EXPECT_TRUE(reg.logo().isEmpty());

    // The municipality pick list reads code and name from the "Munic.DB" table with no filter.
    const auto pick = reg.municipalityPickList();
    EXPECT_EQ(pick.select, " SELECT CoMunicipio as Codigo, NoMunicipio as Descricao FROM \"Munic.DB\" Munic ");
    EXPECT_TRUE(pick.where.isEmpty());
    EXPECT_EQ(pick.codeColumn, "CoMunicipio");
    EXPECT_EQ(pick.descriptionColumn, "NoMunicipio");

    // Each module name selects its own configuration table.
    EXPECT_EQ(BranchRegister::configurationTable("CONTABILIDADE"), "Contcfg");
    EXPECT_EQ(BranchRegister::configurationTable("SISTEMA INTEGRADO"), "Faturcfg");
    EXPECT_EQ(BranchRegister::configurationTable("ESTOQUE"), "Estoqcfg");
    EXPECT_EQ(BranchRegister::configurationTable("ESCRITA"), "Escricfg");
}

}  // namespace
