// The schema version of the company and installation files: stamped on a new
// file, an older file brought up to date in one unit of work, a newer file
// refused untouched; and the files that are empty or not a database, which
// no open may create over.

#include "database/database.h"
#include "database/engine_choice.h"
#include "database/schema.h"
#include "database/schema/upgrade_steps.h"
#include "database/schema_version.h"
#include "database/table.h"
#include "support/sign_on_fixture.h"
#include "support/test_engine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using db::Database;
using db::SchemaKind;
namespace version = db::schema_version;

namespace {

// One kind of file in a temporary folder: where it lives and how it opens.
struct KindCase {
    // Label used in SCOPED_TRACE and in failure messages.
    const char* what;
    SchemaKind kind;
    // Name the database file gets inside the folder.
    const char* fileName;
    // How the test opens this kind of file; a plain function pointer, so the extra case added
    // later uses a lambda with no captures.
    std::unique_ptr<Database> (*open)(const QString& folder);
};

// Wrapper so that the company open fits KindCase's function pointer.
std::unique_ptr<Database> openCompany(const QString& folder)
{
    return Database::openCompany(folder);
}
// Passes true. The "installation, read" case added in the damage test passes false instead.
std::unique_ptr<Database> openInstallation(const QString& folder)
{
    return Database::openInstallation(folder, true);
}

// Built once and returned by reference; the damage test copies the list before appending to it.
const QList<KindCase>& kinds()
{
    static const QList<KindCase> cases{
        {"company", SchemaKind::Company, Database::companyFileName, openCompany},
        {"installation", SchemaKind::Installation, Database::installationFileName, openInstallation},
    };
    return cases;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare the same.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder)
{
    // Hidden entries are included so that leftover files starting with a dot show up; sorting by
    // name keeps comparisons stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Reads the version table directly rather than through version::stored. Gives -1 when the query
// fails or the table has no row.
int versionTableValue(Database& database)
{
    QSqlQuery q = database.plainQuery();
    if (!q.exec(QStringLiteral("SELECT versao FROM %1").arg(QString::fromLatin1(version::versionTable))) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Empresa as an installation made before Loja and the three logicals.
db::TableDef oldEmpresa()
{
    return {"Empresa",
            {db::shortInt("Codigo"), db::alpha("Nome", 30), db::alpha("Diretorio", 30), db::memo("PWD"),
             db::number("Grupo")},
            {"Codigo"},
            {}};
}

QString empresaPath(const QTemporaryDir& home)
{
    return home.filePath(QString::fromLatin1(Database::installationFileName));
}

}  // namespace

// Step i of each list must carry version i + 1, and the current version must equal the last
// step's.
TEST(SchemaVersion, StepsAreNumberedFromOneInOrder)
{
    for (const KindCase& k : kinds()) {
        const QList<db::schema::UpgradeStep>& steps = db::schema::upgradeSteps(k.kind);
        ASSERT_FALSE(steps.isEmpty()) << k.what;
        for (qsizetype i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].version, i + 1) << k.what;
        EXPECT_EQ(version::current(k.kind), steps.last().version) << k.what;
    }
}

TEST(SchemaVersion, ANewFileIsBuiltWholeAtTheCurrentVersionAndNothingIsLeftBeside)
{
    for (const KindCase& k : kinds()) {
        SCOPED_TRACE(k.what);
        QTemporaryDir folder;
        {
            // The inner scope closes the database before the folder is listed, so only files that
            // outlive the connection are compared.
            std::unique_ptr<Database> database = k.open(folder.path());
            EXPECT_EQ(version::stored(*database), version::current(k.kind));
            EXPECT_EQ(versionTableValue(*database), version::current(k.kind));
            for (const db::TableDef& table : db::schema::tablesOf(k.kind))
                EXPECT_TRUE(database->tableExists(table.name)) << table.name.toStdString();
        }
        // On the server nothing is expected in the folder. On files only the database and its
        // ".locks" companion may remain, e.g. "X" and "X.locks", with no journal left behind.
        const QStringList files =
            testing_support::testsRunOnServer()
                ? QStringList()
                : QStringList({QString::fromLatin1(k.fileName), QString::fromLatin1(k.fileName) + ".locks"});
        EXPECT_EQ(filesIn(folder.path()), files);
    }
}

TEST(SchemaVersion, AnOlderCompanyFileGainsTheTablesItLacks)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(Database::companyFileName);
    {
        // openFile with only Contas gives a file with no version stamp (stored 0) and one existing
        // row.
        std::unique_ptr<Database> old = Database::openFile(path, {*db::schema::companyTable("Contas")});
        testing_support::addRow(*old, "Contas", {{"Filial", 1}, {"Cod_Reduz", 10}, {"Nome", "Caixa"}});
        EXPECT_EQ(version::stored(*old), 0);
    }
    std::unique_ptr<Database> upgraded = Database::openCompany(folder.path());
    EXPECT_EQ(version::stored(*upgraded), version::current(SchemaKind::Company));
    // After the upgrade every company table exists, and the row written before the upgrade is
    // still there.
    EXPECT_EQ(upgraded->tableNames().size(), db::schema::companyTables().size());
    db::Table contas(*upgraded, "Contas");
    contas.open();
    EXPECT_EQ(contas.recordCount(), 1);
}

TEST(SchemaVersion, AnOlderInstallationGainsTheCompanyColumnsWithLojaFromCodigo)
{
    QTemporaryDir home;
    {
        std::unique_ptr<Database> old = Database::openFile(empresaPath(home), {oldEmpresa()});
        // Codigo 4 must reappear as Loja 4 once the upgrade has filled Loja from Codigo.
        testing_support::addRow(*old, "Empresa", {{"Codigo", 4}, {"Nome", "DELTA"}, {"Diretorio", "DELTA"}});
    }
    std::unique_ptr<Database> upgraded = Database::openInstallation(home.path(), false);
    EXPECT_EQ(version::stored(*upgraded), version::current(SchemaKind::Installation));
    const db::TableDef& empresa = upgraded->tableDef("Empresa");
    for (const db::FieldDef& field : db::schema::empresaTable().fields) {
        const db::FieldDef* present = empresa.field(field.name);
        ASSERT_NE(present, nullptr) << field.name.toStdString();
        EXPECT_EQ(present->type, field.type) << field.name.toStdString();
    }
    db::Table rows(*upgraded, "Empresa");
    rows.open();
    EXPECT_EQ(rows.asInteger("Loja"), 4);
}

TEST(SchemaVersion, AFailingUpgradeLeavesTheFileAsItWas)
{
    QTemporaryDir home;
    {
        // MultiEmpresas exists in the file but not in the catalog: adding it fails
        // after Loja was added.
        std::unique_ptr<Database> old = Database::openFile(empresaPath(home), {oldEmpresa()});
        // Creating the column up front makes the upgrade step that adds it fail. Loja was already
        // added by then, so the throw must undo Loja as well.
        old->execRaw(QStringLiteral("ALTER TABLE \"Empresa\" ADD COLUMN \"MultiEmpresas\" INTEGER"));
    }
    EXPECT_THROW(Database::openInstallation(home.path(), false), db::EngineError);

    // Opening with an empty table list inspects the file without adding tables; the stored version
    // must still be 0, with no Loja column.
    std::unique_ptr<Database> after = Database::openFile(empresaPath(home), {});
    EXPECT_EQ(version::stored(*after), 0);
    EXPECT_EQ(after->tableDef("Empresa").field("Loja"), nullptr);
    QSqlQuery q = after->plainQuery();
    // Quoted for the server, which folds names that are not; bare for SQLite,
    // which reads a quoted name it does not know as a text.
    EXPECT_FALSE(q.exec(testing_support::testsRunOnServer() ? QStringLiteral("SELECT \"Loja\" FROM \"Empresa\"")
                                                            : QStringLiteral("SELECT Loja FROM Empresa")));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT \"Codigo\" FROM \"Empresa\"")));
}

