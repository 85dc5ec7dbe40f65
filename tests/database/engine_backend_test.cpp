/*
 * Tests the engine backend factory and BulkInsert. The factory resolves an engine name without
 * regard to case and refuses any other name with an EngineError that quotes it. Each BulkInsert
 * test starts from a fresh TempCompany whose Itens table the fixture creates. Values are bound one
 * per column, in the order of the field list given to BulkInsert, then written by insertRow. Rows
 * are read back through a Table cursor, which checks both the typed values and the order the
 * cursor returns them in.
 */
#include "database/bulk_insert.h"
#include "database/database.h"
#include "database/engine_backend.h"
#include "database/engine_error.h"
#include "database/table.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

using db::BulkInsert;
using db::EngineError;
using db::Table;
using testing_support::TempCompany;

namespace {

TEST(EngineBackendFactory, KnownEngineInAnyCaseAndTheDefault)
{
    // The case of the name does not matter, and defaultEngine must also resolve to "sqlite".
    for (const QString& name : {QStringLiteral("sqlite"), QStringLiteral("SQLite"), db::defaultEngine})
        EXPECT_EQ(db::makeEngineBackend(name)->engineName(), "sqlite") << name.toStdString();
    // left(8) cuts "PostgreSQL" to "Postgres", so a mixed-case name still yields the "postgres"
    // backend.
    EXPECT_EQ(db::makeEngineBackend(QStringLiteral("PostgreSQL").left(8))->engineName(), "postgres");
}

TEST(EngineBackendFactory, UnknownEngineIsRefusedByName)
{
    // An empty name, a near miss, another engine's name and a name with a leading space: the
    // factory must neither trim the name nor match a prefix.
    for (const QString& name :
         {QString(), QStringLiteral("sqlite2"), QStringLiteral("dbase"), QStringLiteral(" sqlite")}) {
        try {
            db::makeEngineBackend(name);
            ADD_FAILURE() << "accepted \"" << name.toStdString() << '"';
        } catch (const EngineError& e) {
            // The message must quote the name as given, e.g. "\" sqlite\"" for the last case, so a
            // stray blank can be seen.
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(name))) << e.message().toStdString();
            EXPECT_TRUE(e.concernsTheDatabase());
        }
    }
}

// One field of each kind BulkInsert binds (integer, text, real, date), keyed on Codigo, so a
// second row with the same Codigo breaks the key.
db::TableDef itemsDef()
{
    db::TableDef d;
    d.name = QStringLiteral("Itens");
    d.fields = {db::longInt("Codigo"), db::alpha("Nome", 10), db::number("Valor"), db::date("Data")};
    d.primaryKey = {"Codigo"};
    return d;
}

class BulkInsertTest : public ::testing::Test {
protected:
    void SetUp() override { company.db().createTable(itemsDef()); }

    // The four calls must follow the column order handed to BulkInsert: Codigo, Nome, Valor, Data.
    void bindItem(BulkInsert& insert, qint64 codigo, const QByteArray& nome)
    {
        insert.integer(codigo);
        insert.text(nome);
        insert.real(1.5);
        insert.date(QDate(2005, 2, 1));
    }

    // Codigo of every row, in the order the cursor walks them.
    QList<int> codes()
    {
        Table t(company.db(), "Itens");
        t.open();
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out << int(t.asInteger("Codigo"));
        return out;
    }

    TempCompany company;
};

TEST_F(BulkInsertTest, RowsReadBackTypedThroughTheCursor)
{
    {
        // The table is named as a file ("Itens.DB") and one field is in lower case; both must
        // resolve to the defined table and field.
        BulkInsert insert(company.db(), "Itens.DB", {"codigo", "Nome", "Valor", "Data"});
        bindItem(insert, 2, "ação");
        insert.insertRow();
        insert.integer(1);
        // null() binds an empty Nome, which the cursor later reports through isNull.
        insert.null();
        insert.real(-0.25);
        insert.date(QDate(1999, 12, 31));
        insert.insertRow();
    }
    // The braces above end the BulkInsert before this cursor opens the table.
    Table t(company.db(), "Itens");
    t.open();
    // Codigo 1 comes first although it was inserted second, so the cursor reads in key order, not
    // insertion order.
    EXPECT_EQ(t.asInteger("Codigo"), 1);
    EXPECT_TRUE(t.isNull("Nome"));
    EXPECT_EQ(t.asDouble("Valor"), -0.25);
    EXPECT_EQ(t.value("Data"), QVariant(QDate(1999, 12, 31)));
    t.next();
    EXPECT_EQ(t.asString("Nome"), QString::fromUtf8("ação"));
    EXPECT_EQ(t.value("Data"), QVariant(QDate(2005, 2, 1)));
    // The cursor finds it by its date as by any typed value.
    EXPECT_TRUE(t.locate({"Data"}, {QDate(2005, 2, 1)}));
}

TEST_F(BulkInsertTest, DuplicateKeyIsAKeyViolationAndTheNextRowStillGoesIn)
{
    BulkInsert insert(company.db(), "Itens", {"Codigo", "Nome", "Valor", "Data"});
    bindItem(insert, 1, "A");
    insert.insertRow();
    // The same key 1 again, so this insertRow must fail.
    bindItem(insert, 1, "B");
    try {
        insert.insertRow();
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), db::engine_text::keyViolation);
    }
    // The failed row does not spoil the BulkInsert: the next row binds and inserts as usual.
    bindItem(insert, 2, "C");
    insert.insertRow();
    EXPECT_EQ(codes(), (QList<int>{1, 2}));
}

TEST_F(BulkInsertTest, RowWithTooFewValuesIsRefusedAndWritesNothing)
{
    BulkInsert insert(company.db(), "Itens", {"Codigo", "Nome", "Valor", "Data"});
    // Only two of the four values are bound, so insertRow refuses the row.
    insert.integer(1);
    insert.text("A");
    EXPECT_THROW(insert.insertRow(), EngineError);
    bindItem(insert, 2, "B");
    insert.insertRow();
    // Only Codigo 2 exists: the refused row wrote nothing, and its two values did not carry over
    // into the next row's binding.
    EXPECT_EQ(codes(), (QList<int>{2}));
}

TEST_F(BulkInsertTest, UnknownTableOrFieldIsRefusedBeforeAnyRow)
{
    // An unknown table is refused by the constructor itself, before any value is bound.
    EXPECT_THROW(BulkInsert(company.db(), "Nenhuma", {"Codigo"}), EngineError);
    try {
        BulkInsert insert(company.db(), "Itens", {"Codigo", "Preco"});
        ADD_FAILURE() << "unknown field accepted";
    } catch (const EngineError& e) {
        // An unknown field in the list is refused with the fieldNotFound text naming that field.
        EXPECT_EQ(e.message(), db::engine_text::fieldNotFound("Preco"));
    }
}

}  // namespace
