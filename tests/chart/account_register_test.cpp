/*
 * Tests the account register on a single workstation: proposed codes on inclusion, validation of
 * the typed reduced code, access checks 64 and 65, and the permission flags. It also covers
 * searches in each order, the depreciation fields, typed numbers, dates and flags, the level
 * fill-in done on close, and cloning to another company. Each test adds accounts and then calls
 * openRegister, which builds the register with a fixed today so saved dates and audit lines are
 * predictable.
 */
#include "account_fixture.h"

#include "chart/account_register.h"
#include "database/table.h"
#include "registers/register_clone.h"
#include "support/scripted_ui.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using account_testing::AccountCompany;
using chart::AccountRegister;

// The fixed clock passed to the register; saved dates are checked against it as 10/05/2024.
const QDate today(2024, 5, 10);

class AccountRegisterTest : public ::testing::Test {
protected:
    void openRegister()
    {
        // Replaces any previous register, so a test can open again after close.
        reg = std::make_unique<AccountRegister>(session, ui, [] { return today; });
        reg->open();
    }

    // Stands the register on an account by its reduced code.
    void selectCode(qint64 code)
    {
        // Scans the loaded rows for the code. The assert fails if no row has it, unless it was
        // already the current one.
        for (int i = 0; i < reg->rows().size(); ++i)
            if (reg->rows()[i].code == code)
                reg->setCurrentRow(i);
        ASSERT_EQ(reg->currentCode(), code);
    }

    // Maps the level codes in order to Nivel1, Nivel2 and so on, for addAccount.
    static QVariantMap levels(const QStringList& codes)
    {
        QVariantMap fields;
        for (int i = 0; i < codes.size(); ++i)
            fields.insert(QStringLiteral("Nivel%1").arg(i + 1), codes[i]);
        return fields;
    }

    AccountCompany company;
    session::SessionContext session = company.makeSession();
    ScriptedUi ui;
    std::unique_ptr<AccountRegister> reg;
};

