/*
 * Steps both batch entry windows share for a line keyed by hand: the processing-date guard, the
 * access-log context, the counterpart line, writing an inclusion or a change, and deletion.
 * Writing relies on the caller's open transaction. Deletion runs the date guard, the confirmation
 * and the access check in that order, and any refusal stops it.
 */
#include "entries/keyed_lines.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/processing_date_guard.h"
#include "database/table.h"
#include "entries/batch_audit_texts.h"
#include "entries/batch_writer.h"
#include "entries/entry_texts.h"
#include "entries/stored_line.h"
#include "session/access_check.h"
#include "session/session_context.h"

namespace entries {

bool lineDateAllowed(session::SessionContext& session, Ui& ui, const QDate& date)
{
    return db::processingDateGuard(*session.company, session.branchCode, accountingModule, date, ui);
}

session::LogContext lineLogContext(qint64 lineId, const EntryLine& line, const QString& operation)
{
    return {QStringLiteral("Lotei"), lineRecordText(lineId, line), operation};
}

EntryLine counterpartLine(const EntryLine& line, qint64 counterpartAccount)
{
    EntryLine opposite = line;
    // The counterpart keeps the batch, date, amount and history, flips the side, swaps the account
    // and drops the cost centre and the document.
    opposite.side = entries::opposite(line.side);
    opposite.account = counterpartAccount;
    opposite.costCentre.clear();
    opposite.document.clear();
    return opposite;
}

QList<qint64> writeKeyedLine(BatchWriter& writer, db::Table* changing, const EntryLine& line, qint64 counterpart,
                             const QDate& today)
{
    QList<qint64> written;
    if (!changing) {
        written << writer.appendLine(line);
        // Counterpart 0 means none, so only one line is written.
        if (counterpart != 0)
            written << writer.appendLine(counterpartLine(line, counterpart));
    } else {
        storeLineFields(*changing, line, today);
        changing->post();
        // A change writes one id; the counterpart is ignored.
        written << changing->asInteger(QStringLiteral("Autoincremento"));
    }
    // This runs for changes too, so a line moved to a batch without a header gets one.
    writer.ensureHeader(line.batch, line.date, keyedOrigin);
    return written;
}

bool deleteKeyedLine(session::SessionContext& session, Ui& ui, db::Table& lines)
{
    const StoredLine stored = storedLineFromRow(lines);
    // The removal goes back to this bookmark, so the row deleted is the one read even if the
    // cursor moved during the guard and the dialogs.
    const db::Bookmark mark = lines.bookmark();
    if (!lineDateAllowed(session, ui, stored.line.date))
        return false;
    const session::LogContext context = lineLogContext(stored.id, stored.line, QStringLiteral("E"));
    if (!ui.confirm(entry_text::confirmLineDeletion))
        return false;
    if (!session::checkAccess(session, ui, deleteLineFunction, context))
        return false;
    // Only errors from the removal are caught and shown here.
    try {
        lines.gotoBookmark(mark);
        lines.remove();
    } catch (const std::exception& e) {
        ui.error(failureText(e));
        return false;
    }
    return true;
}

}  // namespace entries
