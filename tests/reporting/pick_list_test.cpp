/*
 * Checks the pick list used to choose account and municipality codes. buildPickListStatement is
 * tested on its own for the SQL text and the bound value it produces. PickList objects are then
 * run against a temporary company database that the fixture fills. A PickList takes its settings
 * and the scripted UI, search() fills rows() from the query, and the selection methods (add,
 * addAll, remove, clear, loadInitialSelection) work on those rows and report refusals through the
 * UI's messages. Rows are always read after a search, since openList runs the first one.
 */
#include "database/table.h"
#include "reporting/pick_list.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

using reporting::PickList;
using reporting::PickListSettings;
using reporting::PickMatch;
using reporting::PickSearchField;

// Writes one row to the Contas table through its own table object, opened, appended to and posted
// in that order; the branch decides whether the where clause of accountSettings lets the row
// through.
void addAccount(db::Database& database, int branch, int code, const QString& name)
{
    db::Table t(database, "Contas");
    t.open();
    t.append();
    t.setValue("Filial", branch);
    t.setValue("Cod_Reduz", code);
    t.setValue("Nome", name);
    t.post();
}

void addMunicipality(db::Database& database, const QString& code, const QString& name)
{
    db::Table t(database, "Munic");
    t.open();
    t.append();
    t.setValue("CoMunicipio", code);
    t.setValue("NoMunicipio", name);
    t.post();
}

// Reduces rows or a selection to their code texts, in order, so whole lists can be compared in one
// check.
QStringList codes(const QList<reporting::PickRow>& rows)
{
    QStringList out;
    for (const auto& row : rows)
        out << row.code;
    return out;
}

// Settings for branch 1's accounts: the select renames the columns to Codigo and Descricao, while
// codeColumn and descriptionColumn hold the real names that search conditions and sorting use. No
// orderBy is set and the default maximum is kept.
PickListSettings accountSettings(db::Database& database)
{
    PickListSettings settings;
    settings.database = &database;
    settings.select = " SELECT Cod_Reduz as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas ";
    settings.where = " Where filial=1";
    settings.codeColumn = "Cod_Reduz";
    settings.descriptionColumn = "Nome";
    return settings;
}

class PickListTest : public ::testing::Test {
protected:
    // Five accounts on branch 1 and one on branch 2 that repeats code 12, so a second 12 in any
    // result would show the where clause was dropped; codes 12, 120 and 121 share a prefix so
    // equality and pattern matching give different results.
    PickListTest()
    {
        addAccount(company.db(), 1, 12, "CAIXA GERAL");
        addAccount(company.db(), 1, 120, "Banco d'Água Limpa");
        addAccount(company.db(), 1, 3, "Ação Social");
        addAccount(company.db(), 1, 121, "Fornecedores");
        addAccount(company.db(), 1, 7, "Caixa pequeno");
        addAccount(company.db(), 2, 12, "Caixa da outra filial");
        addMunicipality(company.db(), "3550308", "São Paulo");
        addMunicipality(company.db(), "3304557", "Rio de Janeiro");
    }

    // The settings are moved into the list and the first search runs before the list is returned,
    // so every test starts with rows loaded and no search text.
    PickList openList(PickListSettings settings)
    {
        PickList list(std::move(settings), ui);
        list.search();
        return list;
    }

    testing_support::TempCompany company;
    ScriptedUi ui;
};

