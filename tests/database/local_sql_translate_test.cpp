/*
 * Tests translateLocalSql, which turns one statement of the local dialect into one or more
 * TranslatedStatement values, each holding a kind, rewritten SQL, ordered parameter names, table
 * names and any file paths as written. A LocalSqlContext supplies isTable and isField callbacks,
 * and optionally primaryKey, to guide the translation. One test checks one case per statement
 * shape. Another checks the key order appended to single-table reads. Two check that an ALTER is
 * split into one statement per added field, and the last checks that unreadable text raises a
 * LocalSqlError naming the part it could not read.
 */
#include "database/local_sql.h"

#include <gtest/gtest.h>

#include <QSet>

using db::FieldType;
using db::LocalSqlContext;
using db::LocalSqlError;
using db::TranslatedStatement;
using db::translateLocalSql;
using Kind = TranslatedStatement::Kind;

namespace {

// Translation reduces the path to the table name "Empresa" and keeps the path verbatim in
// tablePaths.
const QString empresaPath = QStringLiteral("C:\\Arquivos de programas\\Velkor\\Empresa.db");

// Knows only three fields and two tables, matched in lower case so any spelling counts. primaryKey
// is left unset. The cases still expect names outside these sets, such as LOCALCC or Loteictb, to
// be quoted as tables when they follow FROM or JOIN.
LocalSqlContext testContext()
{
    static const QSet<QString> fields{QStringLiteral("nome"), QStringLiteral("filial"), QStringLiteral("cod_reduz")};
    static const QSet<QString> tables{QStringLiteral("contas"), QStringLiteral("empresa")};
    LocalSqlContext context;
    context.isTable = [](const QString& name) { return tables.contains(name.toLower()); };
    context.isField = [](const QString& name) { return fields.contains(name.toLower()); };
    return context;
}

// Throws std::logic_error unless translation yields exactly one statement. An ALTER with several
// ADD clauses yields more, so the ALTER tests call translateLocalSql directly.
TranslatedStatement translateOne(const QString& statement)
{
    const QList<TranslatedStatement> out = translateLocalSql(statement, testContext());
    if (out.size() != 1)
        throw std::logic_error("expected one statement");
    return out.first();
}

// Joins the parts with a line break between them and none at the end, so the expected SQL keeps
// the same line breaks as the input.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList l;
    for (const char* p : parts)
        l << QString::fromUtf8(p);
    return l.join(QLatin1Char('\n'));
}

// tablePaths defaults to empty, because only inputs that name a table by a path report any.
struct Case {
    const char* what;
    QString input;
    Kind kind;
    QString sql;
    QStringList parameters;
    QStringList tables;
    QStringList tablePaths = {};
};

}  // namespace

