/*
 * Exercises the table cursor of the database engine on a scratch company. Each TableCursor test
 * gets a fresh TempCompany with the Itens table created in SetUp. It then opens a Table on it and
 * drives insert and post, navigation, key searches, filters, ranges, master-detail links and
 * transactions through the public API. The helpers build the table definition, add a row in one
 * call and collect the Codigo of every row in the active index order, so most checks compare lists
 * of codes. The TableNames and TableIndexes tests make their own TempCompany and open tables such
 * as Contas and Loteictb that open without being created here.
 */
#include "database/database.h"
#include "database/engine_error.h"
#include "database/table.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <random>

using db::EngineError;
using db::Table;
using testing_support::TempCompany;

namespace {

// Itens has the two-field primary key Filial plus Codigo and a 10-wide alpha Nome, which is why
// longer texts are cut further down. Its one named index, "Nome do item", orders by Filial then
// Nome.
db::TableDef itemsDef()
{
    db::TableDef d;
    d.name = QStringLiteral("Itens");
    d.fields = {db::shortInt("Filial"), db::longInt("Codigo"), db::alpha("Nome", 10), db::number("Valor"),
                db::date("Data")};
    d.primaryKey = {"Filial", "Codigo"};
    d.indexes = {{QStringLiteral("Nome do item"), {"Filial", "Nome"}, false}};
    return d;
}

// Inserts and posts one row and leaves Data unset. nome is a QVariant so a test can pass a null
// value as well as a string. If post throws, the table is left in insert state, so a caller that
// catches it must cancel, as the savepoint test does.
void addItem(Table& t, int filial, int codigo, const QVariant& nome, double valor = 0)
{
    t.insert();
    t.setValue("Filial", filial);
    t.setValue("Codigo", codigo);
    t.setValue("Nome", nome);
    t.setValue("Valor", valor);
    t.post();
}

// Walks from first to eof in the active index and returns each Codigo in that order; the cursor is
// left at eof afterwards.
QList<int> scanCodes(Table& t)
{
    QList<int> codes;
    for (t.first(); !t.eof(); t.next())
        codes << int(t.asInteger("Codigo"));
    return codes;
}

class TableCursor : public ::testing::Test {
protected:
    // TempCompany is a member, so it exists before SetUp creates Itens in it, and each test starts
    // from an empty table.
    void SetUp() override { company.db().createTable(itemsDef()); }
    TempCompany company;
};

TEST_F(TableCursor, ScansForwardAndBackwardAcrossPagesInIndexOrder)
{
    Table t(company.db(), "Itens");
    t.open();
    QList<int> codes;
    for (int i = 1; i <= 1000; ++i)
        codes << i;
    // The fixed seed 7 gives the same shuffled order on every run, so rows arrive out of key order
    // yet a failure can be reproduced.
    std::shuffle(codes.begin(), codes.end(), std::mt19937(7));
    {
        // The Transaction lives in its own scope so it is destroyed only after commit, before any
        // scan runs.
        db::Transaction tx(company.db());
        for (int c : codes)
            addItem(t, 1, c, QStringLiteral("N%1").arg(c % 37));
        tx.commit();
    }
    const QList<int> forward = scanCodes(t);
    ASSERT_EQ(forward.size(), 1000);
    // Sorted codes show the scan follows the primary key rather than insertion order, across all
    // the pages 1000 rows take.
    EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
    EXPECT_EQ(t.recordCount(), 1000);

    QList<int> backward;
    for (t.last(); !t.bof(); t.prior())
        backward << int(t.asInteger("Codigo"));
    ASSERT_EQ(backward.size(), 1000);
    EXPECT_EQ(backward.first(), 1000);
    EXPECT_EQ(backward.last(), 1);

    // Moving back and forth around a page boundary returns the same rows.
    t.first();
    // Codes are exactly 1..1000, so position equals code: 300 nexts from code 1 land on 301, and
    // 100 priors from there land on 201.
    for (int i = 0; i < 300; ++i)
        t.next();
    EXPECT_EQ(t.asInteger("Codigo"), 301);
    for (int i = 0; i < 100; ++i)
        t.prior();
    EXPECT_EQ(t.asInteger("Codigo"), 201);
}

TEST_F(TableCursor, BlankIndexValuesSortFirstAndAreNeverSkipped)
{
    // Opened with the .DB suffix; this resolves to the same Itens table.
    Table t(company.db(), "Itens.DB");
    t.open();
    addItem(t, 1, 1, QStringLiteral("BETA"));
    // The null QVariant (code 2) and the empty string (code 3) both count as blank Nome values.
    // They sort before ALFA, and the scan below shows neither is dropped.
    addItem(t, 1, 2, QVariant());
    addItem(t, 1, 3, QStringLiteral(""));
    addItem(t, 1, 4, QStringLiteral("ALFA"));
    // Switching the index after the rows exist changes the scan order to Filial then Nome.
    t.setIndexName(QStringLiteral("Nome do item"));
    EXPECT_EQ(scanCodes(t), (QList<int>{2, 3, 4, 1}));
    // "B" is only a leading part of a Nome; the cursor stands on the first value at or after it,
    // BETA, which is code 1.
    t.findNearest({1, QStringLiteral("B")});
    EXPECT_EQ(t.asInteger("Codigo"), 1);
}

TEST_F(TableCursor, KeySearchLocateAndBookmarks)
{
    // A quoted, lower-case name with its suffix still opens Itens.
    Table t(company.db(), "\"itens.db\"");
    t.open();
    for (int c : {10, 20, 30})
        addItem(t, 1, c, QStringLiteral("Ação %1").arg(c));
    addItem(t, 2, 5, QStringLiteral("outra"));

    // findKey takes one value per field of the active index, in order; here that is the primary
    // key Filial, Codigo.
    EXPECT_TRUE(t.findKey({1, 20}));
    EXPECT_EQ(t.asString("Nome"), QStringLiteral("Ação 20"));
    const db::Bookmark mark = t.bookmark();

    EXPECT_FALSE(t.findKey({1, 25}));
    EXPECT_EQ(t.asInteger("Codigo"), 20) << "a failed exact search keeps the position";

    // Key (1,25) does not exist, so the cursor stands on the next greater key, (1,30).
    t.findNearest({1, 25});
    EXPECT_EQ(t.asInteger("Codigo"), 30);
    // Filial 9 lies past every key in the table.
    t.findNearest({9, 0});
    EXPECT_EQ(t.asInteger("Filial"), 2) << "beyond the end stands on the last row";

    // With both flags set, "AÇÃO 3" finds "Ação 30", so the match ignores case and accepts a
    // leading part. Clearing the first flag makes "ação 3" fail on the case of its first letter.
    EXPECT_TRUE(t.locate({"Nome"}, {QStringLiteral("AÇÃO 3")}, {true, true}));
    EXPECT_EQ(t.asInteger("Codigo"), 30);
    EXPECT_FALSE(t.locate({"Nome"}, {QStringLiteral("ação 3")}, {false, true}));

    // The bookmark taken at code 20 still works after the searches moved the cursor, and next
    // continues from it in index order.
    t.gotoBookmark(mark);
    EXPECT_EQ(t.asInteger("Codigo"), 20);
    t.next();
    EXPECT_EQ(t.asInteger("Codigo"), 30);
}

TEST_F(TableCursor, FilterRangeAndMasterDetailRestrictRows)
{
    Table t(company.db(), "Itens");
    t.open();
    for (int f = 1; f <= 3; ++f)
        for (int c = 1; c <= 5; ++c)
            addItem(t, f, c, QStringLiteral("X"));

    // The filter is an expression on field values; 5 of the 15 rows have Filial 2. An empty
    // QString removes the filter.
    t.setFilter(QStringLiteral("Filial = 2"));
    EXPECT_EQ(t.recordCount(), 5);
    t.setFilter(QString());

    // The range bounds are keys of the active primary index and both ends are included, so Filial
    // 2 yields codes 2, 3 and 4.
    t.setRange({2, 2}, {2, 4});
    EXPECT_EQ(scanCodes(t), (QList<int>{2, 3, 4}));
    t.cancelRange();
    EXPECT_EQ(t.recordCount(), 15);

    // A one-field master table whose rows 1 and 3 decide which Itens rows the detail shows.
    db::TableDef masterDef;
    masterDef.name = QStringLiteral("Grupos");
    masterDef.fields = {db::shortInt("Filial")};
    masterDef.primaryKey = {"Filial"};
    company.db().createTable(masterDef);
    Table master(company.db(), "Grupos");
    master.open();
    for (int f : {1, 3}) {
        master.insert();
        master.setValue("Filial", f);
        master.post();
    }
    Table detail(company.db(), "Itens");
    // The link is set before open and names the detail field that is matched to the master's
    // current row.
    detail.setMaster(&master, {"Filial"});
    detail.open();
    master.first();
    // With the master on Filial 1, the detail shows only the 5 rows with that Filial.
    EXPECT_EQ(detail.recordCount(), 5);
    EXPECT_EQ(detail.asInteger("Filial"), 1);
    // Moving the master is enough; the detail follows without any call on it.
    master.next();
    EXPECT_EQ(detail.asInteger("Filial"), 3);
    // Filial is never set here; post fills it from the master's current row, which has Filial 3.
    detail.insert();
    detail.setValue("Codigo", 99);
    detail.post();
    EXPECT_EQ(detail.asInteger("Filial"), 3) << "a new detail row takes the master's key";
}

TEST_F(TableCursor, PostKeepsStateOnKeyViolationAndMovesToTheNewKey)
{
    Table t(company.db(), "Itens");
    t.open();
    addItem(t, 1, 1, QStringLiteral("A"));
    addItem(t, 1, 2, QStringLiteral("B"));

    // Key (1,2) already exists, so this post must fail.
    t.insert();
    t.setValue("Filial", 1);
    t.setValue("Codigo", 2);
    try {
        t.post();
        FAIL() << "duplicate key posted";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Key violation."));
    }
    // After the failed post the row stays in insert state with its values. Changing Codigo to 3
    // and posting again works without a new insert.
    EXPECT_EQ(t.state(), Table::State::Insert);
    t.setValue("Codigo", 3);
    t.post();
    EXPECT_EQ(t.recordCount(), 3);

    ASSERT_TRUE(t.findKey({1, 1}));
    // Changing a key field moves the row: code 1 becomes 7 and now follows 2 and 3, so next from
    // it reaches eof.
    t.edit();
    t.setValue("Codigo", 7);
    t.post();
    EXPECT_EQ(t.asInteger("Codigo"), 7);
    t.next();
    EXPECT_TRUE(t.eof()) << "the edited row moved to its new place at the end";

    ASSERT_TRUE(t.findKey({1, 2}));
    // Removing code 2 leaves the cursor on 3, the following key.
    t.remove();
    EXPECT_EQ(t.asInteger("Codigo"), 3) << "after a delete the cursor stands on the next row";
}

TEST_F(TableCursor, TextsAreCutToTheirWidthAndValuesAreTyped)
{
    Table t(company.db(), "Itens");
    t.open();
    t.insert();
    t.setValue("Filial", 1);
    t.setValue("Codigo", 1);
    // 16 characters go into the 10-wide Nome; the surplus is dropped on post without an error.
    t.setValue("Nome", QStringLiteral("ABCDEFGHIJKLMNOP"));
    t.setValue("Data", QDate(2025, 2, 28));
    t.setValue("Valor", 1234.5);
    t.post();
    EXPECT_EQ(t.asString("Nome"), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(t.asDate("Data"), QDate(2025, 2, 28));
    // As a string, a date field reads as day/month/year with slashes.
    EXPECT_EQ(t.asString("Data"), QStringLiteral("28/02/2025"));
    EXPECT_DOUBLE_EQ(t.asDouble("Valor"), 1234.5);

    // The readers by field number read the same values, stored or edited.
    const int value = t.fieldNumber("valor");
    // Field numbers are looked up without regard to case, as "valor" above shows. storedTextAt
    // returns the text exactly as stored, already cut to width.
    EXPECT_EQ(t.storedTextAt(t.fieldNumber("Nome")), QByteArray("ABCDEFGHIJ"));
    EXPECT_EQ(t.dateAt(t.fieldNumber("Data")), QDate(2025, 2, 28));
    EXPECT_EQ(t.integerAt(t.fieldNumber("Codigo")), 1);
    EXPECT_DOUBLE_EQ(t.doubleAt(value), 1234.5);
    // A field number outside the record throws instead of reading.
    EXPECT_THROW(t.isNullAt(99), EngineError);

    // The by-number readers also see the edit buffer: after clear the field is null, and after
    // setValue it reads 2.5 before any post.
    t.edit();
    t.clear("Valor");
    EXPECT_TRUE(t.isNullAt(value));
    t.setValue("Valor", 2.5);
    EXPECT_DOUBLE_EQ(t.doubleAt(value), 2.5);
    EXPECT_EQ(t.valueAt(value), QVariant(2.5));
    // Text that is not a number cannot go into an integer field, and an unknown field name also
    // throws. cancel then drops the whole edit.
    EXPECT_THROW(t.setValue("Codigo", QStringLiteral("12a")), EngineError);
    EXPECT_THROW(t.setValue("Inexistente", 1), EngineError);
    t.cancel();
}

TEST(TableNames, AnyCaseSuffixQuotesOrPathOpenTheSameTable)
{
    TempCompany company;
    // Each spelling resolves to the table name Contas: the suffix in any case, double quotes, no
    // suffix, or a full path in the company directory.
    for (const QString& name :
         {QStringLiteral("Contas.DB"), QStringLiteral("CONTAS.db"), QStringLiteral("\"Contas.DB\""),
          QStringLiteral("contas"), company.directory() + QStringLiteral("/Contas.DB")}) {
        Table t(company.db(), name);
        t.open();
        EXPECT_EQ(t.tableName(), QStringLiteral("Contas")) << name.toStdString();
    }
    // The error message names the missing table without its suffix.
    Table missing(company.db(), "Contas2.DB");
    try {
        missing.open();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Table does not exist: Contas2"));
    }
}

TEST(TableIndexes, NamedIndexesWithBlanksAndFieldLists)
{
    TempCompany company;
    Table t(company.db(), "Loteictb");
    t.open();
    // Index names may hold blanks and a slash. This one lists Filial before its two named fields,
    // and the same name written without blanks is rejected further down.
    t.setIndexName(QStringLiteral("Ano_Mes / Cod_Reduz"));
    EXPECT_EQ(t.indexFields(), (QStringList{"Filial", "Ano_Mes", "Cod_Reduz"}));
    // setIndexFieldNames takes a semicolon-separated field list instead of a name.
    t.setIndexFieldNames(QStringLiteral("Filial;Cod_Reduz"));
    EXPECT_EQ(t.indexFields(), (QStringList{"Filial", "Cod_Reduz"}));
    EXPECT_THROW(t.setIndexName(QStringLiteral("Ano_Mes/Cod_Reduz")), EngineError);

    // The line identifier is assigned by the engine.
    t.setIndexName(QString());
    // Two posts with identical values both succeed. Autoincremento tells the rows apart, and
    // consecutive rows get consecutive numbers, a and a + 1.
    for (int i = 0; i < 2; ++i) {
        t.insert();
        t.setValue("Filial", 1);
        t.setValue("Num_Lote", 1);
        t.setValue("Tipo_Lote", 1);
        t.post();
    }
    t.first();
    const qint64 a = t.asInteger("Autoincremento");
    t.next();
    EXPECT_GT(a, 0);
    EXPECT_EQ(t.asInteger("Autoincremento"), a + 1);
}

}  // namespace

namespace {
// A null QString used as a key or locate value finds the blank Nome (code 2), which sorts before
// "A" in the Nome index.
TEST_F(TableCursor, ANullTextSearchesForBlankValues)
{
    Table t(company.db(), "Itens");
    t.open();
    addItem(t, 1, 1, QStringLiteral("A"));
    addItem(t, 1, 2, QStringLiteral(""));
    t.setIndexName(QStringLiteral("Nome do item"));
    ASSERT_TRUE(t.findKey({1, QString()}));
    EXPECT_EQ(t.asInteger("Codigo"), 2);
    // In the Nome index, first is code 2 and next is code 1, so locate has to move the cursor back
    // to the blank row.
    t.first();
    t.next();
    ASSERT_TRUE(t.locate({"Nome"}, {QString()}));
    EXPECT_EQ(t.asInteger("Codigo"), 2);
}
}  // namespace

namespace {

// A step of a unit that fails (another workstation wrote the key first) is
// undone alone and the unit still commits what came before and after it, on
// every engine; without the step, the unit refuses to commit rather than
// quietly keeping less than it was told.
TEST_F(TableCursor, AFailedStepOfAUnitIsUndoneAloneAndAFailedUnitNeverCommitsQuietly)
{
    // Code 1 is committed before the unit, so the later duplicate insert of (1,1) is sure to fail.
    Table t(company.db(), "Itens");
    t.open();
    addItem(t, 1, 1, QStringLiteral("A"));
    {
        db::Transaction unit(company.db());
        addItem(t, 1, 2, QStringLiteral("B"));
        {
            // Inside the savepoint the duplicate post throws. cancel leaves insert state, and then
            // rollback undoes only this step, so codes 2 and 3 still commit.
            db::Savepoint step(company.db());
            EXPECT_THROW(addItem(t, 1, 1, QStringLiteral("again")), EngineError);
            t.cancel();
            step.rollback();
        }
        addItem(t, 1, 3, QStringLiteral("C"));
        unit.commit();
    }
    EXPECT_EQ(scanCodes(t), (QList<int>{1, 2, 3}));

    // Nested units join the outer one: a failed inner unit spoils the outer.
    try {
        // Code 4 must never survive: the inner unit rolls back and commit throws. The final list,
        // 1, 2, 3, 6, confirms this.
        db::Transaction unit(company.db());
        addItem(t, 1, 4, QStringLiteral("D"));
        {
            // The inner Transaction joins the outer one. Leaving its scope without commit rolls it
            // back and spoils the outer unit.
            db::Transaction inner(company.db());
            addItem(t, 1, 5, QStringLiteral("E"));
        }  // rolled back
        unit.commit();
        FAIL() << "a unit whose part failed committed";
    } catch (const EngineError&) {
    }
    // A relaxed unit (a work table's rows) keeps its rows like any other.
    {
        // WorkTable durability still keeps code 6 once committed.
        db::Transaction unit(company.db(), db::Durability::WorkTable);
        addItem(t, 1, 6, QStringLiteral("F"));
        unit.commit();
    }
    // The table is closed and reopened so the last scan runs on a freshly opened cursor.
    t.close();
    t.open();
    EXPECT_EQ(scanCodes(t), (QList<int>{1, 2, 3, 6}));
}

}  // namespace