// Each case fixes where, orderBy, field, typed value, match and integer flag, and expects the
// exact SQL text and the single bound value, if there is one.
TEST(PickListStatement, SearchConditionBindsTheTypedValue)
{
    PickListSettings s;
    s.select = " SELECT Cod_Reduz as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas ";
    s.codeColumn = "Cod_Reduz";
    s.descriptionColumn = "Nome";
    const QString select = s.select;

    struct Case {
        QString where;
        QString orderBy;
        PickSearchField field;
        QString value;
        PickMatch match;
        bool integer;
        QString sql;
        QVariant bound;
    };
    const QList<Case> cases{
        {"", "", PickSearchField::Description, "", PickMatch::Containing, false, select, {}},
        {" Where filial=1",
         "Order by Nome",
         PickSearchField::Description,
         "",
         PickMatch::Containing,
         false,
         select + "\n Where filial=1\nOrder by Nome",
         {}},
        {" Where filial=1", "", PickSearchField::Description, "d'água", PickMatch::Containing, false,
         select + "\n Where filial=1\n and UPPER(Nome) like (:ValorPesquisa)", "%D'ÁGUA%"},
        {"", "Order by Cod_Reduz", PickSearchField::Description, "AÇ", PickMatch::Starting, false,
         select + "\n Where UPPER(Nome) like (:ValorPesquisa)\nOrder by Cod_Reduz", "AÇ%"},
        {" Where filial=1", "", PickSearchField::Code, "12", PickMatch::Containing, true,
         select + "\n Where filial=1\n and Cod_Reduz = :ValorPesquisa", qlonglong(12)},
        {"", "", PickSearchField::Code, "12", PickMatch::Starting, true, select + "\n Where Cod_Reduz = :ValorPesquisa",
         qlonglong(12)},
        {"", "", PickSearchField::Code, "1 or 1=1", PickMatch::Starting, true,
         select + "\n Where Cod_Reduz = :ValorPesquisa", QVariant(QMetaType::fromType<qlonglong>())},
    };
    // Each part goes on its own line after the select: the where text as given, then the condition
    // joined with " and " when a where exists or with " Where " otherwise, then orderBy. Text
    // conditions compare UPPER(column) with the upper-cased value, wrapped in % for Containing and
    // ended with % for Starting, so "aç" with Starting binds "AÇ%". An empty value adds no
    // condition and no parameter.
    for (const Case& c : cases) {
        s.where = c.where;
        s.orderBy = c.orderBy;
        const reporting::PickListStatement statement =
            reporting::buildPickListStatement(s, c.field, c.value, c.match, c.integer);
        EXPECT_EQ(statement.sql, c.sql);
        // The last case binds a null qlonglong for "1 or 1=1". Such a QVariant is still valid, so
        // it takes this branch, which shows that the typed text stays out of the SQL while the
        // condition remains.
        if (c.bound.isValid()) {
            ASSERT_EQ(statement.parameters.size(), 1);
            EXPECT_EQ(statement.parameters.front().second, c.bound) << c.sql.toStdString();
        } else {
            EXPECT_TRUE(statement.parameters.isEmpty());
        }
    }
}

TEST_F(PickListTest, SearchesIntegerCodesByEqualityAndTextsByPattern)
{
    // Only the five branch-1 accounts come back, because the settings' where filters out the
    // branch-2 code 12.
    PickList list = openList(accountSettings(company.db()));
    EXPECT_EQ(codes(list.rows()), QStringList({"3", "7", "12", "120", "121"})) << "the branch's accounts";
    EXPECT_TRUE(list.isIntegerColumn(PickSearchField::Code));
    EXPECT_FALSE(list.isIntegerColumn(PickSearchField::Description));

    struct Case {
        PickSearchField field;
        QString typed;
        PickMatch match;
        QStringList found;
    };
    // Integer codes match by equality, so "12" finds 12 but not 120 or 121, and text that is not a
    // number finds nothing. Description searches ignore case and keep accents and quotes, as
    // "d'água" finding 120 shows.
    const QList<Case> cases{
        {PickSearchField::Code, "12", PickMatch::Containing, {"12"}},
        {PickSearchField::Code, "12 or 1=1", PickMatch::Containing, {}},
        {PickSearchField::Description, "caixa", PickMatch::Containing, {"7", "12"}},
        {PickSearchField::Description, "GERAL", PickMatch::Starting, {}},
        {PickSearchField::Description, "geral", PickMatch::Containing, {"12"}},
        {PickSearchField::Description, "d'água", PickMatch::Containing, {"120"}},
        {PickSearchField::Description, "aç", PickMatch::Starting, {"3"}},
        {PickSearchField::Description, "", PickMatch::Starting, {"3", "7", "12", "120", "121"}},
    };
    for (const Case& c : cases) {
        list.setSearchField(c.field);
        list.setValue(c.typed);
        list.setMatch(c.match);
        list.search();
        EXPECT_EQ(codes(list.rows()), c.found) << c.typed.toStdString();
        // addAllShownAfterSearch follows whether the last search had a typed value.
        EXPECT_EQ(list.addAllShownAfterSearch(), !c.typed.isEmpty());
    }
    EXPECT_TRUE(ui.messages().empty());
}