TEST(LocalSqlTranslate, StatementShapes)
{
    // The cases together show the rewrites expected: ".DB" is dropped and table names are
    // double-quoted; each :Name becomes ? and its name is listed in order; each IS [NOT] NULL
    // operand is wrapped in NULLIF(x, '') so a blank counts as null; day.month.year dates become
    // ISO, with seconds and milliseconds added to a time; a double-quoted word that is not a known
    // name or an alias becomes a single-quoted text with inner quotes escaped; text inside quotes
    // and comments is left alone; a trailing semicolon is dropped; and a table named twice is
    // listed once, in its first spelling.
    const QList<Case> cases{
        {"file name with .DB and no blank after *",
         "Select *from Contas.DB",
         Kind::Select,
         "Select *from \"Contas\"",
         {},
         {"Contas"}},
        {"upper-case file name", "Select *from CONNIV1.DB", Kind::Select, "Select *from \"CONNIV1\"", {}, {"CONNIV1"}},
        {"bare lower-case name, count (*)",
         "Select count (*) as Total from contas where filial = 1",
         Kind::Select,
         "Select count (*) as Total from \"contas\" where filial = 1",
         {},
         {"contas"}},
        {"MAX with an alias without AS",
         "SELECT MAX(CODIGO) ULTIMO FROM LOCALCC",
         Kind::Select,
         "SELECT MAX(CODIGO) ULTIMO FROM \"LOCALCC\"",
         {},
         {"LOCALCC"}},
        {"quoted file name with alias, pick list search",
         " SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas.DB\" Contas  where Filial = 1 and "
         "UPPER(NOME) like ('%AÇÃO%') Order by NOME",
         Kind::Select,
         " SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas\" Contas  where Filial = 1 and "
         "UPPER(NOME) like ('%AÇÃO%') Order by NOME",
         {},
         {"Contas"}},
        {"comma join of quoted file names with aliases",
         lines({" SELECT Gruposporusuario.CodFilGrupo, Permissoesporgrupo.NomePermissao",
                " FROM \"GruposPorUsuario.DB\" Gruposporusuario, \"PermissoesPorGrupo.DB\" Permissoesporgrupo,",
                " \"GruposUsuarios.db\" Gruposusuarios",
                " WHERE   (Permissoesporgrupo.CodGrupoUsuario = Gruposporusuario.CodGrupo)",
                " AND  (Gruposusuarios.Ativo = 'S')",
                " AND Gruposporusuario.CodFilGrupo=1 and Gruposporusuario.CodUsuario='ANA'"}),
         Kind::Select,
         lines({" SELECT Gruposporusuario.CodFilGrupo, Permissoesporgrupo.NomePermissao",
                " FROM \"GruposPorUsuario\" Gruposporusuario, \"PermissoesPorGrupo\" Permissoesporgrupo,",
                " \"GruposUsuarios\" Gruposusuarios",
                " WHERE   (Permissoesporgrupo.CodGrupoUsuario = Gruposporusuario.CodGrupo)",
                " AND  (Gruposusuarios.Ativo = 'S')",
                " AND Gruposporusuario.CodFilGrupo=1 and Gruposporusuario.CodUsuario='ANA'"}),
         {},
         {"GruposPorUsuario", "PermissoesPorGrupo", "GruposUsuarios"}},
        {"account-code repair: CAST, blank-or-null tests, parameter",
         lines({"Select Filial, Cod_Reduz", "From Contas", "Where Filial = :CodFilial",
                "     and (Cod_Reduz <> Cast(Nivel9 as integer) or",
                "            (Nivel5 is null  or Nivel6 is null or Nivel7 Is null or Nivel8 is Null or Nivel9 is Null) "
                ")"}),
         Kind::Select,
         lines({"Select Filial, Cod_Reduz", "From \"Contas\"", "Where Filial = ?",
                "     and (Cod_Reduz <> Cast(Nivel9 as integer) or",
                "            (NULLIF(Nivel5, '') is null  or NULLIF(Nivel6, '') is null or NULLIF(Nivel7, '') Is null "
                "or NULLIF(Nivel8, '') is Null or NULLIF(Nivel9, '') is Null) )"}),
         {"CodFilial"},
         {"Contas"}},
        {"qualified and function operands of IS [NOT] NULL",
         "Select A.* From Contas A, Centcust B Where B.Filial = A.Filial and A.Nivel5 is not null and "
         "UPPER(A.Nome) is null",
         Kind::Select,
         "Select A.* From \"Contas\" A, \"Centcust\" B Where B.Filial = A.Filial and NULLIF(A.Nivel5, '') is not "
         "null and NULLIF(UPPER(A.Nome), '') is null",
         {},
         {"Contas", "Centcust"}},
        {"parameters with '-', double-quoted value",
         lines({"SELECT *", "  FROM LOTEICTB", " WHERE FILIAL = :P-FIL", "   AND TIPO_LOTE = \"2\"",
                "   AND ANO_MES = :P-ANOMES"}),
         Kind::Select,
         lines(
             {"SELECT *", "  FROM \"LOTEICTB\"", " WHERE FILIAL = ?", "   AND TIPO_LOTE = '2'", "   AND ANO_MES = ?"}),
         {"P-FIL", "P-ANOMES"},
         {"LOTEICTB"}},
        {"join with parameters and ORDER BY",
         lines({"SELECT A.*, B.COD_LOCAL", "  FROM CONTAS A, CENTCUST B", " WHERE A.FILIAL = :P-FIL",
                "   AND B.FILIAL = A.FILIAL", " AND A.NIVEL4 = :P-NV4", " ORDER BY NIVEL4, NIVEL5, COD_CCUSTO"}),
         Kind::Select,
         lines({"SELECT A.*, B.COD_LOCAL", "  FROM \"CONTAS\" A, \"CENTCUST\" B", " WHERE A.FILIAL = ?",
                "   AND B.FILIAL = A.FILIAL", " AND A.NIVEL4 = ?", " ORDER BY NIVEL4, NIVEL5, COD_CCUSTO"}),
         {"P-FIL", "P-NV4"},
         {"CONTAS", "CENTCUST"}},
        {"date literals in BETWEEN",
         "DELETE FROM LOTECTB WHERE FILIAL = 1 AND TIPO_LOTE = 2 AND DT_MOVIM BETWEEN '01.02.2005' AND '28.02.2005'",
         Kind::Delete,
         "DELETE FROM \"LOTECTB\" WHERE FILIAL = 1 AND TIPO_LOTE = 2 AND DT_MOVIM BETWEEN '2005-02-01' AND "
         "'2005-02-28'",
         {},
         {"LOTECTB"}},
        {"short date literals, date-time, double-quoted date",
         "Select *from LoteCtb.DB where Dt_Movim >= '1.2.2005' and dt_movim<=\"9.12.2005\" and "
         "Dt_Lancam = '01.02.2005 10:30'",
         Kind::Select,
         "Select *from \"LoteCtb\" where Dt_Movim >= '2005-02-01' and dt_movim<='2005-12-09' and "
         "Dt_Lancam = '2005-02-01 10:30:00.000'",
         {},
         {"LoteCtb"}},
        {"other single-quoted texts untouched, no parameters inside texts",
         "Select * from Loteictb where Documento = '1.2.3' and Historico = ':CodFil' and Cheque = '10:30:00' "
         "and Marcacao = 'It''s' and Filial = :CodFil",
         Kind::Select,
         "Select * from \"Loteictb\" where Documento = '1.2.3' and Historico = ':CodFil' and Cheque = '10:30:00' "
         "and Marcacao = 'It''s' and Filial = ?",
         {"CodFil"},
         {"Loteictb"}},
        {"double-quoted values with quotes inside",
         "DELETE FROM LoteiCtb WHERE Marcacao = \"X'Y\" OR Marcacao = \"A\"\"B\"",
         Kind::Delete,
         "DELETE FROM \"LoteiCtb\" WHERE Marcacao = 'X''Y' OR Marcacao = 'A\"B'",
         {},
         {"LoteiCtb"}},
        {"double-quoted folder as a value",
         "Select *from ParametrosEmpresa where ValorStr = \"C:\\TMP\\\" or ValorStr = \"/tmp/spool\"",
         Kind::Select,
         "Select *from \"ParametrosEmpresa\" where ValorStr = 'C:\\TMP\\' or ValorStr = '/tmp/spool'",
         {},
         {"ParametrosEmpresa"}},
        {"double-quoted field names and column alias stay names",
         "SELECT \"Nome\" AS \"Descricao\" FROM Contas WHERE \"Nome\" <> \"Caixa\" AND \"Contas\".Filial = 1",
         Kind::Select,
         "SELECT \"Nome\" AS \"Descricao\" FROM \"Contas\" WHERE \"Nome\" <> 'Caixa' AND \"Contas\".Filial = 1",
         {},
         {"Contas"}},
        {"full path of the installation table in UPDATE",
         "UPDATE \"" + empresaPath + "\"   SET LOJA = CODIGO WHERE LOJA IS NULL",
         Kind::Update,
         "UPDATE \"Empresa\"   SET LOJA = CODIGO WHERE NULLIF(LOJA, '') IS NULL",
         {},
         {"Empresa"},
         {empresaPath}},
        {"Unix path in a clone read",
         " Select *from \"/srv/velkor/Empresa.db\" Where codigo = 3",
         Kind::Select,
         " Select *from \"Empresa\" Where codigo = 3",
         {},
         {"Empresa"},
         {"/srv/velkor/Empresa.db"}},
        {"sub-select in IN",
         "SELECT * FROM Contas WHERE Cod_Reduz IN (SELECT Cod_Reduz FROM Loteictb.DB WHERE Filial = 1)",
         Kind::Select,
         "SELECT * FROM \"Contas\" WHERE Cod_Reduz IN (SELECT Cod_Reduz FROM \"Loteictb\" WHERE Filial = 1)",
         {},
         {"Contas", "Loteictb"}},
        {"FROM inside a function call is no table",
         "Select EXTRACT(YEAR FROM Dt_Movim) from Lotectb",
         Kind::Select,
         "Select EXTRACT(YEAR FROM Dt_Movim) from \"Lotectb\"",
         {},
         {"Lotectb"}},
        {"JOIN ... ON",
         "Select * from Contas C join Centcust.DB B on B.Filial = C.Filial",
         Kind::Select,
         "Select * from \"Contas\" C join \"Centcust\" B on B.Filial = C.Filial",
         {},
         {"Contas", "Centcust"}},
        {"INSERT with a double-quoted value, boolean words",
         "INSERT INTO \"Histcon.DB\" (Filial, HCodigo, HNome, Ativo) VALUES (1, 12, \"PAGTO FORNECEDOR\", True)",
         Kind::Insert,
         "INSERT INTO \"Histcon\" (Filial, HCodigo, HNome, Ativo) VALUES (1, 12, 'PAGTO FORNECEDOR', True)",
         {},
         {"Histcon"}},
        {"comments kept, trailing semicolon dropped",
         "Select * from Contas -- todas\n where Filial = 1 ;",
         Kind::Select,
         "Select * from \"Contas\" -- todas\n where Filial = 1 ",
         {},
         {"Contas"}},
        {"table named twice is listed once",
         "Select A.* from Contas A, contas B where A.ContraP = B.Cod_Reduz",
         Kind::Select,
         "Select A.* from \"Contas\" A, \"contas\" B where A.ContraP = B.Cod_Reduz",
         {},
         {"Contas"}},
    };

    // Each of the five outputs is checked separately. The SQL is compared as std::string so that a
    // failure prints both texts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TranslatedStatement t = translateOne(c.input);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.sql.toStdString(), c.sql.toStdString());
        EXPECT_EQ(t.parameters, c.parameters);
        EXPECT_EQ(t.tables, c.tables);
        EXPECT_EQ(t.tablePaths, c.tablePaths);
    }
}

