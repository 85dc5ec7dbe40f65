/*
 * Writes a posting run one day at a time. writeDay passes each record through the line writer's
 * filter and refusal, and leaves the day out when nothing remains. It then checks whether the day
 * was posted before and writes the kept lines in one BatchUnits unit. Afterwards it tells the
 * writer whether that unit committed or rolled back. Debit and credit totals are kept per batch
 * key, and finish reports the missing accounts that were written and every batch that does not
 * balance. Once the units stop, each later day only counts as left undone.
 */
#include "postings/posting_day_batch.h"

#include "common/dates.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/batch_units.h"
#include "database/query.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_summary.h"

#include <algorithm>

namespace postings {

namespace {

// Historico and Documento as the line stores them.
constexpr int historyWidth = 60;
// Both widths cut the texts the way the stored columns hold them, so a pending line compares equal
// to its stored copy.
constexpr int documentWidth = 20;

// The signature used to match a pending line against stored lines. For example, a history of 70
// characters is cut to 60 and trimmed, so it equals the Historico that was stored from it.
QString lineSignature(qint64 account, int side, Money amount, const QString& history, const QString& document)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(account)
        .arg(side)
        .arg(amount.units())
        .arg(history.left(historyWidth).trimmed(), document.left(documentWidth).trimmed());
}

QString batchText(const entries::BatchKey& key)
{
    return QStringLiteral("lote %1 (tipo %2, filial %3)").arg(key.number).arg(key.type).arg(key.branch);
}

}  // namespace

PostingDays::PostingDays(PostingLineWriter& writer, Ui& ui, RepeatedPosting repeated, PostingSummary& summary)
    : writer_(writer), ui_(ui), repeated_(repeated), summary_(summary),
      units_(std::make_unique<db::BatchUnits>(writer.destination(), ui))
{
}

PostingDays::~PostingDays() = default;

bool PostingDays::stopped() const
{
    return units_->stopped();
}

int PostingDays::daysLeftUndone() const
{
    return units_->leftUndone();
}

bool PostingDays::writtenBefore(const PostingBatch& batch, const QDate& day, const QList<PostingRecord>& records)
{
    QString statement = QStringLiteral("Select Cod_Reduz, D_C, Vlr_Contab, Historico, Documento from Loteictb "
                                       "where Filial = :Filial and Dt_Movim = :Dia and Tipo_Lote = :Tipo");
    // A batch numbered by period holds many days, so with everyBatchOfType_ set the batch number
    // is dropped and every batch of the type on that day is searched.
    if (!everyBatchOfType_)
        statement += QStringLiteral(" and Num_Lote = :Lote");
    db::Query q(writer_.destination(), statement);
    q.bind(QStringLiteral("Filial"), batch.key.branch);
    q.bind(QStringLiteral("Dia"), day);
    q.bind(QStringLiteral("Tipo"), batch.key.type);
    if (!everyBatchOfType_)
        q.bind(QStringLiteral("Lote"), batch.key.number);
    q.open();
    // With no stored lines for the day, there is nothing to compare against.
    if (q.eof())
        return false;
    QSet<QString> stored;
    for (; !q.eof(); q.next())
        stored.insert(lineSignature(q.value(0).toLongLong(), q.value(1).toInt(),
                                    Money::fromDouble(q.value(2).toDouble()), q.value(3).toString(),
                                    q.value(4).toString()));
    // One matching line is enough to treat the whole day as posted before.
    for (const PostingRecord& record : records)
        for (const PendingLine& line : record.lines)
            if (stored.contains(
                    lineSignature(line.account, static_cast<int>(line.side), line.amount, line.history, line.document)))
                return true;
    return false;
}