TEST_F(AccountRegisterTest, EmptyBranchProposesCodeOneAndHasNothingToDelete)
{
    // Only branch 2 has an account, so the branch-1 register opens empty, with Alterar disabled
    // and nothing to delete.
    company.addAccount(2, 10);
    openRegister();
    EXPECT_TRUE(reg->rows().isEmpty());
    EXPECT_FALSE(reg->controls().alterar);
    EXPECT_FALSE(reg->excluir());

    ASSERT_TRUE(reg->incluir());
    EXPECT_EQ(reg->page(), AccountRegister::Page::Edit);
    EXPECT_EQ(reg->mode(), "I");
    EXPECT_TRUE(reg->controls().reducedCodeEditable);
    // With no accounts the proposed code is 1. The new row's flags start false rather than null.
    EXPECT_EQ(reg->value("Cod_Reduz").toLongLong(), 1);
    EXPECT_EQ(reg->value("Filial").toInt(), 1);
    EXPECT_EQ(reg->value("DataCad").toDate(), today);
    EXPECT_EQ(reg->value("CreditaIcms"), QVariant(false));
    EXPECT_EQ(reg->value("CreditaIpi"), QVariant(false));
    EXPECT_EQ(reg->reducedCodeText(), "1");

    reg->setValue("Nome", "CAIXA");
    ASSERT_TRUE(reg->gravar());
    EXPECT_EQ(company.accountText(1, 1, "Nome"), "CAIXA");
    EXPECT_EQ(company.accountText(1, 1, "DataManutencao"), "10/05/2024");
    // A plain inclusion shows no message at all.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AccountRegisterTest, IncluirProposesTheHighestCodePlusOneAndLogsTheInclusion)
{
    // Codes 3, 7 and 5 are added out of order. The proposal is the highest, 7, plus 1 = 8, and
    // branch 2's code 50 is ignored.
    for (int code : {3, 7, 5})
        company.addAccount(1, code);
    company.addAccount(2, 50);
    openRegister();
    ASSERT_TRUE(reg->incluir());
    EXPECT_EQ(reg->value("Cod_Reduz").toLongLong(), 8);

    reg->setValue("Nome", "BANCOS");
    reg->setValue("Des_Conta", "BANCOS CONTA MOVIMENTO");
    reg->setValue("ContraP", 3);
    reg->setValue("ContaReferencialSped", "1.01.01");
    for (const auto& [field, code] :
         {std::pair{"Nivel1", "01"}, {"Nivel2", "001"}, {"Nivel3", "002"}, {"Nivel4", "003"}, {"Nivel5", "0004"}})
        reg->setValue(field, code);
    ASSERT_TRUE(reg->gravar());

    // The audit text holds code-Des_Conta, the counterpart, the referential account and the five
    // level codes that were set.
    EXPECT_EQ(company.auditEntries(),
              QStringList{"I: Inclusão conta contabil |8-BANCOS CONTA MOVIMENTO|Contra Partida:3|Conta Referencial:"
                          "1.01.01|Nv1:01|Niv2:001|Niv3:002|Niv4:003|Niv5:0004"});
    EXPECT_TRUE(company.prompt.asked.isEmpty()) << "an inclusion asks no access check";
    EXPECT_EQ(reg->page(), AccountRegister::Page::Browse);
    // The rows grow from 3 to 4 and the register stands on the new account.
    EXPECT_EQ(reg->rows().size(), 4);
    EXPECT_EQ(reg->currentCode(), 8);
}

TEST_F(AccountRegisterTest, GravarRefusesACodeTooLongOrNotANumber)
{
    openRegister();
    ASSERT_TRUE(reg->incluir());
    reg->setValue("Nome", "LONGA");

    // Seven characters are refused with the length message, and focus goes back to the code box.
    reg->setReducedCodeText("1234567");
    EXPECT_FALSE(reg->gravar());
    EXPECT_EQ(ui.lastMessage().text, "Codigo da conta limitado a 6 caracteres. Verifique");
    EXPECT_EQ(reg->focusField(), "Cod_Reduz");
    EXPECT_EQ(reg->page(), AccountRegister::Page::Edit);

    // Non-digits are refused with the integer conversion message.
    reg->setReducedCodeText("12a");
    EXPECT_FALSE(reg->gravar());
    EXPECT_EQ(ui.lastMessage().text, "'12a' is not a valid integer value");

    // Six digits is the limit and saves; the earlier refused text left no row behind.
    reg->setReducedCodeText("123456");
    EXPECT_TRUE(reg->gravar());
    EXPECT_FALSE(company.accountExists(1, 1234567));
    EXPECT_EQ(company.accountText(1, 123456, "Nome"), "LONGA");
}

TEST_F(AccountRegisterTest, ADuplicateCodeKeepsTheEditPageAndLogsNothing)
{
    company.addAccount(1, 5);
    openRegister();
    ASSERT_TRUE(reg->incluir());
    // Typing an existing code makes the save fail on the key. The page stays on Edit and no audit
    // line is written.
    reg->setReducedCodeText("5");
    EXPECT_FALSE(reg->gravar());
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Registro ja existe - Key violation."));
    EXPECT_EQ(reg->page(), AccountRegister::Page::Edit);
    EXPECT_TRUE(company.auditEntries().isEmpty());
    EXPECT_TRUE(reg->cancelar());
    // Cancel discards the pending inclusion, leaving the one account.
    EXPECT_EQ(reg->rows().size(), 1);
}

TEST_F(AccountRegisterTest, AlterarSavesOnlyPastAccessCheck65)
{
    company.addAccount(1, 42);
    company.guardFunction(65, "Segredo");
    openRegister();
    ASSERT_TRUE(reg->alterar());
    EXPECT_EQ(reg->mode(), "A");
    EXPECT_FALSE(reg->controls().reducedCodeEditable);
    EXPECT_EQ(reg->value("CreditaIcms"), QVariant(false)) << "a null flag becomes false";

    reg->setValue("Nome", "NOVO NOME");
    // Access check 65 guards saving a change. A wrong password keeps the edit page and the stored
    // name.
    company.prompt.password = "errada";
    EXPECT_FALSE(reg->gravar());
    EXPECT_TRUE(ui.hasMessage("Senha invalida"));
    EXPECT_EQ(reg->page(), AccountRegister::Page::Edit);
    EXPECT_EQ(company.accountText(1, 42, "Nome"), "CONTA 42");

    // The stored password is Segredo and this padded lowercase answer is accepted, so the
    // comparison ignores case and surrounding spaces.
    company.prompt.password = " segredo ";
    ASSERT_TRUE(reg->gravar());
    // Each save attempt asks check 65 once, twice in all.
    EXPECT_EQ(company.prompt.asked, QList<int>({65, 65}));
    EXPECT_EQ(company.accountText(1, 42, "Nome"), "NOVO NOME");
    EXPECT_EQ(company.accountText(1, 42, "DataManutencao"), "10/05/2024");
    EXPECT_EQ(company.accountText(1, 42, "CreditaIpi"), "False");
    // This account has no Des_Conta or other logged values, so the E entry holds only the code and
    // the labels.
    EXPECT_EQ(company.auditEntries(),
              QStringList{"E: Edição de conta contabil |42-|Contra Partida:|Conta Referencial:|Nv1:|Niv2:|Niv3:|Niv4:|"
                          "Niv5:"});
}

TEST_F(AccountRegisterTest, ExcluirAsksAccessCheck64ThenConfirmsAndLogsBeforeDeleting)
{
    company.addAccount(1, 42, {{"Des_Conta", "CAIXA GERAL"}});
    company.addAccount(1, 43);
    company.guardFunction(64, "apaga");
    openRegister();
    selectCode(42);

    company.prompt.password.reset();  // the password dialog is cancelled: no question follows
    EXPECT_FALSE(reg->excluir());

    // APAGA matches the stored apaga despite case. Answering No at the confirm keeps the account
    // and writes no log.
    company.prompt.password = "APAGA";
    ui.expectConfirm("Confirma exclusao da conta ?", false);
    EXPECT_FALSE(reg->excluir());
    EXPECT_TRUE(company.accountExists(1, 42));
    EXPECT_TRUE(company.auditEntries().isEmpty());

    ui.expectConfirm("Confirma exclusao da conta ?", true);
    ASSERT_TRUE(reg->excluir());
    EXPECT_FALSE(company.accountExists(1, 42));
    // Check 64 is asked on each of the three calls, including the one whose password was cancelled
    // and the one declined at the confirm.
    EXPECT_EQ(company.prompt.asked, QList<int>({64, 64, 64}));
    EXPECT_EQ(company.auditEntries(),
              QStringList{"X: Exclusão de conta contabil |42-CAIXA GERAL|Contra Partida:|Conta Referencial:|Nv1:|"
                          "Niv2:|Niv3:|Niv4:|Niv5:"});
    EXPECT_EQ(reg->rows().size(), 1);
    // After the delete the register stands on the remaining account 43.
    EXPECT_EQ(reg->currentCode(), 43);
}

TEST_F(AccountRegisterTest, AMissingPermissionRefusesOnlyWhenBothControlFlagsAreSet)
{
    company.addAccount(1, 42);
    session.userLevel = "OPER";  // in no group: holds no permission
    const struct {
        bool control;
        bool enforced;
        bool refused;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.control << c.enforced);
        session.permissionControl = c.control;
        session.permissionControlEnforced = c.enforced;
        ui.clearMessages();
        openRegister();
        EXPECT_EQ(reg->incluir(), !c.refused);
        // The missing-permission message naming IncContaCtb is shown in every case, including when
        // the inclusion still goes on.
        EXPECT_TRUE(ui.hasMessageContaining("não possui permissão de acesso para esta função!"));
        EXPECT_TRUE(ui.hasMessageContaining("IncContaCtb"));
        // Cancel and close between cases, so each pass reopens a fresh register under the new
        // flags.
        reg->cancelar();
        EXPECT_EQ(reg->imprimir(), !c.refused);
        EXPECT_EQ(reg->alterar(), !c.refused);
        reg->cancelar();
        ASSERT_TRUE(reg->close());
    }
}

