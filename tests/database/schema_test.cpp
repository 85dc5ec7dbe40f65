/*
 * Tests for the table catalog: general rules checked over every layout, then fixed expectations
 * for chosen fields, indexes, keys, level-code widths, Filial's field order, the names of the
 * monthly templates, and how lookup by name is normalised. everyLayout adds one concrete instance
 * of each generated layout to the company tables, so the general rules cover the templates as
 * well. Lookups go through schema::companyTable, which returns a pointer into the catalog, or
 * nullptr for names outside the company tables.
 */
#include "database/schema.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace db;

namespace {

// Each generated layout is built once with concrete arguments (month 3 of 2025, suffix "12"), so
// it goes through the same checks as a fixed table.
QList<TableDef> everyLayout()
{
    QList<TableDef> all = schema::companyTables();
    all << schema::empresaTable() << schema::auditLogTable(3, 2025) << schema::accessLogTable(QDate(2025, 3, 1))
        << schema::con301CopyTable("12");
    return all;
}

// Names come back in declaration order, so comparing two of these lists also checks the order of
// the fields.
QStringList fieldNames(const TableDef& table)
{
    QStringList names;
    for (const FieldDef& f : table.fields)
        names << f.name;
    return names;
}

}  // namespace

// Every layout must have fields whose names are unique ignoring case, sizes only on Alpha fields,
// and primary keys and indexes that name only fields of the same table.
TEST(Schema, KeysAndIndexesNameFieldsOfTheirTable)
{
    for (const TableDef& table : everyLayout()) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_FALSE(table.fields.isEmpty());
        QSet<QString> seen;
        for (const FieldDef& f : table.fields) {
            // Names are compared in lower case, so two fields that differ only in case count as
            // duplicates, matching the case-blind table lookup tested at the end.
            EXPECT_FALSE(seen.contains(f.name.toLower())) << "duplicate field " << f.name.toStdString();
            seen.insert(f.name.toLower());
            // The equality works both ways: an Alpha field needs a positive size, and any other
            // type must not have a positive size.
            EXPECT_EQ(f.type == FieldType::Alpha, f.size > 0) << f.name.toStdString();
        }
        for (const QString& k : table.primaryKey)
            EXPECT_NE(table.field(k), nullptr) << "key field " << k.toStdString();
        for (const IndexDef& index : table.indexes) {
            EXPECT_FALSE(index.fields.isEmpty()) << index.name.toStdString();
            // No index in any layout is expected to be declared unique.
            EXPECT_FALSE(index.unique) << index.name.toStdString();
            for (const QString& f : index.fields)
                EXPECT_NE(table.field(f), nullptr) << index.name.toStdString() << ": " << f.toStdString();
        }
    }
}

// companyTables must list each table once and leave out Empresa, the Con301 copies and the monthly
// LogSys_ tables; LogSys_Tipos is the only logsys_ name allowed.
TEST(Schema, CompanyTableNamesAreUniqueAndExcludeTemplatesAndEmpresa)
{
    QSet<QString> names;
    for (const TableDef& table : schema::companyTables()) {
        EXPECT_FALSE(names.contains(table.name.toLower())) << table.name.toStdString();
        names.insert(table.name.toLower());
    }
    EXPECT_FALSE(names.contains("empresa"));
    EXPECT_FALSE(names.contains("con301_12"));
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith("logsys_") && name != "logsys_tipos") << name.toStdString();
}