// The stored version is set three above current. The open must throw, with a message naming the
// path and both versions, and must leave the file's bytes and the folder's file list unchanged.
TEST(SchemaVersion, ANewerFileIsRefusedWithBothVersionsAndLeftByteForByte)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "writes the version into a SQLite file's header and compares the file byte for byte";
    for (const KindCase& k : kinds()) {
        SCOPED_TRACE(k.what);
        QTemporaryDir folder;
        const int newer = version::current(k.kind) + 3;
        {
            std::unique_ptr<Database> made = k.open(folder.path());
            made->execRaw(QStringLiteral("PRAGMA user_version = %1").arg(newer));
            // Out of WAL mode, so that even switching the journal mode would show.
            made->execRaw(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        const QString path = QDir(folder.path()).filePath(QString::fromLatin1(k.fileName));
        const QByteArray before = contents(path);
        const QStringList filesBefore = filesIn(folder.path());

        try {
            k.open(folder.path());
            ADD_FAILURE() << "a newer file was opened";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.message(),
                      version::newerFileText(QFileInfo(path).absoluteFilePath(), newer, version::current(k.kind)));
            EXPECT_TRUE(e.message().contains(QString::number(newer)));
            EXPECT_TRUE(e.message().contains(path));
        }
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(filesIn(folder.path()), filesBefore);
    }
}