TEST_F(AccountRegisterTest, SearchesMoveToTheNearestKeyOfTheChosenOrder)
{
    // Builds an account whose eight-character demo text is split 2+3+3 into NivDemo1 to NivDemo3.
    auto addAccount = [&](qint64 code, const QString& name, const QStringList& codes, const QString& demo = {}) {
        QVariantMap fields = levels(codes);
        fields.insert("Nome", name);
        fields.insert("NivDemo1", demo.mid(0, 2));
        fields.insert("NivDemo2", demo.mid(2, 3));
        fields.insert("NivDemo3", demo.mid(5, 3));
        company.addAccount(1, code, fields);
    };
    addAccount(1, "CAIXA", {"01", "001", "001", "001", "0001", "000001"}, "03001001");
    addAccount(2, "BANCOS", {"01", "001", "001", "001", "0002", "000001"}, "03001002");
    addAccount(3, "FORNECEDORES", {"02", "001", "001", "001", "0001", "000001"}, "01001001");
    addAccount(4, "RECEITAS", {"03", "001", "001", "001", "0001", "000001"}, "02002001");
    // Account 5 has only level 1, so its lower levels are blank.
    addAccount(5, "TOTAL RECEITAS", {"03"});
    openRegister();
    // Name order puts BANCOS, code 2, first.
    EXPECT_EQ(reg->rows().first().code, 2) << "the register opens in name order";
    reg->search("C");
    // After "C" moved the position, an empty search goes back to BANCOS.
    reg->search("");
    EXPECT_EQ(reg->currentCode(), 2) << "an empty text is the start of the order";

    reg->setSearchOrder(AccountRegister::SearchOrder::Classificacao);
    EXPECT_EQ(reg->rows().first().code, 1);
    // Typed text is the level codes run together, and the search lands on the first key not below
    // it. For example, "030" passes account 5's "03" with blank lower levels and lands on account
    // 4.
    const struct {
        const char* typed;
        qint64 code;
    } byClassification[] = {
        {"02", 3},
        {"01", 1},
        {"010010010010002000001", 2},  // all six levels: that account
        {"010010010010001000002", 2},  // between two accounts: the next one
        {"0200", 3},
        {"03", 5},  // blank lower levels come first
        {"030", 4},
    };
    for (const auto& c : byClassification) {
        reg->search(c.typed);
        EXPECT_EQ(reg->currentCode(), c.code) << c.typed;
        EXPECT_EQ(reg->rows().at(reg->currentRow()).code, c.code);
    }

    reg->setSearchOrder(AccountRegister::SearchOrder::Demonstrativo);
    // Demonstrativo order searches the demo levels: 02 lands on RECEITAS, whose demo is 02002001.
    reg->search("02");
    EXPECT_EQ(reg->currentCode(), 4);
    reg->search("03001002");
    EXPECT_EQ(reg->currentCode(), 2);

    reg->setSearchOrder(AccountRegister::SearchOrder::Nome);
    // C finds CAIXA, code 1. No name starts with D, so the search moves on to the next name,
    // FORNECEDORES, code 3.
    reg->search("C");
    EXPECT_EQ(reg->currentCode(), 1);
    reg->search("D");
    EXPECT_EQ(reg->currentCode(), 3);

    reg->setSearchOrder(AccountRegister::SearchOrder::Codigo);
    reg->search("3");
    EXPECT_EQ(reg->currentCode(), 3);
    // A non-numeric code search is shown as an error and leaves the position unchanged.
    reg->search("3x");
    EXPECT_EQ(ui.lastMessage().text, "'3x' is not a valid integer value");
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_EQ(reg->currentCode(), 3) << "the position does not change";
}

