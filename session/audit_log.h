#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class Ui;

namespace db {
class Database;
}

namespace session {

struct SessionContext;

// Action codes of the audit log.
namespace audit_action {
inline const QString login = QStringLiteral("L");
inline const QString access = QStringLiteral("A");
inline const QString query = QStringLiteral("C");
inline const QString edit = QStringLiteral("E");
inline const QString remove = QStringLiteral("X");
inline const QString insert = QStringLiteral("I");
inline const QString passwordCheck = QStringLiteral("S");
}  // namespace audit_action

// The name of an action code ("I" -> "Inserir"); empty for an unknown code.
QString auditActionName(const QString& actionCode);

// Window names written by the audited windows.
namespace audit_window {
inline const QString accounts = QStringLiteral("foCadContas");
inline const QString batchEntry = QStringLiteral("foMovContabil");
inline const QString yearEndClosing = QStringLiteral("foEncerraBalanco");
inline const QString businesses = QStringLiteral("FoCadNegocios");
}  // namespace audit_window

// "LogSys_MM_YYYY", the audit log table of the month of `day`.
QString auditLogTableName(const QDate& day);

// Settings keys of contabil.ini: the pauses around each write, in
// milliseconds (defaults 500 before, 100 after). Offices and tests that
// need no pacing set them to 0.
namespace audit_settings {
inline const QString pauseBeforeKey = QStringLiteral("LogSistema/PausaAntesMs");
inline const QString pauseAfterKey = QStringLiteral("LogSistema/PausaDepoisMs");
}  // namespace audit_settings

// Writes the audit log of a company database: one row per action in the
// month's table LogSys_<MM>_<YYYY> (created on the month's first action)
// and the window, action and table names in the vocabulary LogSys_Tipos.
// Engine errors are shown as "Erro ao gravar log de sistema : " and
// swallowed: the caller's action goes on.
class AuditLogWriter {
public:
    using Clock = std::function<QDateTime()>;
    using Pause = std::function<void(int milliseconds)>;

    static constexpr int defaultPauseBeforeMs = 500;
    static constexpr int defaultPauseAfterMs = 100;

    // clock: "now" (default the system clock); pause: waits the given time
    // (default sleeps the thread).
    AuditLogWriter(db::Database& database, Ui& ui, Clock clock = {}, Pause pause = {});

    void setPauses(int beforeMs, int afterMs);

    // Creates the vocabulary and the month's log table when missing, so
    // that a later write inside a unit of work creates no table.
    void prepareTables();

    void write(int branchCode, const QString& windowName, const QString& actionCode, const QString& logText,
               const QString& tableName, const QString& userCode);

private:
    void writeRow(const QDateTime& now, int branchCode, const QString& windowName, const QString& actionCode,
                  const QString& logText, const QString& tableName, const QString& userCode);
    void addToVocabulary(const QString& windowName, const QString& actionName, const QString& tableName);

    db::Database& database_;
    Ui& ui_;
    Clock clock_;
    Pause pause_;
    int pauseBeforeMs_ = defaultPauseBeforeMs;
    int pauseAfterMs_ = defaultPauseAfterMs;
};

// The writer as the windows call it: the session's company database,
// branch code and user code, no table name, the pauses of the session's
// settings (the default 500 ms and 100 ms when the session has none; tests
// give the session settings with both pauses at 0).
void writeAuditLog(const SessionContext& session, Ui& ui, const QString& windowName, const QString& actionCode,
                   const QString& logText);

// The audit row of an action that is itself one unit of work, written inside
// that unit so that the row is stored exactly when the action is. The
// pauses stay outside the unit, where they hold no lock: construct before
// the unit begins (the pause before), call write() inside it, and call
// finish() once it has committed (the pause after).
class AuditInUnit {
public:
    AuditInUnit(const SessionContext& session, Ui& ui);
    void write(const QString& windowName, const QString& actionCode, const QString& logText);
    void finish();

private:
    const SessionContext& session_;
    Ui& ui_;
    int pauseAfterMs_ = AuditLogWriter::defaultPauseAfterMs;
    bool written_ = false;
};

}  // namespace session