// A code column that holds text is not an integer column, so codes are searched by pattern like
// descriptions: Starting with "3550" finds only the first municipality.
TEST_F(PickListTest, TextCodeColumnIsSearchedByPattern)
{
    PickListSettings settings;
    settings.database = &company.db();
    settings.select = " SELECT CoMunicipio as Codigo, NoMunicipio as Descricao FROM \"Munic.DB\" Munic ";
    settings.codeColumn = "CoMunicipio";
    settings.descriptionColumn = "NoMunicipio";
    PickList list = openList(settings);
    EXPECT_FALSE(list.isIntegerColumn(PickSearchField::Code));
    list.setSearchField(PickSearchField::Code);
    list.setValue("3550");
    list.setMatch(PickMatch::Starting);
    list.search();
    EXPECT_EQ(codes(list.rows()), QStringList({"3550308"}));
    list.setSearchField(PickSearchField::Description);
    list.setValue("são");
    list.setMatch(PickMatch::Containing);
    list.search();
    EXPECT_EQ(codes(list.rows()), QStringList({"3550308"}));
}

TEST_F(PickListTest, SortingByTitleOrdersByTheRealColumn)
{
    PickList list = openList(accountSettings(company.db()));
    // Sorting by a field runs the query again, ordered by the real column name from the settings
    // rather than the Codigo or Descricao alias, and keeps that clause in settings().orderBy.
    list.sortBy(PickSearchField::Description);
    EXPECT_EQ(codes(list.rows()), QStringList({"3", "120", "12", "7", "121"}));
    list.sortBy(PickSearchField::Code);
    EXPECT_EQ(codes(list.rows()), QStringList({"3", "7", "12", "120", "121"}));
    EXPECT_EQ(list.settings().orderBy, "Order by Cod_Reduz");
    EXPECT_EQ(list.sortedBy(), PickSearchField::Code);
}

TEST_F(PickListTest, MaximumStopsTheSecondAddUntilTheFirstIsRemoved)
{
    PickList list = openList(accountSettings(company.db()));
    // With the default maximum, the first add succeeds and moves current to the next row. The
    // second add is refused with maximumMessage, and the selection holds only code 12 until remove
    // frees the place for row 3, code 120.
    list.setCurrent(2);
    EXPECT_TRUE(list.add());
    EXPECT_EQ(list.current(), 3) << "the list moves to its next row";
    EXPECT_FALSE(list.add());
    EXPECT_EQ(ui.messageTexts(), QStringList{PickList::maximumMessage});
    EXPECT_EQ(codes(list.selection()), QStringList({"12"}));

    list.remove();
    EXPECT_TRUE(list.selection().isEmpty());
    EXPECT_TRUE(list.add());
    EXPECT_EQ(codes(list.selection()), QStringList({"120"}));
    EXPECT_EQ(list.result(), "120");
}

TEST_F(PickListTest, AddingTwiceTheSameCodeKeepsOneAndClearGoesBackToTheFirstRow)
{
    PickListSettings settings = accountSettings(company.db());
    settings.maximum = 5;
    PickList list = openList(settings);
    // Row 4 is the last row, so current stays there after the add. Adding its code again returns
    // false without a message, and clear both empties the selection and puts current back at 0.
    list.setCurrent(4);
    EXPECT_TRUE(list.add());
    EXPECT_EQ(list.current(), 4) << "the last row stays current";
    EXPECT_FALSE(list.add());
    EXPECT_EQ(codes(list.selection()), QStringList({"121"}));
    EXPECT_TRUE(ui.messages().empty());

    list.clear();
    EXPECT_TRUE(list.selection().isEmpty());
    EXPECT_EQ(list.current(), 0);
    EXPECT_EQ(list.result(), "") << "an empty selection gives an empty text";
}

