/*
 * Maintenance jobs on the batch tables, each a free function over a database and the Ui port.
 * Header generation and the copy write through a BatchWriter, which never begins or commits. So
 * the copy and the account-310 removal open their own db::Transaction around each unit, while the
 * line deletion is a single statement. Refusals go out through ui.info or ui.confirm before
 * anything is written.
 */
#include "entries/batch_utilities.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/query.h"
#include "entries/batch_writer.h"
#include "entries/stored_line.h"

#include <set>

namespace entries {

namespace {

const QString copySourceZero = QStringLiteral("Lote de origem em zerado");
const QString copyDestinationZero = QStringLiteral("Lote de destino em zerado");
const QString copySourceMissing = QStringLiteral("Lote de origem não encontrado");
const QString confirmDeletion = QStringLiteral("Confirma exclusao dos lançamentos ?");

}  // namespace

// Every distinct batch key of the dated lines is read before any header is written. Keys that
// already have a header are skipped without progress, and the empty date and origin make
// ensureHeader write the key alone. A header created meanwhile by another workstation makes
// ensureHeader return false, so it is not counted.
int generateHeadersFromLines(db::Database& database, int branch, const QDate& from, const QDate& to, Ui& ui)
{
    db::Query q(database, QStringLiteral("Select distinct Num_Lote, Tipo_Lote from Loteictb where Filial = :Filial "
                                         "and Dt_Movim >= :De and Dt_Movim <= :Ate order by Num_Lote, Tipo_Lote"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("De"), from);
    q.bind(QStringLiteral("Ate"), to);
    q.open();
    QList<BatchKey> keys;
    for (; !q.eof(); q.next())
        keys << BatchKey{branch, q.asInteger(QStringLiteral("Num_Lote")),
                         static_cast<int>(q.asInteger(QStringLiteral("Tipo_Lote")))};
    BatchWriter writer(database, QDate::currentDate());
    int created = 0;
    for (const BatchKey& key : keys) {
        if (writer.headerExists(key))
            continue;
        ui.progress(QStringLiteral("Lote %1").arg(key.number));
        if (writer.ensureHeader(key, QDate(), QString()))
            ++created;
    }
    return created;
}

BatchCopy copyBatch(db::Database& database, qint64 source, qint64 destination, const QDate& date, const QDate& today,
                    Ui& ui)
{
    // Each refusal returns refused with no line copied, and the checks run in this order: a zero
    // source is reported even when the destination is zero too.
    if (source == 0) {
        ui.info(copySourceZero);
        return {true};
    }
    if (destination == 0) {
        ui.info(copyDestinationZero);
        return {true};
    }
    BatchWriter writer(database, today);
    const BatchKey from{copyBranch, source, copyType};
    if (!writer.headerExists(from)) {
        ui.info(copySourceMissing);
        return {true};
    }
    // The source lines are read before the unit begins. When there are none, the destination
    // header is still created and linesCopied is 0.
    const QList<StoredLine> lines = batchLines(database, from);
    db::Transaction unit(database);
    writer.ensureHeader({copyBranch, destination, copyType}, date, QString());
    for (const StoredLine& stored : lines) {
        // Each copy keeps the account, side, amount, history text and the other fields. It moves
        // to the destination key and date and drops the second history, dollar amount, item and
        // history code. Ano_Mes follows the new date unless the stored line carries a month of its
        // own, and Dt_Lancam is the writer's today.
        EntryLine line = stored.line;
        line.batch = {copyBranch, destination, copyType};
        line.date = date;
        line.secondHistory.clear();
        line.dollarAmount = Money();
        line.item.clear();
        line.historyCode = 0;
        writer.appendLine(line);
    }
    unit.commit();
    return {false, static_cast<int>(lines.size())};
}

int deleteLinesUntil(db::Database& database, int branch, const QDate& date, Ui& ui)
{
    // Nothing is deleted when the user declines; -1 keeps that apart from a confirmed run that
    // matched no line, which returns 0.
    if (!ui.confirm(confirmDeletion))
        return -1;
    db::Query q(database, QStringLiteral("Delete from loteictb Where Filial = :CodFil and Dt_Movim <= :DataBase"));
    q.bind(QStringLiteral("CodFil"), branch);
    q.bind(QStringLiteral("DataBase"), date);
    return q.exec();
}

int removeAccount310Lines(db::Database& database, int branch, const QString& yearMonth, Ui& ui)
{
    struct Selected {
        qint64 id;
        qint64 account;
        qint64 number;
    };
    db::Query q(database, QStringLiteral("Select Num_Lote, Autoincremento, Cod_Reduz from Loteictb "
                                         "where Filial = :Filial and Tipo_Lote = 2 and Ano_Mes = :AnoMes "
                                         "order by Num_Lote, Autoincremento"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("AnoMes"), yearMonth);
    q.open();
    QList<Selected> rows;
    for (; !q.eof(); q.next())
        rows << Selected{q.asInteger(QStringLiteral("Autoincremento")), q.asInteger(QStringLiteral("Cod_Reduz")),
                         q.asInteger(QStringLiteral("Num_Lote"))};

    db::Query remove(database, QStringLiteral("Delete from Loteictb where Filial = :Filial and Num_Lote = :Lote "
                                              "and Tipo_Lote = 2 and Autoincremento = :Id"));
    // Indices into rows of lines already deleted, filled only after their unit commits; its size
    // is the result. Example: accounts 500, 310, 310, 700 remove indices 0 and 1 as a pair, then
    // index 2 alone, and return 3.
    std::set<qsizetype> removed;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].account != removedAccount || removed.count(i))
            continue;
        // The counterpart is the line before; for the first line of the
        // selection the pair is the first two lines.
        const qsizetype counterpart = i > 0 ? i - 1 : 0;
        const qsizetype line = i > 0 ? i : 1;
        QList<qsizetype> pair;
        // With a single selected line of account 310, index 1 is out of range and that line goes
        // alone.
        for (const qsizetype index : {counterpart, line})
            if (index < rows.size() && !removed.count(index) && !pair.contains(index))
                pair << index;
        ui.progress(QStringLiteral("Lote %1").arg(rows[i].number));
        db::Transaction unit(database);
        for (const qsizetype index : pair) {
            remove.bind(QStringLiteral("Filial"), branch);
            remove.bind(QStringLiteral("Lote"), rows[index].number);
            remove.bind(QStringLiteral("Id"), rows[index].id);
            remove.exec();
        }
        unit.commit();
        for (const qsizetype index : pair)
            removed.insert(index);
        // Index 1 went with index 0, so the loop goes on at index 2.
        if (i == 0)
            i = 1;
    }
    return static_cast<int>(removed.size());
}

}  // namespace entries