TEST_F(AccountRegisterTest, DepreciationFieldsFollowTheDateAndTheUsefulLife)
{
    company.addAccount(1, 10);
    openRegister();
    ASSERT_TRUE(reg->alterar());

    reg->setValue("Data_Aquis", QDate(2010, 3, 15));
    // Leaving the date with no useful life gives the acquisition month itself and leaves the rate
    // untouched.
    reg->acquisitionDateLeft();
    EXPECT_EQ(reg->text("AnoMesFimDepr"), "201003") << "no useful life yet: the acquisition month";
    EXPECT_TRUE(reg->value("PercDeprAno").isNull()) << "leaving the date leaves the rate alone";

    reg->setValue("VidaUtil", 60);
    // Leaving the useful life recomputes both fields. 60 months from March 2010 ends February
    // 2015, and the rate is 1200/60 = 20.
    reg->usefulLifeLeft();
    EXPECT_EQ(reg->text("AnoMesFimDepr"), "201502");
    EXPECT_DOUBLE_EQ(reg->value("PercDeprAno").toDouble(), 20.0);

    reg->setValue("Data_Aquis", QDate(2011, 1, 20));
    // Leaving a new date recomputes only the end month: January 2011 plus 59 months is December
    // 2015.
    reg->acquisitionDateLeft();
    EXPECT_EQ(reg->text("AnoMesFimDepr"), "201512");

    reg->setValue("VidaUtil", 7);
    // A life of 7 gives a rate of 171.428, and January 2011 plus 6 months ends July 2011.
    reg->usefulLifeLeft();
    EXPECT_DOUBLE_EQ(reg->value("PercDeprAno").toDouble(), 171.428);
    EXPECT_EQ(reg->text("AnoMesFimDepr"), "201107");

    reg->setValue("Data_Aquis", QVariant());
    // Without a date the end month is cleared.
    reg->usefulLifeLeft();
    EXPECT_TRUE(reg->text("AnoMesFimDepr").isEmpty()) << "no date: no end month";

    reg->setValue("VidaUtil", 0);
    reg->usefulLifeLeft();
    // A life of 0 gives a rate of 0, and none of these steps shows a message.
    EXPECT_DOUBLE_EQ(reg->value("PercDeprAno").toDouble(), 0.0);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AccountRegisterTest, TypedNumbersDatesAndFlagsAreStoredAsTheFieldHoldsThem)
{
    company.addAccount(1, 10, {{"BALANCETE", "S"}});
    openRegister();
    ASSERT_TRUE(reg->alterar());

    // Each step types into a box; a refusal leaves the field as it was.
    struct Step {
        const char* field;
        const char* typed;
        QVariant stored;
        const char* refusal;
    };
    // The stored value is what the field must hold after the step, so a refused step keeps the
    // previous step's value.
    const Step steps[] = {
        {"ContraP", " 12 ", 12, nullptr},
        {"ContraP", "1,5", 12, "'1,5' is not a valid integer value"},
        {"ContraP", "  ", QVariant(), nullptr},
        {"Data_Aquis", "20/01/2011", QDate(2011, 1, 20), nullptr},
        {"Data_Aquis", "31/02/2011", QDate(2011, 1, 20), "'31/02/2011' is not a valid date"},
        {"Data_Aquis", "  /  /    ", QVariant(), nullptr},
    };
    for (const Step& step : steps) {
        const QString field = QString::fromLatin1(step.field);
        const std::size_t shown = ui.messages().size();
        const bool accepted =
            field == "Data_Aquis" ? reg->setTypedAcquisitionDate(step.typed) : reg->setTypedNumber(field, step.typed);
        SCOPED_TRACE(std::string(step.field) + " <- '" + step.typed + "'");
        EXPECT_EQ(accepted, step.refusal == nullptr);
        EXPECT_EQ(reg->value(field), step.stored);
        if (step.refusal) {
            ASSERT_EQ(ui.messages().size(), shown + 1);
            EXPECT_EQ(ui.lastMessage().text, step.refusal);
            EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
        } else {
            EXPECT_EQ(ui.messages().size(), shown);
        }
    }

    // BALANCETE holds S/N text while CreditaIcms holds a boolean; flag and setFlag read and write
    // both kinds.
    EXPECT_TRUE(reg->flag("BALANCETE"));
    EXPECT_FALSE(reg->flag("CreditaIcms")) << "Alterar gives a null logical false";
    reg->setFlag("BALANCETE", false);
    reg->setFlag("CreditaIcms", true);
    EXPECT_EQ(reg->value("BALANCETE"), QVariant("N"));
    EXPECT_EQ(reg->value("CreditaIcms"), QVariant(true));
    ASSERT_TRUE(reg->gravar());
    EXPECT_EQ(company.accountText(1, 10, "BALANCETE"), "N");
    // The ContraP that the blanks cleared is saved empty.
    EXPECT_EQ(company.accountText(1, 10, "ContraP"), "");
}

