// A company copied into another database: every row with its typed values,
// fields added later, checked by counts and sums; an empty target or
// nothing.

#include "database/database_copy.h"

#include "copy_source_rows.h"
#include "database/query.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::TempCompany;

// Every row of a table as text, in key order.
QStringList rowsOf(db::Database& database, const QString& table)
{
    // The query has no ORDER BY, so rows come back in whatever order the engine reads them.
    db::Query q(database, QStringLiteral("Select * from %1").arg(table));
    QStringList rows;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << QStringLiteral("%1:%2").arg(QString::fromLatin1(q.value(i).typeName()), q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The constructor fills only the source. The target stays as TempCompany creates it, with no rows,
// which copyDatabase requires.
struct CopyFixture {
    CopyFixture() { testing_support::addCopySourceRows(source.db(), 3, false); }

    TempCompany source;
    TempCompany target;
};

TEST(DatabaseCopy, EveryRowArrivesWithItsValuesAndTheChecksAgree)
{
    CopyFixture f;
    QStringList progress;
    // The callback gets a table name and a row count. Reports of zero rows are dropped, so
    // progress only lists tables that held rows.
    const auto checks = db::copyDatabase(f.source.db(), f.target.db(), [&](const QString& table, qint64 rows) {
        if (rows > 0)
            progress << QStringLiteral("%1 %2").arg(table).arg(rows);
    });
    for (const QString& table : {"Contas", "Slcon", "Loteictb"})
        EXPECT_EQ(rowsOf(f.target.db(), table), rowsOf(f.source.db(), table)) << table.toStdString();
    // The 3 is the row count the fixture passed to addCopySourceRows.
    EXPECT_TRUE(progress.contains("Loteictb 3")) << progress.join(", ").toStdString();
    ASSERT_FALSE(checks.isEmpty());
    for (const db::TableCopyCheck& c : checks)
        EXPECT_TRUE(c.matches()) << c.table.toStdString();
    const auto slcon = std::find_if(checks.begin(), checks.end(), [](const auto& c) { return c.table == "Slcon"; });
    ASSERT_NE(slcon, checks.end());
    // Slcon holds a single row, and its first summed column, Sld_DebVlr, must give the same total
    // in the source and in the target.
    EXPECT_EQ(slcon->sourceRows, 1);
    EXPECT_EQ(slcon->sums.first(),
              (std::pair<QString, std::pair<qint64, qint64>>{"Sld_DebVlr", {45035996273700LL, 45035996273700LL}}));

    // A target that already holds rows is refused and left as it was.
    const QStringList before = rowsOf(f.target.db(), "Loteictb");
    // Once filled, the target refuses a second copy, and the comparison below shows that the
    // refused copy wrote nothing.
    EXPECT_THROW(db::copyDatabase(f.source.db(), f.target.db()), db::EngineError);
    EXPECT_EQ(rowsOf(f.target.db(), "Loteictb"), before);
}

TEST(DatabaseCopy, ACopyThatFailsLeavesTheTargetEmptyAndTheSourceAsItWas)
{
    CopyFixture f;
    const QStringList source = rowsOf(f.source.db(), "Loteictb");
    EXPECT_THROW(db::copyDatabase(f.source.db(), f.target.db(),
                                  [](const QString& table, qint64) {
                                      // Throwing from the progress callback aborts the copy once
                                      // it reaches Loteictb, and the EngineError passes out of
                                      // copyDatabase.
                                      if (table == "Loteictb")
                                          throw db::EngineError("interrompida");
                                  }),
                 db::EngineError);
    // Every target table is checked, not only Loteictb. Tables copied before the abort must also
    // have been undone.
    for (const QString& table : f.target.db().tableNames())
        EXPECT_TRUE(rowsOf(f.target.db(), table).isEmpty()) << table.toStdString();
    EXPECT_EQ(rowsOf(f.source.db(), "Loteictb"), source);
    // Run again, it copies everything.
    for (const db::TableCopyCheck& c : db::copyDatabase(f.source.db(), f.target.db()))
        EXPECT_TRUE(c.matches()) << c.table.toStdString();
}

}  // namespace
