// A company copied between a file and the server, both ways: typed values
// arrive as they were, the target's Autoincremento goes on after the
// largest copied value, and a copy whose process dies half-way leaves the
// target empty and the source as it was. Needs a server (PGHOST or
// PGSERVICE); skipped without one.

#include "database/database_copy.h"

#include "copy_source_rows.h"
#include "database/engine_backend.h"
#include "database/engine_choice.h"
#include "database/query.h"
#include "database/table.h"
#include "support/sign_on_fixture.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString sqlite = QStringLiteral("sqlite");
const QString postgres = QStringLiteral("postgres");

bool serverConfigured()
{
    return !qEnvironmentVariableIsEmpty("PGHOST") || !qEnvironmentVariableIsEmpty("PGSERVICE");
}

// A company directory whose database lives on the given engine, whatever
// the test suite's own engine; on the server its schema is dropped after.
class CompanyOn {
public:
    explicit CompanyOn(const QString& engine) : engine_(engine) { db_ = open(); }
    ~CompanyOn()
    {
        const QString location = db_->filePath();
        db_.reset();
        if (engine_ == postgres)
            db::makeEngineBackend(postgres)->removeStorage(location, false);
    }
    std::unique_ptr<db::Database> open() const
    {
        const db::EngineForOpening on(engine_);
        return db::Database::openCompany(dir_.path());
    }
    db::Database& db() { return *db_; }

private:
    QString engine_;
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> db_;
};

// Every row of a table as typed text, in the order rows were written.
QStringList rowsOf(db::Database& database, const QString& table)
{
    db::Table t(database, table);
    t.open();
    QStringList rows;
    for (t.first(); !t.eof(); t.next()) {
        QStringList cells;
        for (const db::FieldDef& f : database.tableDef(table).fields)
            cells << QStringLiteral("%1=%2").arg(f.name, t.value(f.name).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Four lines, the last blank, and a gap in their numbering: the target
// must go on after the largest.
void fill(db::Database& db)
{
    testing_support::addCopySourceRows(db, 4, true);
    db.execRaw(QStringLiteral("DELETE FROM \"Loteictb\" WHERE \"Autoincremento\" = 2"));
}

struct Direction {
    QString from;
    QString to;
};
const Direction directions[] = {{sqlite, postgres}, {postgres, sqlite}};

class DatabaseMigrate : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!serverConfigured())
            GTEST_SKIP() << "no PostgreSQL server configured (PGHOST or PGSERVICE)";
    }
};

TEST_F(DatabaseMigrate, RowsArriveAsTheyWereAndTheNextAutoincrementFollowsTheLargest)
{
    for (const Direction& d : directions) {
        SCOPED_TRACE((d.from + " -> " + d.to).toStdString());
        CompanyOn source(d.from);
        CompanyOn target(d.to);
        fill(source.db());
        for (const db::TableCopyCheck& c : db::copyDatabase(source.db(), target.db()))
            EXPECT_TRUE(c.matches()) << c.table.toStdString();
        for (const QString& table : {"Contas", "Slcon", "Loteictb"})
            EXPECT_EQ(rowsOf(target.db(), table), rowsOf(source.db(), table)) << table.toStdString();

        testing_support::addRow(target.db(), "Loteictb", {{"Filial", 1}, {"Num_Lote", 8}, {"Tipo_Lote", 1}});
        db::Query last(target.db(), "Select max(Autoincremento) as n from Loteictb");
        last.open();
        EXPECT_EQ(last.asInteger("n"), 5);
    }
}

// The copy runs in a child killed while its unit of work is open, after
// Loteictb's rows were written into the target.
TEST_F(DatabaseMigrate, ACopyKilledHalfWayLeavesTheTargetEmptyAndTheSourceAsItWas)
{
    for (const Direction& d : directions) {
        SCOPED_TRACE((d.from + " -> " + d.to).toStdString());
        CompanyOn source(d.from);
        CompanyOn target(d.to);
        fill(source.db());
        const QStringList before = rowsOf(source.db(), "Loteictb");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            try {
                auto from = source.open();
                auto to = target.open();
                db::copyDatabase(*from, *to, [&](const QString& table, qint64 rows) {
                    if (table == QStringLiteral("Loteictb") && rows > 0) {
                        (void)!write(ready[1], "x", 1);
                        pause();
                    }
                });
            } catch (...) {
            }
            _exit(1);
        }
        close(ready[1]);
        char signal = 0;
        EXPECT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        auto reopened = target.open();
        EXPECT_FALSE(db::holdsRows(*reopened));
        EXPECT_EQ(rowsOf(source.db(), "Loteictb"), before);
        // Run again, it copies everything.
        for (const db::TableCopyCheck& c : db::copyDatabase(source.db(), *reopened))
            EXPECT_TRUE(c.matches()) << c.table.toStdString();
    }
}

}  // namespace