TEST(LocalSqlTranslate, SelectOverOneTableWithoutOrderReadsInKeyOrder)
{
    LocalSqlContext context = testContext();
    // Matches table names without regard to case. An empty list for any other table leads to the
    // rowid fallback, as the LogSys_Tipos case shows.
    context.primaryKey = [](const QString& table) {
        if (table.compare("Contas", Qt::CaseInsensitive) == 0)
            return QStringList{"Filial", "Cod_Reduz"};
        if (table.compare("Histcon", Qt::CaseInsensitive) == 0)
            return QStringList{"HCodigo"};
        return QStringList{};
    };
    // The ORDER BY goes before a trailing line comment, and a sub-select does not make the outer
    // read a join, so the outer table's key is used.
    const QList<std::pair<QString, QString>> cases{
        {"Select *from Histcon.DB", "Select *from \"Histcon\" ORDER BY \"HCodigo\""},
        {"SELECT * FROM CONTAS WHERE FILIAL = 4 -- filial 4\n",
         "SELECT * FROM \"CONTAS\" WHERE FILIAL = 4 ORDER BY \"Filial\", \"Cod_Reduz\" -- filial 4\n"},
        {"Select * from Contas where Cod_Reduz in (select Cod_Reduz from Histcon)",
         "Select * from \"Contas\" where Cod_Reduz in (select Cod_Reduz from \"Histcon\") ORDER BY \"Filial\", "
         "\"Cod_Reduz\""},
        {"Select * from LogSys_Tipos", "Select * from \"LogSys_Tipos\" ORDER BY rowid"},
        // An order given, a join or a statement other than SELECT is left as it is.
        {"Select * from Contas Order By Nome", "Select * from \"Contas\" Order By Nome"},
        {"Select A.* from Contas A, Centcust B", "Select A.* from \"Contas\" A, \"Centcust\" B"},
        {"Delete from Contas where Filial = 2", "Delete from \"Contas\" where Filial = 2"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input.toStdString());
        // Only the first statement's SQL is checked, since none of these inputs is an ALTER.
        EXPECT_EQ(translateLocalSql(input, context).first().sql.toStdString(), expected.toStdString());
    }
}

