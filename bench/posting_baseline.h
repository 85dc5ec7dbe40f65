#pragma once

// The baseline of the posting benchmarks: the lines a posting writes, put
// through the batch writer alone, one unit per day, so that a ratio shows
// what the posting's own reading and checking cost.

#include "database/database.h"
#include "entries/batch_writer.h"
#include "entries/entry_line.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace bench {

// Appends one day's lines; each line's batch and date are set by the caller
// of the generator.
using DayLines = std::function<void(const QDate& day, const std::function<void(entries::EntryLine&)>& append)>;

// For each day, in one unit: the header of branch 1's batch yyyymmdd of
// `batchType` (origin "C") and the lines `lines` gives for the day.
inline void writeDaysWithTheBatchWriter(db::Database& database, const QList<QDate>& days, int batchType,
                                        const DayLines& lines)
{
    entries::BatchWriter writer(database, QDate::currentDate());
    for (const QDate& day : days) {
        db::Transaction unit(database);
        const entries::BatchKey key{1, day.toString(QStringLiteral("yyyyMMdd")).toLongLong(), batchType};
        writer.ensureHeader(key, day, QStringLiteral("C"));
        lines(day, [&](entries::EntryLine& line) {
            line.batch = key;
            line.date = day;
            writer.appendLine(line);
        });
        unit.commit();
    }
}

}  // namespace bench
