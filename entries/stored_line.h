#pragma once

#include "entries/entry_line.h"

#include <QDate>
#include <QList>

namespace db {
class Database;
class Query;
class Table;
}  // namespace db

namespace entries {

// An entry line as stored: the line, its identity and what the program
// wrote beside it.
struct StoredLine {
    qint64 id = 0;  // Autoincremento
    EntryLine line;
    QDate entered;  // Dt_Lancam
    bool verified = false;
};

// The current row of a Loteictb cursor, or of a query selecting every
// field of Loteictb.
StoredLine storedLineFromRow(const db::Table& loteictb);
StoredLine storedLineFromQuery(const db::Query& loteictb);

// The lines of a batch in key order.
QList<StoredLine> batchLines(db::Database& database, const BatchKey& key);

}  // namespace entries