// Shows that the first field needs ADD, while later fields may repeat ADD, write ADD COLUMN, or
// omit the keyword; each field becomes its own statement.
TEST(LocalSqlTranslate, AlterTableAddsOneColumnPerField)
{
    const QList<TranslatedStatement> out = translateLocalSql(
        "ALTER TABLE \"" + empresaPath +
            "\"  ADD LOJA SMALLINT, ADD Ativo BOOLEAN, Apelido CHAR(20), "
            "Limite NUMERIC(15,2), Inicio DATE, Hora TIME, Quando TIMESTAMP, Obs BLOB(10,1), Foto BLOB(0,2), "
            "ADD COLUMN Conta INTEGER, Taxa MONEY, Peso FLOAT, Nota VARCHAR(3)",
        testContext());

    // storage is the SQL column type the added field is created with, next to the program's own
    // field type and size.
    struct Expected {
        const char* name;
        FieldType type;
        int size;
        const char* storage;
    };
    // In input order. SMALLINT and BOOLEAN are both stored as INTEGER; only CHAR and VARCHAR keep
    // a size (20 and 3); NUMERIC(15,2), MONEY and FLOAT become Number with size 0; BLOB(10,1)
    // becomes a Memo stored as TEXT, and BLOB(0,2) a Blob stored as BLOB.
    const QList<Expected> expected{
        {"LOJA", FieldType::Short, 0, "INTEGER"},    {"Ativo", FieldType::Logical, 0, "INTEGER"},
        {"Apelido", FieldType::Alpha, 20, "TEXT"},   {"Limite", FieldType::Number, 0, "REAL"},
        {"Inicio", FieldType::Date, 0, "TEXT"},      {"Hora", FieldType::Time, 0, "TEXT"},
        {"Quando", FieldType::Timestamp, 0, "TEXT"}, {"Obs", FieldType::Memo, 0, "TEXT"},
        {"Foto", FieldType::Blob, 0, "BLOB"},        {"Conta", FieldType::Long, 0, "INTEGER"},
        {"Taxa", FieldType::Number, 0, "REAL"},      {"Peso", FieldType::Number, 0, "REAL"},
        {"Nota", FieldType::Alpha, 3, "TEXT"},
    };
    ASSERT_EQ(out.size(), expected.size());
    // Only the first statement is compared in full. The others are checked by prefix, so text
    // after the storage type is not pinned down.
    EXPECT_EQ(out.first().sql, "ALTER TABLE \"Empresa\" ADD COLUMN \"LOJA\" INTEGER");
    for (int i = 0; i < out.size(); ++i) {
        const TranslatedStatement& s = out.at(i);
        const Expected& e = expected.at(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(s.kind, Kind::AlterAdd);
        EXPECT_TRUE(s.sql.startsWith(QStringLiteral("ALTER TABLE \"Empresa\" ADD COLUMN \"%1\" %2")
                                         .arg(QLatin1String(e.name), QLatin1String(e.storage))))
            << s.sql.toStdString();
        // Every split statement repeats the table, its name list and the original path, so each
        // can be run and recorded alone.
        EXPECT_EQ(s.alteredTable, "Empresa");
        EXPECT_EQ(s.tables, QStringList{"Empresa"});
        EXPECT_EQ(s.tablePaths, QStringList{empresaPath});
        EXPECT_EQ(s.addedField.name, e.name);
        EXPECT_EQ(s.addedField.type, e.type);
        EXPECT_EQ(s.addedField.size, e.size);
        // No field added by ALTER is required.
        EXPECT_FALSE(s.addedField.required);
    }
}

// A bare name with a lower-case ".db" suffix is reduced the same way. The column keeps the
// spelling written, and no path is reported.
TEST(LocalSqlTranslate, AlterTableOnBareName)
{
    const QList<TranslatedStatement> out =
        translateLocalSql("alter table Empresa.db add MultiEmpresas boolean", testContext());
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.first().sql, "ALTER TABLE \"Empresa\" ADD COLUMN \"MultiEmpresas\" INTEGER");
    EXPECT_TRUE(out.first().tablePaths.isEmpty());
}

