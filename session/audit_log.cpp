/*
 * Writes audit rows into a company database. Each action becomes one row in the table of its
 * month, and its window, action and table names are added to the vocabulary table if no row holds
 * them yet. AuditLogWriter does the work: it reads the time from an injected Clock, waits through
 * an injected Pause before and after each write, and shows and swallows errors. writeAuditLog is
 * the one-shot call the windows use, with pauses from the session settings. AuditInUnit splits
 * those pauses off so the row can be written inside a unit of work while the waiting stays outside
 * it.
 */
#include "session/audit_log.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/schema.h"
#include "database/table.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QThread>
#include <QTime>

#include <exception>

namespace session {

namespace {

const QString vocabularyTable = QStringLiteral("LogSys_Tipos");
const QString noUser = QStringLiteral("Nenhum");
const QString lineBreak = QStringLiteral("\r\n");
// Names are cut to this many characters before they are located, so a longer name still finds the
// row stored for it.
constexpr int vocabularyWidth = 60;  // LogSys_Tipos.Campo

// The default Pause: zero or negative durations return at once, which is how a pause setting of 0
// turns pacing off.
void sleepFor(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace

// An unknown code yields an empty name, which addToVocabulary then records as a blank Campo.
QString auditActionName(const QString& actionCode)
{
    if (actionCode == audit_action::login)
        return QStringLiteral("Login");
    if (actionCode == audit_action::access)
        return QStringLiteral("Acesso");
    if (actionCode == audit_action::query)
        return QStringLiteral("Consulta");
    if (actionCode == audit_action::edit)
        return QStringLiteral("Editar");
    if (actionCode == audit_action::remove)
        return QStringLiteral("Excluir");
    if (actionCode == audit_action::insert)
        return QStringLiteral("Inserir");
    if (actionCode == audit_action::passwordCheck)
        return QStringLiteral("Autentica Senha");
    return {};
}

// The name comes from the same schema definition writeRow creates, so the two always agree.
QString auditLogTableName(const QDate& day)
{
    return db::schema::auditLogTable(day.month(), day.year()).name;
}

AuditLogWriter::AuditLogWriter(db::Database& database, Ui& ui, Clock clock, Pause pause)
    : database_(database), ui_(ui), clock_(std::move(clock)), pause_(std::move(pause))
{
    // An empty Clock or Pause falls back to the system clock and the thread sleep, so tests inject
    // either one and the windows pass neither.
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
    if (!pause_)
        pause_ = sleepFor;
}

void AuditLogWriter::setPauses(int beforeMs, int afterMs)
{
    pauseBeforeMs_ = beforeMs;
    pauseAfterMs_ = afterMs;
}

void AuditLogWriter::prepareTables()
{
    // A month boundary between this call and a later write makes writeRow create the new month's
    // table itself.
    const QDate today = clock_().date();
    database_.ensureTable(*db::schema::companyTable(vocabularyTable));
    database_.ensureTable(db::schema::auditLogTable(today.month(), today.year()));
}

void AuditLogWriter::write(int branchCode, const QString& windowName, const QString& actionCode, const QString& logText,
                           const QString& tableName, const QString& userCode)
{
    // The pause before runs outside the try, so it is taken even when the write then fails; the
    // pause after is inside it and is skipped on failure.
    pause_(pauseBeforeMs_);
    const QString actionName = auditActionName(actionCode);
    const QString user = userCode.isEmpty() ? noUser : userCode;
    try {
        // Read once, so Data and Hora in the row and the month table come from the same instant.
        const QDateTime now = clock_();
        database_.ensureTable(*db::schema::companyTable(vocabularyTable));
        writeRow(now, branchCode, windowName, actionCode, logText, tableName, user);
        addToVocabulary(windowName, actionName, tableName);
        pause_(pauseAfterMs_);
    } catch (const std::exception& error) {
        // Any std::exception ends here, not only engine errors; a failure in addToVocabulary comes
        // after the row has already been posted.
        ui_.error(QStringLiteral("Erro ao gravar log de sistema : ") + lineBreak + failureText(error) + lineBreak);
    }
}

void AuditLogWriter::writeRow(const QDateTime& now, int branchCode, const QString& windowName,
                              const QString& actionCode, const QString& logText, const QString& tableName,
                              const QString& userCode)
{
    const QDate today = now.date();
    // The month comes from now, so the first write of a new month creates that month's table when
    // it is missing.
    const db::TableDef monthTable = db::schema::auditLogTable(today.month(), today.year());
    database_.ensureTable(monthTable);

    db::Table log(database_, monthTable.name);
    log.open();
    log.append();
    log.setValue(QStringLiteral("Filial"), branchCode);
    log.setValue(QStringLiteral("Data"), today);
    const QTime time = now.time();
    // Rebuilding the time from hour, minute and second drops the milliseconds.
    log.setValue(QStringLiteral("Hora"), QTime(time.hour(), time.minute(), time.second()));
    log.setValue(QStringLiteral("Janela"), windowName);
    log.setValue(QStringLiteral("Acao"), actionCode);
    log.setValue(QStringLiteral("Usuario"), userCode);
    log.setValue(QStringLiteral("Tabela"), tableName);
    log.setValue(QStringLiteral("Log"), logText);
    log.post();
    log.close();
}

void AuditLogWriter::addToVocabulary(const QString& windowName, const QString& actionName, const QString& tableName)
{
    db::Table vocabulary(database_, vocabularyTable);
    vocabulary.open();
    const QString field = QStringLiteral("Campo");
    // A name is known when some row holds it, whatever its kind; an empty
    // name matches a blank Campo however it was stored.
    auto known = [&](const QString& name) {
        if (name.isEmpty())
            return vocabulary.locate({field}, {QVariant()}) || vocabulary.locate({field}, {QStringLiteral("")});
        return vocabulary.locate({field}, {name.left(vocabularyWidth)});
    };
    auto add = [&](const QString& kind, const QString& name) {
        if (known(name))
            return;
        vocabulary.append();
        vocabulary.setValue(QStringLiteral("Tipo"), kind);
        // An empty name is stored as null rather than as an empty string.
        vocabulary.setValue(field, name.isEmpty() ? QVariant() : QVariant(name));
        vocabulary.post();
    };
    // Kinds J, A and T mark window, action and table names. A name already held under any kind is
    // not added again, and the empty table name passed by the wrappers is stored once as a blank
    // row.
    add(QStringLiteral("J"), windowName);
    add(QStringLiteral("A"), actionName);
    add(QStringLiteral("T"), tableName);
    vocabulary.close();
}

namespace {

// The pauses of the session's settings (the defaults when it has none).
std::pair<int, int> sessionPauses(const SessionContext& session)
{
    // With no settings, the defaults are 500 ms before and 100 ms after.
    if (session.settings == nullptr)
        return {AuditLogWriter::defaultPauseBeforeMs, AuditLogWriter::defaultPauseAfterMs};
    return {session.settings->integer(audit_settings::pauseBeforeKey, AuditLogWriter::defaultPauseBeforeMs),
            session.settings->integer(audit_settings::pauseAfterKey, AuditLogWriter::defaultPauseAfterMs)};
}

bool companyOpen(const SessionContext& session, Ui& ui)
{
    if (session.company != nullptr)
        return true;
    // Uses the same header as write's failures, so a missing company reads like any other logging
    // error.
    ui.error(QStringLiteral("Erro ao gravar log de sistema : ") + lineBreak +
             QStringLiteral("Nenhuma empresa aberta.") + lineBreak);
    return false;
}

}  // namespace

void writeAuditLog(const SessionContext& session, Ui& ui, const QString& windowName, const QString& actionCode,
                   const QString& logText)
{
    if (!companyOpen(session, ui))
        return;
    // A new writer per call, using the system clock and the thread sleep.
    AuditLogWriter writer(*session.company, ui);
    const auto [before, after] = sessionPauses(session);
    writer.setPauses(before, after);
    writer.write(session.branchCode, windowName, actionCode, logText, QString(), session.userCode);
}

AuditInUnit::AuditInUnit(const SessionContext& session, Ui& ui) : session_(session), ui_(ui)
{
    const auto [before, after] = sessionPauses(session);
    // The pause before is taken here, before the unit begins; the pause after is kept for
    // finish().
    sleepFor(before);
    pauseAfterMs_ = after;
    if (session.company == nullptr)
        return;
    try {
        // Creates the tables ahead of time, so the later write inside the unit only appends.
        AuditLogWriter(*session.company, ui).prepareTables();
    } catch (const std::exception&) {
        // write() tells it, where the row is refused
    }
}

void AuditInUnit::write(const QString& windowName, const QString& actionCode, const QString& logText)
{
    if (!companyOpen(session_, ui_))
        return;
    AuditLogWriter writer(*session_.company, ui_);
    // No waiting inside the unit, where it would hold the lock.
    writer.setPauses(0, 0);
    writer.write(session_.branchCode, windowName, actionCode, logText, QString(), session_.userCode);
    // Set even when the writer swallowed an error, because write() gives no result. finish()
    // therefore pauses after every attempt made with a company open.
    written_ = true;
}

void AuditInUnit::finish()
{
    // Without a write, finish() does not wait.
    if (written_)
        sleepFor(pauseAfterMs_);
}

}  // namespace session
