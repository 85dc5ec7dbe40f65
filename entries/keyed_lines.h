#pragma once

#include "entries/entry_line.h"

#include <QDate>
#include <QList>
#include <QString>

class Ui;

namespace db {
class Table;
}

namespace session {
struct LogContext;
struct SessionContext;
}  // namespace session

namespace entries {

class BatchWriter;

// What the two batch entry windows do alike with a line keyed by hand.

// The module whose processing date holds the lines back.
inline const QString accountingModule = QStringLiteral("CONTABILIDADE");
// The function that guards deleting a line.
inline constexpr int deleteLineFunction = 68;

// The processing-date guard for a line dated `date`; false when refused
// (the user has been told).
bool lineDateAllowed(session::SessionContext& session, Ui& ui, const QDate& date);

// The access log's context of a line: table "Lotei", its record text and
// the operation ("A" change, "E" deletion).
session::LogContext lineLogContext(qint64 lineId, const EntryLine& line, const QString& operation);

// The opposite line a counterpart account adds to an inclusion.
EntryLine counterpartLine(const EntryLine& line, qint64 counterpartAccount);

// Writes a keyed line through the writer, inside the caller's transaction:
// an inclusion (changing null) appends the line and, with a counterpart
// account other than 0, its opposite line; a change stores the fields into
// `changing`, which stands in edit state on the line, and posts it. Then the
// header of the line's batch is created with origin "C" when it has none.
// Returns the Autoincremento of each line written.
QList<qint64> writeKeyedLine(BatchWriter& writer, db::Table* changing, const EntryLine& line, qint64 counterpart,
                             const QDate& today);

// "Excluir": the line `lines` stands on is deleted after the processing-date
// guard, the question "Confirma exclusao do lançamento ?" and the access
// check 68 with the line in the access log. False when any of them refused
// or the deletion failed (shown).
bool deleteKeyedLine(session::SessionContext& session, Ui& ui, db::Table& lines);

}  // namespace entries
