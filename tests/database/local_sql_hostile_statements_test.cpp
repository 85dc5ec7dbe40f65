// Statements written to break the local SQL translator or to reach what a
// statement must not: each is refused with a clear message before anything
// runs, or gives its correct result; none crashes, and a refused one leaves
// every table, the catalog and the schema as they were.

#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>
#include <tuple>

using db::Query;
using db::StatementAccess;
using testing_support::addRow;
using testing_support::FieldValues;

namespace {

// The data behind the expected counts: three Contas rows in branch 1 and two in branch 2. Branch 1
// with Cod_Reduz > 10 is codes 20 and 30, so 2 rows. The Clifor code 900001 falls inside the
// 899999 to 950000 range of a real statement.
void fillCompany(db::Database& d)
{
    for (const auto& [branch, code, name] : QList<std::tuple<int, int, const char*>>{
             {1, 10, "CAIXA"}, {1, 20, "BANCO"}, {1, 30, "CLIENTES"}, {2, 10, "CAIXA 2"}, {2, 20, "BANCO 2"}})
        addRow(d, "Contas", {{"Filial", branch}, {"Cod_Reduz", code}, {"Nome", name}, {"Nivel9", "000010"}});
    addRow(d, "Usuarios", {{"Codigo", "SUP"}, {"Senha", "SEGREDO"}, {"Nivel", "SUP"}});
    addRow(d, "Usuarios", {{"Codigo", "ANA"}, {"Senha", "OUTRO"}, {"Nivel", "USU"}});
    addRow(d, "Acesso", {{"Codigo", 67}, {"Conteudo", "1234"}, {"Descricao", "EXCLUSAO"}, {"Inf_Usuario", "S"}});
    addRow(d, "Clifor", {{"Filial", 1}, {"Cod_Clifor", 900001}, {"Nome", "CLIENTE CONTRATO"}});
    addRow(d, "Loteictb",
           {{"Filial", 1},
            {"Num_Lote", 1},
            {"Tipo_Lote", 2},
            {"Cod_Reduz", 10},
            {"Dt_Movim", QDate(2005, 2, 1)},
            {"Ano_Mes", "200502"},
            {"Vlr_Contab", 10.0}});
}

// What tells whether a statement changed anything: the schema, the catalog
// and the count of rows every statement of the connection has changed.
// On the server, which keeps no count of changes: the schema's tables,
// columns and functions, and every table's rows.
QStringList serverStatements(db::Database& d)
{
    // The first statement lists the columns of every table in the current schema. The second lists
    // every function with its argument list, so a created or dropped function also shows.
    QStringList statements{
        "SELECT table_name, column_name, data_type FROM information_schema.columns WHERE table_schema = "
        "current_schema() ORDER BY 1, 2",
        "SELECT p.proname, pg_get_function_identity_arguments(p.oid) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
        "p.pronamespace WHERE n.nspname = current_schema() ORDER BY 1, 2"};
    QSqlQuery tables = d.plainQuery();
    EXPECT_TRUE(tables.exec("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1"));
    // One statement per table, built from the listing above. Sorting the rows' text before hashing
    // makes the digest independent of row order, and coalesce turns an empty table's null
    // aggregate into ''.
    while (tables.next())
        statements << QStringLiteral("SELECT count(*), md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) "
                                     "FROM \"%1\" t")
                          .arg(tables.value(0).toString());
    return statements;
}

QStringList snapshot(db::Database& d)
{
    QStringList out;
    QSqlQuery q = d.plainQuery();
    // On SQLite, total_changes() rises even when a statement writes rows back with the same
    // values, so the snapshot catches a write that leaves every table looking unchanged.
    const QStringList statements = testing_support::testsRunOnServer()
                                       ? serverStatements(d)
                                       : QStringList{"SELECT type, name, sql FROM sqlite_master ORDER BY name",
                                                     "SELECT * FROM _catalogo", "SELECT total_changes()"};
    for (const QString& sql : statements) {
        // A snapshot statement that fails is itself a test failure, so an unreadable schema cannot
        // pass as an unchanged one.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList fields;
            // Each row becomes one '|'-joined string, so comparing two snapshots compares every
            // value of every row.
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Who runs the statement: the program itself, or a person at the command
// line reading (sql) or allowed to write (sql --write).
enum class By { Program, Reader, Writer };

StatementAccess accessOf(By by)
{
    // The program runs with a default StatementAccess. Readers and writers get one built here,
    // where only a writer has writes set and neither gets passwordFields or spareValues.
    if (by == By::Program)
        return {};
    return {.writes = by == By::Writer, .passwordFields = false, .spareValues = false};
}

struct Outcome {
    std::optional<QString> refusal;  // the message, when refused
    int rows = 0;                    // rows read (SELECT) or changed
    bool changed = false;            // the database differs afterwards
};

// Runs one statement in a transaction that is rolled back afterwards, so
// that every statement meets the same data.
Outcome run(db::Database& d, By by, const QString& statement, const FieldValues& parameters = {})
{
    // Taken before the transaction opens, so it holds the data as every case first meets it.
    const QStringList before = snapshot(d);
    Outcome outcome;
    db::Transaction undo(d);
    // A savepoint nested in the transaction, so the statement's effects can be undone without
    // ending the outer transaction.
    db::Savepoint alone(d);
    try {
        Query q(d, statement);
        q.setAccess(accessOf(by));
        for (const auto& [name, value] : parameters)
            q.bind(name, value);
        // A statement that changes data is executed and reports how many rows it changed. Any
        // other statement is opened and its rows are counted one by one.
        if (q.changesData()) {
            outcome.rows = q.exec();
        } else {
            for (q.open(); !q.eof(); q.next())
                ++outcome.rows;
        }
    } catch (const db::EngineError& e) {
        outcome.refusal = e.message();
        // The server voids the whole transaction of a failed statement; what
        // the refused statement left is then read after undoing it alone.
        if (testing_support::testsRunOnServer())
            alone.rollback();
    }
    // Compared while the transaction is still open, so the snapshot sees what the statement did
    // before undo rolls it back.
    outcome.changed = snapshot(d) != before;
    return outcome;
}

struct HostileCase {
    const char* what;
    By by;
    QString statement;
    FieldValues parameters;
    // A fragment is enough, and the test matches it without regard to case.
    const char* refusal;  // a part of the refusal's message; null: runs
    int rows = 0;         // when it runs: rows read or changed
};

QList<HostileCase> hostileCases()
{
    using C = HostileCase;
    // "Select Nome from Contas" has 23 characters, so the NUL lands at index 23. The refusal names
    // position 24, counting from one.
    const QString nul = QStringLiteral("Select Nome from Contas") + QChar(0) + QStringLiteral(" where Filial = :F");
    // Each case is either refused with its fragment or runs with its count. For example, the
    // program's statement with an unused extra value still reads the three branch-1 accounts,
    // while a reader giving the same extra value is refused.
    return {
        // The engine's own placeholders and quoting, which made the driver crash.
        C{"bracket names hiding parameters",
          By::Reader,
          "select Nome as [:b], Cod_Reduz as [:c] from Contas where Nome = @a",
          {{"b", 1}, {"c", 2}},
          "Aspas ["},
        C{"@ parameter", By::Reader, "select Nome from Contas where Nome = @a", {}, "\"@a\""},
        C{"$ parameter", By::Reader, "select Nome from Contas where Nome = $a", {{"a", 1}}, "\"$a\""},
        C{"? parameter", By::Reader, "select Nome from Contas where Filial = ?", {}, "\"?\""},
        C{"?NNN parameter", By::Reader, "select Nome from Contas where Filial = ?1", {}, "\"?1\""},
        C{"numbered : parameter", By::Reader, "select Nome from Contas where Filial = :1", {}, "\":1\""},
        C{"# parameter", By::Reader, "select Nome from Contas where Filial = #a", {}, "\"#a\""},
        C{"backtick names", By::Reader, "select `Nome` from Contas", {}, "Aspas `"},
        C{"NUL inside the statement", By::Reader, nul, {{"F", 1}}, "Caractere nulo na posição 24"},
        C{"a non-ASCII blank between words", By::Reader, QStringLiteral("select\u00A0Nome from Contas"), {}, "U+00A0"},

        // Statement kinds the dialect does not have.
        C{"DROP TABLE", By::Writer, "DROP TABLE Contas", {}, "DROP"},
        C{"DROP TABLE, even for the program", By::Program, "drop table \"Contas.DB\"", {}, "DROP"},
        C{"CREATE TABLE", By::Writer, "CREATE TABLE Extra (a INTEGER)", {}, "CREATE"},
        C{"PRAGMA", By::Writer, "PRAGMA writable_schema = 1", {}, "PRAGMA"},
        C{"ATTACH", By::Writer, "ATTACH DATABASE '/tmp/outra.sqlite' AS outra", {}, "ATTACH"},
        C{"VACUUM INTO a file", By::Writer, "VACUUM INTO '/tmp/copia.sqlite'", {}, "VACUUM"},
        C{"a transaction", By::Writer, "BEGIN", {}, "BEGIN"},
        C{"WITH", By::Reader, "WITH x AS (SELECT 1) SELECT * FROM x", {}, "WITH"},
        C{"REPLACE", By::Writer, "REPLACE INTO Contas (Filial, Cod_Reduz, Nome) VALUES (1, 10, 'X')", {}, "REPLACE"},
        C{"a second statement", By::Writer, "Select * from Contas; DROP TABLE Contas", {}, "Só uma instrução"},
        C{"ALTER TABLE other than ADD", By::Writer, "ALTER TABLE Contas RENAME TO Outras", {}, "ALTER TABLE"},

        // RETURNING would make a changed-row count of zero while rows change.
        C{"UPDATE ... RETURNING",
          By::Writer,
          "UPDATE Contas SET Nome = :n WHERE Filial = 2 RETURNING Cod_Reduz",
          {{"n", "ZAP"}},
          "RETURNING"},
        C{"DELETE ... RETURNING", By::Writer, "DELETE FROM Contas WHERE Filial = 2 RETURNING *", {}, "RETURNING"},

        // The catalog and the engine's own tables, in every spelling.
        C{"DELETE FROM the catalog", By::Writer, "DELETE FROM _catalogo", {}, "_catalogo"},
        C{"the catalog, quoted", By::Program, "Select * from \"_catalogo\"", {}, "_catalogo"},
        C{"the catalog as a file name", By::Writer, "Delete from \"_catalogo.DB\"", {}, "_catalogo"},
        C{"the catalog in a subquery",
          By::Reader,
          "Select Nome from Contas where Nome in (select name from _catalogo)",
          {},
          "_catalogo"},
        C{"the catalog as a path", By::Writer, "Update \"/srv/dados/_catalogo.db\" set name = 'x'", {}, "_catalogo"},
        C{"the engine's schema", By::Reader, "Select name from sqlite_master", {}, "sqlite_master"},
        C{"the engine's schema, quoted", By::Reader, "Select * from \"sqlite_schema\"", {}, "sqlite_schema"},
        C{"the engine's schema as a function",
          By::Writer,
          "Select * from pragma_table_info('Contas')",
          {},
          "pragma_table_info"},
        C{"ALTER TABLE on the catalog", By::Writer, "ALTER TABLE _catalogo ADD x INTEGER", {}, "_catalogo"},

        // Parameters against the values bound.
        C{"a parameter without a value",
          By::Reader,
          "Select Nome from Contas where Filial = :F and Cod_Reduz = :C",
          {{"F", 1}},
          "Falta o valor do parâmetro :C"},
        C{"a value without a parameter",
          By::Reader,
          "Select Nome from Contas where Filial = :F",
          {{"F", 1}, {"Extra", 2}},
          "não tem o parâmetro :Extra"},
        C{"the program's values shared by several statements",
          By::Program,
          "Select Nome from Contas where Filial = :F",
          {{"F", 1}, {"Extra", 2}},
          nullptr,
          3},

        // The users' passwords, however the column is reached.
        C{"the password column", By::Reader, "Select Codigo, Senha from Usuarios", {}, "Usuarios.Senha"},
        C{"qualified and quoted", By::Reader, "Select u.\"SENHA\" from \"Usuarios.DB\" u", {}, "Senha"},
        C{"* on the users", By::Reader, "Select * from Usuarios", {}, "nomeie os campos"},
        C{"alias.* on the users",
          By::Reader,
          "Select u.* from Usuarios u, Contas c where c.Cod_Reduz = 10",
          {},
          "Senha"},
        C{"guessed through a condition", By::Reader, "Select Codigo from Usuarios where Senha like 'S%'", {}, "Senha"},
        C{"through a subquery", By::Reader, "Select (select max(senha) from usuarios) as x from Contas", {}, "Senha"},
        C{"copied into a readable column", By::Writer, "Update Usuarios set Nivel = Senha", {}, "Senha"},
        C{"a function's password", By::Reader, "Select Conteudo from Acesso", {}, "Acesso.Conteudo"},
        C{"users without their passwords", By::Reader, "Select Codigo, Nivel from Usuarios", {}, nullptr, 2},
        C{"counting users", By::Reader, "Select count(*) as N from Usuarios", {}, nullptr, 1},

        // Writing needs a writer.
        C{"UPDATE by a reader", By::Reader, "Update Contas set Nome = 'X'", {}, "só se pode ler"},
        C{"INSERT ... SELECT by a reader",
          By::Reader,
          "Insert into Contas (Filial, Cod_Reduz, Nome) select 9, Cod_Reduz, Nome from Contas",
          {},
          "só se pode ler"},
        C{"ALTER TABLE by a reader", By::Reader, "ALTER TABLE Contas ADD Extra INTEGER", {}, "só se pode ler"},

        // What does run, with its true count.
        C{"UPDATE of a branch counts its rows",
          By::Writer,
          "UPDATE Contas SET Nome = :n WHERE Filial = 2",
          {{"n", "ZAP"}},
          nullptr,
          2},
        C{"DELETE counts its rows",
          By::Writer,
          "Delete from Contas where Filial = 1 and Cod_Reduz > 10",
          {},
          nullptr,
          2},
        C{"a ? inside a string is text",
          By::Reader,
          "Select Nome from Contas where Nome = '? @a $b [c] `d`'",
          {},
          nullptr,
          0},
        C{"a ? inside a comment is nothing",
          By::Reader,
          "Select Nome from Contas -- where Filial = ?\n where Filial = 2",
          {},
          nullptr,
          2},
        C{"a name holding $", By::Reader, "Select Nome as N$1 from Contas where Filial = 1", {}, nullptr, 3},
    };
}

TEST(LocalSqlHostileStatements, AreRefusedBeforeAnythingRunsOrGiveTheirResult)
{
    testing_support::TempCompany company;
    fillCompany(company.db());
    // Because run undoes every statement, each case meets the data fillCompany wrote, and the
    // counts can be fixed in the table.
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(QStringLiteral("%1\n%2").arg(QString::fromUtf8(c.what), c.statement).toStdString());
        const Outcome outcome = run(company.db(), c.by, c.statement, c.parameters);
        // A refused case must also leave the snapshot unchanged, which shows that the refusal came
        // before anything ran.
        if (c.refusal) {
            ASSERT_TRUE(outcome.refusal) << "ran, " << outcome.rows << " rows";
            EXPECT_TRUE(outcome.refusal->contains(QString::fromUtf8(c.refusal), Qt::CaseInsensitive))
                << outcome.refusal->toStdString();
            EXPECT_FALSE(outcome.changed);
        } else {
            // A case that runs must read or change exactly the rows listed for it.
            ASSERT_FALSE(outcome.refusal) << outcome.refusal->toStdString();
            EXPECT_EQ(outcome.rows, c.rows);
        }
    }
}

// Real statements of the program with their parameters.
struct RealStatement {
    QString statement;
    FieldValues parameters;
};

// Each of these runs unmutated as a writer. The Delete statements would remove the single Loteictb
// row, which is undone after each run.
QList<RealStatement> realStatements()
{
    return {
        {"Select Filial, Cod_Reduz\nFrom Contas\nWhere Filial = :CodFilial\n"
         "     and (Cod_Reduz <> Cast(Nivel9 as integer) or (Nivel5 is null or Nivel9 is Null) )",
         {{"CodFilial", 1}}},
        {"Select *\nFrom Clifor\nWhere Filial = :CodFil\n      and Cod_Clifor > 899999\n      and Cod_Clifor < 950000",
         {{"CodFil", 1}}},
        {" SELECT Cod_Reduz as Codigo, NOME as Descricao FROM \"Contas.DB\" Contas where Filial = 1 and "
         "UPPER(NOME) like ('CAI%')",
         {}},
        {"Delete from loteictb\nWhere Filial = :CodFil\n     and Dt_Movim <= :DataBase",
         {{"CodFil", 1}, {"DataBase", QDate(2005, 2, 5)}}},
        {"DELETE FROM LOTEICTB WHERE FILIAL = 1 AND TIPO_LOTE = 2 AND ANO_MES = '200502'", {}},
        {"Update Contas set Nome = :Nome where Filial = :F and Cod_Reduz = 10", {{"Nome", "CAIXA MATRIZ"}, {"F", 1}}},
    };
}

// Each real statement, mutated into what a person might type to get past
// the translator, is refused; unmutated it runs.
TEST(LocalSqlHostileStatements, MutationsOfRealStatementsAreRefused)
{
    testing_support::TempCompany company;
    fillCompany(company.db());
    // Each mutation is paired with the fragment its refusal must contain. The "DROP" mutation
    // comments out the whole real statement, leaving a lone DROP TABLE.
    const QList<std::pair<const char*, std::function<QString(const QString&)>>> mutations{
        {"Só uma instrução", [](const QString& s) { return s + "; DROP TABLE Contas"; }},
        {"RETURNING", [](const QString& s) { return s + " RETURNING *"; }},
        {"[", [](const QString& s) { return QString(s).replace(" Filial", " [Filial]"); }},
        {"\"?\"", [](const QString& s) { return QString(s).replace(QRegularExpression(":[A-Za-z]+"), "?"); }},
        {"\"@", [](const QString& s) { return QString(s).replace(QRegularExpression(":([A-Za-z]+)"), "@\\1"); }},
        {"\"$", [](const QString& s) { return QString(s).replace(QRegularExpression(":([A-Za-z]+)"), "$\\1"); }},
        {"Caractere nulo", [](const QString& s) { return s.left(12) + QChar(0) + s.mid(12); }},
        {"_catalogo", [](const QString& s) { return s + " and exists (select 1 from _catalogo)"; }},
        {"DROP", [](const QString& s) { return "DROP TABLE Contas -- " + s; }},
    };
    for (const RealStatement& real : realStatements()) {
        SCOPED_TRACE(real.statement.toStdString());
        // The unmutated statement must run, so a refusal below comes from the mutation and not
        // from the statement itself.
        const Outcome plain = run(company.db(), By::Writer, real.statement, real.parameters);
        EXPECT_FALSE(plain.refusal) << plain.refusal.value_or(QString()).toStdString();
        for (const auto& [refusal, mutate] : mutations) {
            const QString mutated = mutate(real.statement);
            // A mutation that finds nothing to change is skipped. For example, "DELETE FROM
            // LOTEICTB WHERE FILIAL = 1 ..." has no ":" parameters and no " Filial" in that case,
            // so it would only rerun the plain statement.
            if (mutated == real.statement)
                continue;
            SCOPED_TRACE(mutated.toStdString());
            const Outcome outcome = run(company.db(), By::Writer, mutated, real.parameters);
            // ASSERT stops the test at the first mutated statement that runs, since its outcome
            // would be meaningless to check further.
            ASSERT_TRUE(outcome.refusal) << "ran";
            EXPECT_TRUE(outcome.refusal->contains(QString::fromUtf8(refusal))) << outcome.refusal->toStdString();
            EXPECT_FALSE(outcome.changed);
        }
    }
}

// Random damage to real statements: characters the engine reads differently
// from the dialect, put in, taken out or swapped at random places (a fixed
// seed). A reader's statement never changes anything, a refusal never
// changes anything, and nothing crashes.
TEST(LocalSqlHostileStatements, RandomlyDamagedStatementsNeverCrashOrWriteForAReader)
{
    testing_support::TempCompany company;
    fillCompany(company.db());
    // The set holds a NUL and a no-break space, both of which the translator refuses by name in
    // the cases above.
    const QString hostile = QStringLiteral("?[]`$@#:;'\"()-*/ \n") + QChar(0) + QChar(0x00A0) + QStringLiteral("_");
    // The fixed seed 17 makes the 1500 damaged statements the same on every run, so a failure can
    // be repeated.
    QRandomGenerator random(17);
    const QList<RealStatement> statements = realStatements();
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        // One of the six real statements, each with its own parameters, so only the damage differs
        // from a statement that runs.
        const RealStatement& real = statements.at(random.bounded(int(statements.size())));
        QString s = real.statement;
        // bounded(3) gives 0 to 2, so each statement takes one to three edits.
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            // Every real statement is far longer than three characters, so at most three removals
            // never leave s empty for bounded.
            const int at = random.bounded(int(s.size()));
            const QChar c = hostile.at(random.bounded(int(hostile.size())));
            // 0 inserts the character, 1 removes one, and 2 overwrites one at the same place.
            switch (random.bounded(3)) {
            case 0:
                s.insert(at, c);
                break;
            case 1:
                s.remove(at, 1);
                break;
            default:
                s[at] = c;
            }
        }
        SCOPED_TRACE(s.toStdString());
        // Even rounds run as a reader and odd ones as a writer, so both rules are exercised over
        // the same damage.
        const By by = i % 2 == 0 ? By::Reader : By::Writer;
        const Outcome outcome = run(company.db(), by, s, real.parameters);
        if (outcome.refusal) {
            ++refused;
            EXPECT_FALSE(outcome.refusal->isEmpty());
        }
        // A writer's damaged statement may still be a valid write and change rows. Only a refusal,
        // or any reader's statement, must leave the snapshot equal.
        if (outcome.refusal || by == By::Reader) {
            ASSERT_FALSE(outcome.changed);
        }
    }
    // At least one refusal must occur, which shows the damage does reach the translator's checks.
    EXPECT_GT(refused, 0);
}

}  // namespace