TEST(Schema, FieldsMatchTheLayouts)
{
    struct Case {
        const char* table;
        const char* field;
        FieldType type;
        int size;
    };
    const Case cases[] = {
        {"Contas", "Nome", FieldType::Alpha, 35},        {"Contas", "ContaReferencialSped", FieldType::Alpha, 20},
        {"Contas", "PercDeprAno", FieldType::Number, 0}, {"Conniv4", "Descric4", FieldType::Alpha, 35},
        {"Conniv5", "N5Deprec", FieldType::Alpha, 4},    {"Conniv8", "Classif_Aux8", FieldType::Alpha, 13},
        {"Histcon", "HNome", FieldType::Alpha, 60},      {"Loteictb", "Autoincremento", FieldType::AutoInc, 0},
        {"Loteictb", "Documento", FieldType::Alpha, 20}, {"Loteictb", "Conferido", FieldType::Logical, 0},
        {"Slcon", "Ano_Mes", FieldType::Alpha, 6},       {"Filial", "Filial", FieldType::Long, 0},
        {"Filial", "Logomarca", FieldType::Blob, 0},     {"Filial", "JustEmiNfeContingencia", FieldType::Alpha, 200},
        {"Estoqcfg", "CRECOB", FieldType::Alpha, 1},     {"Pedidcfg", "Data", FieldType::Date, 0},
        {"Limitcod", "UltCod_Div", FieldType::Long, 0},  {"Con303", "Nome", FieldType::Alpha, 60},
        {"Tmp031", "CCusto", FieldType::Alpha, 10},      {"TmpValores", "Valor11", FieldType::Number, 0},
        {"TmpBal", "Mov_Cre12", FieldType::Number, 0},   {"LogSys_Tipos", "Campo", FieldType::Alpha, 60},
        {"Baixadpl", "Num_Seq", FieldType::Short, 0},    {"Duplicat", "Contrato", FieldType::Alpha, 10},
        {"Notas", "Anulada", FieldType::Logical, 0},     {"Munic", "CoMunicipio", FieldType::Alpha, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        const TableDef* table = schema::companyTable(c.table);
        ASSERT_NE(table, nullptr);
        const FieldDef* field = table->field(c.field);
        ASSERT_NE(field, nullptr);
        // Compares the stored spelling exactly, not only that a lookup by this name found a field.
        EXPECT_EQ(field->name, QString(c.field));
        EXPECT_EQ(field->type, c.type);
        EXPECT_EQ(field->size, c.size);
    }
}

// Index names are looked up with their spacing and punctuation intact, for example the doubled
// spaces in "Data  de  pagamento".
TEST(Schema, NamedIndexesKeepTheirExactNames)
{
    struct Case {
        const char* table;
        const char* index;
        QStringList fields;
    };
    const Case cases[] = {
        {"Contas", "Descricao", {"Filial", "Nome"}},
        {"Contas", "Niveis demonstrativo", {"Filial", "NivDemo1", "NivDemo2", "NivDemo3"}},
        {"Conniv3", "Descricao", {"Filial", "Descric3"}},
        {"Histcon", "Nome", {"HNome"}},
        {"Centcust", "Nome", {"Filial", "Desc_Custo"}},
        {"Lotectb", "Data do movimento", {"Dt_Movim", "Num_Lote"}},
        {"Loteictb", "Ano_Mes / Cod_Reduz", {"Filial", "Ano_Mes", "Cod_Reduz"}},
        {"Loteictb", "Cod_Reduz / Dt_Movim", {"Filial", "Cod_Reduz", "Dt_Movim"}},
        {"Loteictb", "Data movim / Cod_Reduz", {"Filial", "Dt_Movim", "Cod_Reduz"}},
        {"Loteictb", "Data_Lote", {"Filial", "Dt_Movim", "Num_Lote"}},
        {"Loteictb", "Cod_Clifor/documento/baix", {"Filial", "Cod_Clifor", "Documento", "Num_Baixa"}},
        {"Clifor", "Nome do Cliente/Fornecedo", {"Filial", "Nome"}},
        {"Baixadpl", "Data  de  pagamento", {"Filial", "Sistema", "Data_Pag"}},
        {"Notas", "Data Entrada", {"Filial", "Dt_Entrada"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " \"" + c.index + "\"");
        const TableDef* table = schema::companyTable(c.table);
        ASSERT_NE(table, nullptr);
        const IndexDef* index = table->index(c.index);
        ASSERT_NE(index, nullptr);
        // The QStringList comparison also checks the order of the fields in the index.
        EXPECT_EQ(index->fields, c.fields);
    }

    // For these two Contas indexes only the number of fields in Niveis (10) and the last field of
    // Nivel/Alfabetica are pinned.
    const TableDef* contas = schema::companyTable("Contas");
    ASSERT_NE(contas->index("Niveis"), nullptr);
    EXPECT_EQ(contas->index("Niveis")->fields.size(), 10);
    ASSERT_NE(contas->index("Nivel/Alfabetica"), nullptr);
    EXPECT_EQ(contas->index("Nivel/Alfabetica")->fields.last(), "Nome");
}

TEST(Schema, LevelCodesHaveTheirWidths)
{
    // Width of level N is at widths[N - 1]. For level 5 that is widths[4] = 4, so Nivel5 must be 4
    // wide in both Conniv5 and Contas.
    const int widths[] = {2, 3, 3, 3, 4, 6, 6, 6};
    const TableDef* contas = schema::companyTable("Contas");
    ASSERT_NE(contas, nullptr);
    for (int level = 1; level <= 8; ++level) {
        const QString code = QString("Nivel%1").arg(level);
        const TableDef* conniv = schema::companyTable(QString("Conniv%1").arg(level));
        ASSERT_NE(conniv, nullptr);
        // Each ConnivN table is keyed by Filial plus its own level code, in that order.
        EXPECT_EQ(conniv->primaryKey, QStringList({"Filial", code}));
        EXPECT_EQ(conniv->field(code)->size, widths[level - 1]) << level;
        EXPECT_EQ(contas->field(code)->size, widths[level - 1]) << level;
    }
    // Nivel9 is checked only on Contas; the loop stops at level 8.
    EXPECT_EQ(contas->field("Nivel9")->size, 6);
}

TEST(Schema, KeysFollowTheLayouts)
{
    EXPECT_EQ(schema::companyTable("Loteictb")->primaryKey,
              QStringList({"Filial", "Num_Lote", "Tipo_Lote", "Autoincremento"}));
    EXPECT_EQ(schema::companyTable("Slcon")->primaryKey, QStringList({"Filial", "Ano_Mes", "Cod_Reduz", "CodNegocio"}));
    EXPECT_EQ(schema::companyTable("Duplicat")->primaryKey,
              QStringList({"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent"}));
    // LogSys_Tipos is declared with no primary key at all.
    EXPECT_TRUE(schema::companyTable("LogSys_Tipos")->primaryKey.isEmpty());
    EXPECT_EQ(schema::empresaTable().primaryKey, QStringList({"Codigo"}));
    EXPECT_EQ(schema::empresaTable().name, "Empresa");
}

TEST(Schema, FilialDeclaresAllItsFieldsInOrder)
{
    const TableDef* filial = schema::companyTable("Filial");
    ASSERT_NE(filial, nullptr);
    const QStringList names = fieldNames(*filial);
    // The exact count is pinned, so adding or dropping any Filial field breaks this test, as do
    // changes at positions 0–2 and 7–9.
    ASSERT_EQ(names.size(), 107);
    EXPECT_EQ(names.mid(0, 3), QStringList({"Filial", "Nome", "FatModNf"}));
    EXPECT_EQ(names.mid(7, 3), QStringList({"FIL_ENDERE", "FIL_NUMERO", "FIL_COMPLE"}));
    // Site_HomePage must come directly after Logomarca.
    EXPECT_EQ(names.indexOf("Logomarca") + 1, names.indexOf("Site_HomePage"));
    EXPECT_EQ(names.last(), "PERC_IRRF");
    EXPECT_EQ(filial->primaryKey, QStringList({"Filial"}));
}

TEST(Schema, MonthlyTemplates)
{
    // Audit log name is the month padded to two digits, then the four-digit year: (3, 2025) gives
    // "LogSys_03_2025".
    const TableDef audit = schema::auditLogTable(3, 2025);
    EXPECT_EQ(audit.name, "LogSys_03_2025");
    EXPECT_EQ(audit.primaryKey, QStringList({"Filial", "Data", "Hora", "Janela", "Acao", "Usuario", "AutoInc"}));
    EXPECT_EQ(audit.field("AutoInc")->type, FieldType::AutoInc);
    EXPECT_TRUE(audit.field("Janela")->required);
    EXPECT_FALSE(audit.field("Log")->required);
    EXPECT_EQ(audit.field("Log")->size, 250);

    // Access log name uses the two-digit year, then the month: 2025-03-17 gives "Log2503". The day
    // plays no part.
    const TableDef access = schema::accessLogTable(QDate(2025, 3, 17));
    EXPECT_EQ(access.name, "Log2503");
    EXPECT_EQ(fieldNames(access), QStringList({"DataHora", "Tabela", "Acesso", "Registro", "Operacao", "Usuario"}));
    EXPECT_EQ(access.field("DataHora")->type, FieldType::Timestamp);
    EXPECT_EQ(access.field("Registro")->size, 100);
    EXPECT_TRUE(access.primaryKey.isEmpty());

    // The copy has Con301's fields in the same order and the same key; only the name gains the
    // suffix.
    const TableDef copy = schema::con301CopyTable("12");
    const TableDef* con301 = schema::companyTable("Con301");
    ASSERT_NE(con301, nullptr);
    EXPECT_EQ(copy.name, "Con301_12");
    EXPECT_EQ(fieldNames(copy), fieldNames(*con301));
    EXPECT_EQ(copy.primaryKey, con301->primaryKey);
}

TEST(Schema, CompanyTableLookupIgnoresCaseSuffixAndQuotes)
{
    const TableDef* contas = schema::companyTable("Contas");
    ASSERT_NE(contas, nullptr);
    EXPECT_EQ(contas->name, "Contas");
    // Case, a trailing ".db" and surrounding double quotes are all ignored. Each spelling must
    // return the very same pointer as the plain name.
    for (const char* spelling : {"\"contas.db\"", "CONTAS.DB", "Contas.db", "contas", "\"Contas\""})
        EXPECT_EQ(schema::companyTable(spelling), contas) << spelling;
    EXPECT_EQ(schema::companyTable("LoteiCtb.db")->name, "Loteictb");
    // Generated names, Empresa and the empty string are not company tables, so each returns
    // nullptr.
    EXPECT_EQ(schema::companyTable("Con301_12"), nullptr);
    EXPECT_EQ(schema::companyTable("LogSys_03_2025"), nullptr);
    EXPECT_EQ(schema::companyTable("Empresa"), nullptr);
    EXPECT_EQ(schema::companyTable(""), nullptr);
}
