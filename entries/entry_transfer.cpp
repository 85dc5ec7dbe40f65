/*
 * Copies a period's entry lines from a branch to its paired branch, day by day, then adds the
 * accounts and the level 1 to 5 rows the destination lacks. run checks the branch, lists the days
 * and runs each day, account and level row as a unit through BatchUnits. After a stop, the
 * remaining units are only counted as left undone. Copies carry transferMark, so each day's marked
 * copies are deleted before the day is copied again. The counters add up over every call.
 */
#include "entries/entry_transfer.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/batch_units.h"
#include "database/database.h"
#include "database/query.h"
#include "database/table.h"
#include "entries/batch_writer.h"
#include "entries/stored_line.h"

namespace entries {

namespace {

const QString notTransferable = QStringLiteral("Esta filial não pode ser transferida");

// The fields of an account the transfer copies, besides branch and code.
const QStringList accountFields{"Nome",     "Balancete",  "CodCon",  "Des_Conta", "Nivel",    "Cod_Lan",
                                "NivelT",   "SaiBalanco", "SaiDemo", "Nivel1",    "Nivel2",   "Nivel3",
                                "Nivel4",   "Nivel5",     "Nivel6",  "NivDemo1",  "NivDemo2", "NivDemo3",
                                "NivDemo4", "ContraP",    "Cod_Icm", "Cod_Ipi"};

// The detail follows after a space only when one is given.
void progress(Ui& ui, const QString& phase, const QString& detail = {})
{
    ui.progress(QStringLiteral("Andamento: ") + phase + (detail.isEmpty() ? QString() : QLatin1Char(' ') + detail));
}

// The days include those holding only marked copies at the destination, so copies of source lines
// deleted since the last run are removed too.
QList<QDate> daysOfPeriod(db::Database& database, int source, int destination, const QDate& from, const QDate& to)
{
    db::Query q(database, QStringLiteral("Select distinct Dt_Movim from Loteictb where Dt_Movim >= :De "
                                         "and Dt_Movim <= :Ate and (Filial = :Origem or (Filial = :Destino "
                                         "and Marcacao = :Marca)) order by Dt_Movim"));
    q.bind(QStringLiteral("De"), from);
    q.bind(QStringLiteral("Ate"), to);
    q.bind(QStringLiteral("Origem"), source);
    q.bind(QStringLiteral("Destino"), destination);
    q.bind(QStringLiteral("Marca"), transferMark);
    q.open();
    QList<QDate> days;
    for (; !q.eof(); q.next())
        days << q.asDate(QStringLiteral("Dt_Movim"));
    return days;
}

}  // namespace

// Any branch other than 1 or 20 has no destination, and checkBranch refuses it.
std::optional<int> transferDestination(int sourceBranch)
{
    if (sourceBranch == 1)
        return 10;
    if (sourceBranch == 20)
        return 21;
    return std::nullopt;
}

EntryTransfer::EntryTransfer(db::Database& database, int sourceBranch, Ui& ui)
    : database_(database), source_(sourceBranch), ui_(ui)
{
}

bool EntryTransfer::checkBranch()
{
    const auto destination = transferDestination(source_);
    if (!destination) {
        ui_.info(notTransferable);
        return false;
    }
    // destination_ stays 0 until this succeeds; every query binds it, so run calls this first.
    destination_ = *destination;
    return true;
}

bool EntryTransfer::run(const QDate& from, const QDate& to)
{
    if (!checkBranch())
        return false;
    db::BatchUnits units(database_, ui_);
    for (const QDate& day : daysOfPeriod(database_, source_, destination_, from, to)) {
        // Once stopped, each remaining day is only counted as left undone, which makes run return
        // false.
        if (units.stopped()) {
            units.leaveUndone();
            continue;
        }
        progress(ui_, QStringLiteral("Transferindo lançamentos"), formatDate(day));
        DayCounts counts;
        // The day's counts are taken only once its unit is committed.
        if (units.run([&] {
                counts = transferDay(day);
                return true;
            })) {
            // Counts are added only when the day's unit returned true.
            linesDeleted_ += counts.deleted;
            linesCopied_ += counts.copied;
            headersCreated_ += counts.headers;
        }
    }
    // Accounts are copied only if no day unit stopped.
    if (!units.stopped()) {
        progress(ui_, QStringLiteral("Transferindo contas"));
        transferAccounts();
    }
    // stopped_ is set by transferAccounts and transferLevel, so a stop there skips the remaining
    // levels.
    for (int level = 1; level <= 5 && !units.stopped() && !stopped_; ++level) {
        progress(ui_, QStringLiteral("Transferindo nivel %1").arg(level));
        transferLevel(level);
    }
    // Adds the days left undone to those already counted by the account and level steps.
    unitsLeftUndone_ += units.leftUndone();
    return unitsLeftUndone_ == 0;
}

EntryTransfer::DayCounts EntryTransfer::transferDay(const QDate& day)
{
    db::Query remove(database_, QStringLiteral("Delete from Loteictb where Filial = :Destino and Dt_Movim = :Dia "
                                               "and Marcacao = :Marca"));
    remove.bind(QStringLiteral("Destino"), destination_);
    remove.bind(QStringLiteral("Dia"), day);
    remove.bind(QStringLiteral("Marca"), transferMark);
    // The day's earlier copies are deleted first, so running the same day again leaves no
    // duplicates; the value exec returns is counted as lines deleted.
    const int deleted = remove.exec();

    // Only source-branch lines are read, so the copies written below are never read back. The
    // whole day is read into a list before any line is written.
    db::Query source(database_, QStringLiteral("Select * from Loteictb where Filial = :Origem and Dt_Movim = :Dia "
                                               "order by Cod_Reduz, Num_Lote, Tipo_Lote, Autoincremento"));
    source.bind(QStringLiteral("Origem"), source_);
    source.bind(QStringLiteral("Dia"), day);
    source.open();
    QList<StoredLine> lines;
    for (; !source.eof(); source.next())
        lines << storedLineFromQuery(source);

    // The writer takes today's date.
    BatchWriter writer(database_, QDate::currentDate());
    int copied = 0;
    int headers = 0;
    for (const StoredLine& stored : lines) {
        EntryLine line = stored.line;
        // A copy keeps the source's fields and its entered value, except the branch, mark,
        // business, cheque, history code and item.
        line.batch.branch = destination_;
        line.mark = transferMark;
        line.business = 0;
        line.cheque.clear();
        line.historyCode = 0;
        line.item.clear();
        writer.appendLine(line, stored.entered);
        ++copied;
        // A header counts only when ensureHeader reports that it created one; it is given a null
        // date and an empty origin.
        if (writer.ensureHeader(line.batch, QDate(), QString()))
            ++headers;
    }
    return {deleted, copied, headers};
}

void EntryTransfer::transferAccounts()
{
    // Only codes the destination lacks are listed, so existing destination accounts are never
    // overwritten.
    db::Query missing(database_, QStringLiteral("Select s.Cod_Reduz from Contas s where s.Filial = :Origem and not "
                                                "exists (Select 1 from Contas d where d.Filial = :Destino and "
                                                "d.Cod_Reduz = s.Cod_Reduz) order by s.Cod_Reduz"));
    missing.bind(QStringLiteral("Origem"), source_);
    missing.bind(QStringLiteral("Destino"), destination_);
    missing.open();
    QList<qint64> codes;
    for (; !missing.eof(); missing.next())
        codes << missing.asInteger(QStringLiteral("Cod_Reduz"));

    // Two cursors on Contas: from finds the source row and to inserts the copy.
    db::Table from(database_, QStringLiteral("Contas"));
    from.open();
    db::Table to(database_, QStringLiteral("Contas"));
    to.open();
    db::BatchUnits units(database_, ui_);
    for (const qint64 code : codes) {
        if (units.stopped()) {
            units.leaveUndone();
            continue;
        }
        progress(ui_, QStringLiteral("Transferindo contas"), QString::number(code));
        // An account no longer found by its key is skipped and not counted.
        if (!from.findKey({source_, code}))
            continue;
        if (!units.run([&] {
                to.insert();
                to.setValue(QStringLiteral("Filial"), destination_);
                to.setValue(QStringLiteral("Cod_Reduz"), code);
                for (const QString& field : accountFields)
                    to.setValue(field, from.value(field));
                return units.post(to);
            }))
            to.cancel();
    }
    accountsCopied_ += units.written();
    unitsLeftUndone_ += units.leftUndone();
    // stopped_ stays true once set.
    stopped_ = stopped_ || units.stopped();
}

void EntryTransfer::transferLevel(int level)
{
    // Level 3, for example, gives table Conniv3 with columns Nivel3 and Descric3.
    const QString table = QStringLiteral("Conniv%1").arg(level);
    const QString code = QStringLiteral("Nivel%1").arg(level);
    const QString description = QStringLiteral("Descric%1").arg(level);
    // arg fills %1 with the table, %2 with the code column and %3 with the description column.
    db::Query missing(database_, QStringLiteral("Select s.%2, s.%3 from %1 s where s.Filial = :Origem and not exists "
                                                "(Select 1 from %1 d where d.Filial = :Destino and d.%2 = s.%2) "
                                                "order by s.%2")
                                     .arg(table, code, description));
    missing.bind(QStringLiteral("Origem"), source_);
    missing.bind(QStringLiteral("Destino"), destination_);
    missing.open();
    QList<std::pair<QString, QString>> rows;
    for (; !missing.eof(); missing.next())
        rows.append({missing.asString(code), missing.asString(description)});

    db::Table to(database_, table);
    to.open();
    db::BatchUnits units(database_, ui_);
    for (const auto& [value, text] : rows) {
        if (units.stopped()) {
            units.leaveUndone();
            continue;
        }
        progress(ui_, QStringLiteral("Transferindo nivel %1").arg(level), value);
        if (!units.run([&] {
                to.insert();
                to.setValue(QStringLiteral("Filial"), destination_);
                to.setValue(code, value);
                to.setValue(description, text);
                return units.post(to);
            }))
            to.cancel();
    }
    // Only rows whose unit was written are counted.
    levelRowsCopied_ += units.written();
    unitsLeftUndone_ += units.leftUndone();
    stopped_ = stopped_ || units.stopped();
}

}  // namespace entries