TEST_F(AccountRegisterTest, ClosingGivesEveryAccountOfTheBranchItsFullCode)
{
    // Account 42 has five level codes plus an empty and a blank level. Account 7 has only Nivel9
    // set.
    company.addAccount(1, 42, levels({"01", "002", "003", "004", "0005", "", " "}));
    company.addAccount(1, 7, {{"Nivel9", "999999"}});
    company.addAccount(2, 42);
    openRegister();
    ASSERT_TRUE(reg->close());

    // After close, every missing or blank level is zero-filled to its width (2, 3, 3, 3, 4, 6, 6,
    // 6, 6). Nivel9 is the code padded to six digits, replacing 7's 999999.
    const QStringList full42 = {"01", "002", "003", "004", "0005", "000000", "000000", "000000", "000042"};
    const QStringList full7 = {"00", "000", "000", "000", "0000", "000000", "000000", "000000", "000007"};
    for (int level = 1; level <= 9; ++level) {
        const QString field = QStringLiteral("Nivel%1").arg(level);
        EXPECT_EQ(company.accountText(1, 42, field), full42[level - 1]) << field.toStdString();
        EXPECT_EQ(company.accountText(1, 7, field), full7[level - 1]) << field.toStdString();
    }
    EXPECT_EQ(company.accountText(2, 42, "Nivel9"), "") << "other branches are left alone";
}

