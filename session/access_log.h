#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Ui;

namespace db {
class Database;
}

namespace session {

// One sign-on recorded in the monthly access log "Log<YYMM>" of the company.
struct AccessLogEntry {
    QDateTime when;
    QString table;      // the caller's log context
    QString function;   // Acesso.Descricao
    QString record;     // the caller's log context
    QString operation;  // the caller's log context
    QString user;       // Usuarios.Codigo
};

// The name of the access log of the month of `day`: "Log" + "YYMM".
QString accessLogName(const QDate& day);

// Creates the access log of the month of `day` when the company lacks it and
// returns its name. Throws db::EngineError when it cannot be created.
QString ensureAccessLog(db::Database& company, const QDate& day);

// Appends the entry to the month's log (created when missing); texts longer
// than their fields are cut to the field's width. False after a message when
// the engine refuses the row.
bool appendAccessLog(db::Database& company, const AccessLogEntry& entry, Ui& ui);

}  // namespace session