bool PostingDays::mayRepeat(const PostingBatch& batch, const QDate& day)
{
    // Refuse leaves `again` false, and Append sets it true.
    bool again = repeated_ == RepeatedPosting::Append;
    if (repeated_ == RepeatedPosting::Ask) {
        // The question is asked only for the first repeated day, and the answer is reused for
        // every later one in the run.
        if (!repeatAnswer_)
            repeatAnswer_ = ui_.confirm(
                QStringLiteral("Os lançamentos de %1 já foram gravados no %2.\nGravar de novo duplicaria esses "
                               "lançamentos na contabilidade.\nGravar de novo este dia e os demais dias já "
                               "gravados?")
                    .arg(formatDate(day), batchText(batch.key)));
        again = *repeatAnswer_;
    }
    if (!again) {
        summary_.skipped(QStringLiteral("Dia %1: lançamentos já gravados no %2, não gravados de novo")
                             .arg(formatDate(day), batchText(batch.key)));
        summary_.countRepeatedDay();
    }
    return again;
}

bool PostingDays::writeDay(const PostingBatch& batch, const QDate& day, const QList<PostingRecord>& records)
{
    // After a stop, each later day is counted as left undone without touching the database.
    if (units_->stopped()) {
        units_->leaveUndone();
        return false;
    }
    QList<PostingRecord> kept;
    for (const PostingRecord& record : records) {
        PostingRecord passing = writer_.passing(record);
        // A record whose lines all fail passes (account 0 or a filtered side) is dropped without a
        // line in the summary.
        if (passing.lines.isEmpty())
            continue;
        const QString refusal = writer_.refusal(passing);
        if (!refusal.isEmpty()) {
            summary_.skipped(passing.source + QStringLiteral(": ") + refusal);
            continue;
        }
        kept << passing;
    }
    if (kept.isEmpty())
        return true;
    // The check for a repeat runs only when something is left to write.
    if (writtenBefore(batch, day, kept) && !mayRepeat(batch, day))
        return false;

    int lines = 0;
    Money debit;
    Money credit;
    // The lines, the header and any created accounts all go into this unit. The lambda returns
    // true, so committed is false only when the unit itself did not commit.
    const bool committed = units_->run([&] {
        for (const PostingRecord& record : std::as_const(kept))
            for (const PendingLine& line : record.lines) {
                writer_.write(batch, line);
                ++lines;
                (line.side == entries::Side::Debit ? debit : credit) += line.amount;
            }
        return true;
    });
    // Tells the writer to forget the accounts and headers it created in the unit, since the
    // rollback undid them.
    if (!committed) {
        writer_.unitRolledBack();
        summary_.skipped(QStringLiteral("Dia %1: não gravado (%2)").arg(formatDate(day), batchText(batch.key)));
        return false;
    }
    // Counted before unitCommitted clears the writer's set of new accounts, which would make the
    // count zero.
    summary_.countAccountsCreated(writer_.accountsCreatedInUnit());
    writer_.unitCommitted();
    summary_.countLines(lines);
    // A batch is counted in the summary only the first time this run writes to it; later days add
    // to its totals.
    auto it = std::find_if(sums_.begin(), sums_.end(), [&](const Sums& s) { return s.key == batch.key; });
    if (it == sums_.end()) {
        sums_.append({batch.key, {}, {}});
        it = sums_.end() - 1;
        summary_.countBatch();
    }
    it->debit += debit;
    it->credit += credit;
    return true;
}

void PostingDays::finish()
{
    for (const qint64 account : writer_.missingAccountsWritten())
        summary_.notice(QStringLiteral("Conta %1 nao cadastrada na filial %2: lançamentos gravados nela assim mesmo")
                            .arg(account)
                            .arg(writer_.branch()));
    // Only batches whose debit and credit totals differ are reported.
    for (const Sums& s : std::as_const(sums_))
        if (s.debit != s.credit)
            summary_.unbalanced(QStringLiteral("Lote %1 tipo %2 filial %3: débitos %4, créditos %5")
                                    .arg(s.key.number)
                                    .arg(s.key.type)
                                    .arg(s.key.branch)
                                    .arg(formatNumberBr(s.debit), formatNumberBr(s.credit)));
}

}  // namespace postings