TEST_F(AccountRegisterTest, ClosingSavesAPendingRowOnlyWhenTheUserChangedIt)
{
    company.addAccount(1, 5);
    openRegister();
    // An inclusion with nothing typed is discarded on close.
    ASSERT_TRUE(reg->incluir());
    ASSERT_TRUE(reg->close());
    EXPECT_FALSE(company.accountExists(1, 6)) << "an untouched inclusion is discarded";

    openRegister();
    ASSERT_TRUE(reg->alterar());
    // A changed edit is saved on close, but unlike gravar it writes no DataManutencao and no audit
    // line.
    reg->setValue("Nome", "MUDADA AO FECHAR");
    ASSERT_TRUE(reg->close());
    EXPECT_EQ(company.accountText(1, 5, "Nome"), "MUDADA AO FECHAR");
    EXPECT_EQ(company.accountText(1, 5, "DataManutencao"), "");
    EXPECT_EQ(company.accountText(1, 5, "Nivel9"), "000005");
    EXPECT_TRUE(company.auditEntries().isEmpty());

    openRegister();
    ASSERT_TRUE(reg->incluir());
    // An inclusion typed onto the existing code 5 cannot be saved, so close refuses and the page
    // stays on Edit until it is cancelled.
    reg->setReducedCodeText("5");
    EXPECT_FALSE(reg->close()) << "a row that cannot be saved keeps the window open";
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Registro ja existe - "));
    EXPECT_EQ(reg->page(), AccountRegister::Page::Edit);
    EXPECT_TRUE(reg->cancelar());
    EXPECT_TRUE(reg->close());
}

TEST_F(AccountRegisterTest, GridLayoutResetStopsSavingAndAnnouncesTheClose)
{
    openRegister();
    EXPECT_TRUE(reg->savesGridLayout());
    // Resetting the grid layout turns saving it off and warns that the window will close.
    reg->gridLayoutReset();
    EXPECT_FALSE(reg->savesGridLayout());
    EXPECT_EQ(ui.lastMessage().text, "Para concluir esta alteração, a tela será fechada!!!");
}

TEST_F(AccountRegisterTest, DropDownsListTheBranchCodesByDescription)
{
    // Branch-1 level-2 codes are added out of order, plus one for branch 2. The choices hold only
    // branch 1, MOVEIS (001) before VEICULOS (002).
    company.addLevel(2, "002", "VEICULOS");
    company.addLevel(2, "001", "MOVEIS");
    company.addLevel(2, "003", "OUTRA FILIAL", 2);
    openRegister();
    const QList<chart::CodeChoice> choices = reg->levelChoices(2);
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].code, "001");
    EXPECT_EQ(choices[1].description, "VEICULOS");
}

// Answers the company pick list with a fixed code.
class FixedPicker : public registers::CompanyPicker {
public:
    // Always answers company code 2, which the test maps to the destino folder.
    QString pickCompany(session::SessionContext&) override { return QStringLiteral("2"); }
};

TEST_F(AccountRegisterTest, CloneCopiesTheCurrentAccountByBranchAndCode)
{
    auto installation = db::Database::openInstallation(company.home());
    // Registers companies 1 and 2 in the installation's Empresa table with their folders, so code
    // 2 resolves to destino.
    for (const auto& [code, directory] : {std::pair{1, "empresa"}, {2, "destino"}}) {
        db::Table empresa(*installation, "Empresa");
        empresa.open();
        empresa.append();
        empresa.setValue("Codigo", code);
        empresa.setValue("Diretorio", directory);
        empresa.post();
    }
    QDir(company.home()).mkpath("destino");
    auto destination = db::Database::openCompany(QDir(company.home()).filePath("destino"));
    // The session needs the installation to find the destination company.
    session.installation = installation.get();
    company.addAccount(1, 42, {{"Nome", "CAIXA"}});
    company.addAccount(1, 43);
    openRegister();
    selectCode(42);

    FixedPicker picker;
    // Only the current account 42 is copied, so the destination holds one row with the same
    // branch, code and name.
    ASSERT_TRUE(reg->cloneCurrent(picker));
    db::Table contas(*destination, "Contas");
    contas.open();
    EXPECT_EQ(contas.recordCount(), 1);
    ASSERT_TRUE(contas.findKey({1, 42}));
    EXPECT_EQ(contas.asString("Nome"), "CAIXA");
}

}  // namespace