TEST(SchemaVersion, AFileThatIsEmptyOrNotADatabaseIsRefusedAndLeftAsItWas)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "damaged SQLite files where the database file goes";
    struct Damage {
        const char* what;
        QByteArray content;
        const char* said;
    };
    // Each entry pairs damaged content with a fragment the error message must contain.
    const QList<Damage> damages{
        {"empty", QByteArray(), "está vazio"},
        {"text", QByteArray(4096, 'x'), "não é um banco de dados"},
        {"header cut short", QByteArray("SQLite for"), "não é um banco de dados"},
    };
    // The installation is also opened by the commands that only read it.
    QList<KindCase> opens = kinds();
    opens.append({"installation, read", SchemaKind::Installation, Database::installationFileName,
                  [](const QString& folder) { return Database::openInstallation(folder, false); }});
    for (const KindCase& k : opens) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(k.what) + ", " + damage.what);
            QTemporaryDir folder;
            const QString path = QDir(folder.path()).filePath(QString::fromLatin1(k.fileName));
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(damage.content);
            }
            try {
                k.open(folder.path());
                ADD_FAILURE() << "opened";
            } catch (const db::EngineError& e) {
                EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(damage.said))) << e.message().toStdString();
                // The error must be marked as concerning the database file.
                EXPECT_TRUE(e.concernsTheDatabase());
            }
            // openFile must refuse too, even with a table list it would otherwise create.
            EXPECT_THROW(Database::openFile(path, {db::schema::empresaTable()}), db::EngineError);
            EXPECT_EQ(contents(path), damage.content);
            // After both refusals only the damaged file is in the folder: no journal or lock file
            // was created beside it.
            EXPECT_EQ(filesIn(folder.path()), QStringList({QString::fromLatin1(k.fileName)}));
        }
    }
}

TEST(SchemaVersion, AKilledCreationLeavesNoFileOrAWholeOne)
{
    // A child creates company after company; it is killed in the middle of one.
    QTemporaryDir root;
    // The child creates companies in folders 0, 1, 2 and so on, without end; it leaves on its own
    // only through _exit(1) after a failure.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0;; ++i) {
            const QString folder = QDir(root.path()).filePath(QString::number(i));
            if (!QDir().mkpath(folder))
                _exit(1);
            try {
                Database::openCompany(folder);
            } catch (...) {
                _exit(1);
            }
        }
    }
    int status = 0;
    bool ended = false;
    // Waits until at least three folders exist, or until the child has ended.
    while (!ended && QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() < 3) {
        usleep(1000);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        // Waits 20 to 69 ms (20000 µs plus (ms % 50) × 1000 µs), so the kill lands at a varying
        // point in a creation.
        usleep(20000 + static_cast<useconds_t>(QDateTime::currentMSecsSinceEpoch() % 50) * 1000);
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // The child must have died from the signal; an exit on its own means a creation failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

    const QStringList folders = QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(QDir(root.path()).filePath(name)).filePath(Database::companyFileName);
        const auto engine = db::makeEngineBackend(db::chosenEngine());
        // Existence is asked of the engine backend, because on the server the database is not a
        // file in the folder.
        if (!engine->exists(engine->locationOf(QFileInfo(path).absolutePath(), Database::companyFileName))) {
            // Only the folder listed last may lack a database. Every other database must be whole,
            // at the current version and with all company tables.
            EXPECT_EQ(name, folders.last()) << "only the last one may be missing";
            continue;
        }
        std::unique_ptr<Database> made = Database::openFile(path, {});
        EXPECT_EQ(version::stored(*made), version::current(SchemaKind::Company));
        EXPECT_EQ(made->tableNames().size(), db::schema::companyTables().size());
    }
    // The next open of the last one builds it, whatever the kill left beside it.
    EXPECT_NO_THROW(Database::openCompany(QDir(root.path()).filePath(folders.last())));
}