TEST(LocalSqlTranslate, RefusesTextItCannotRead)
{
    // Each input pairs with the text its error message must contain. 31.02.2005 and 29.02.2005 are
    // impossible days (2005 is not a leap year) and 25:00 is no hour. The rest cover an unclosed
    // quote, double-quoted name or comment; two statements; a blank statement; DROP; an unknown
    // type; a missing type; CHAR(0); and a column constraint.
    const QList<std::pair<QString, QString>> cases{
        {"Select * from Loteictb where Dt_Movim = '31.02.2005'", "31.02.2005"},
        {"Select * from Loteictb where Dt_Movim = \"29.02.2005\"", "29.02.2005"},
        {"Select * from Loteictb where Dt_Lancam = '01.02.2005 25:00'", "01.02.2005 25:00"},
        {"Select * from Contas where Nome = 'CAIXA", "'CAIXA"},
        {"Select * from \"Contas.DB where Filial = 1", "\"Contas.DB"},
        {"Select * from Contas /* sem fim", "/*"},
        {"Delete from Contas; Delete from Slcon", "Delete from Contas"},
        {"   ", "vazia"},
        {"ALTER TABLE Empresa DROP LOJA", "DROP"},
        {"ALTER TABLE Empresa ADD LOJA GEOMETRY", "GEOMETRY"},
        {"ALTER TABLE Empresa ADD LOJA", "LOJA"},
        {"ALTER TABLE Empresa ADD Nome CHAR(0)", "0"},
        {"ALTER TABLE Empresa ADD LOJA SMALLINT NOT NULL", "NOT"},
    };
    for (const auto& [statement, mentioned] : cases) {
        SCOPED_TRACE(statement.toStdString());
        // A translation that returns instead of throwing is a failure. An exception of any other
        // type escapes the loop and fails the test.
        try {
            translateLocalSql(statement, testContext());
            ADD_FAILURE() << "no error";
        } catch (const LocalSqlError& e) {
            EXPECT_TRUE(e.message().contains(mentioned)) << e.message().toStdString();
        }
    }
}