TEST_F(PickListTest, AddAllTakesTheMarkedRowsOrEveryRowUpToTheMaximum)
{
    PickListSettings settings = accountSettings(company.db());
    settings.maximum = 3;
    PickList list = openList(settings);
    // Given row indexes, addAll takes those rows, so 1 and 3 give 7 and 120. With no indexes it
    // walks every row from the top, skips codes already chosen and stops with maximumMessage once
    // three are held, so only code 3 is added.
    list.addAll({1, 3});
    EXPECT_EQ(codes(list.selection()), QStringList({"7", "120"}));

    list.addAll({});
    EXPECT_EQ(codes(list.selection()), QStringList({"7", "120", "3"}));
    EXPECT_EQ(ui.messageTexts(), QStringList{PickList::maximumMessage});

    settings.maximum = 10;
    PickList all = openList(settings);
    all.addAll({});
    EXPECT_EQ(codes(all.selection()), QStringList({"3", "7", "12", "120", "121"}));
}

TEST_F(PickListTest, TargetTextIsTheInitialSelectionAndTheResultIsWrittenBack)
{
    PickListSettings settings = accountSettings(company.db());
    PickList single = openList(settings);
    // loadInitialSelection reads a target field's text back into a selection; without a quote the
    // whole text is one code.
    single.loadInitialSelection("120");
    EXPECT_EQ(codes(single.selection()), QStringList({"120"}));
    EXPECT_TRUE(ui.messages().empty());

    settings.maximum = 3;
    settings.quote = "'";
    PickList quoted = openList(settings);
    // With the quote ', the text is split into quoted codes, spaces inside the quotes are dropped
    // and codes not among the rows are skipped. result() writes the codes back in the same quoted,
    // comma-joined form.
    quoted.loadInitialSelection("'12','999',' 3'");
    EXPECT_EQ(codes(quoted.selection()), QStringList({"12", "3"})) << "an unknown code is left out";
    EXPECT_EQ(quoted.result(), "'12','3'");

    PickList empty = openList(settings);
    empty.loadInitialSelection("");
    EXPECT_TRUE(empty.selection().isEmpty());
}

TEST_F(PickListTest, SelectionCutsCodesToTenCharacters)
{
    PickListSettings settings = accountSettings(company.db());
    // The code column is pointed at the description so that codes run past ten characters. The
    // selection keeps the first ten characters of the code but the whole description, and
    // isSelected cuts its argument the same way before comparing.
    settings.select = " SELECT Nome as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas ";
    settings.codeColumn = "Nome";
    PickList list = openList(settings);
    list.setSearchField(PickSearchField::Description);
    list.setValue("geral");
    list.search();
    ASSERT_TRUE(list.add());
    EXPECT_EQ(list.selection().front().code, "CAIXA GERA");
    EXPECT_EQ(list.selection().front().description, "CAIXA GERAL");
    EXPECT_TRUE(list.isSelected("CAIXA GERAL")) << "compared as cut";
}

TEST_F(PickListTest, EngineErrorIsShownAndLeavesTheListEmpty)
{
    PickListSettings settings = accountSettings(company.db());
    settings.descriptionColumn = "NomeQueNaoExiste";
    // The missing column is used only by a search condition, so the first search, with no value,
    // still loads rows. The second search fails in the engine, leaves no rows, sets current to -1
    // and shows exactly one error.
    PickList list = openList(settings);
    ASSERT_FALSE(list.rows().isEmpty());
    list.setValue("caixa");
    list.search();
    EXPECT_TRUE(list.rows().isEmpty());
    EXPECT_EQ(list.current(), -1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
}

}  // namespace
