/*
 * Gathers the factoring posting of a period into records grouped by date, using three passes over
 * the session's branch. The first pass covers the documents bought by each addendum. The second
 * covers the first settlements and the interest settlements of those documents. The third covers
 * the bank counterparts of the first settlements. A contracting customer K posts to K and to K
 * plus fixed offsets. After all three passes fill the shared day map, PostingDays writes every day
 * under one batch number taken from the period's last day. Bank lookups go through sources_, which
 * is set only while run lasts.
 */
#include "postings/factoring_posting.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "postings/posting_day_batch.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_sources.h"
#include "session/session_context.h"

namespace postings {

namespace {

// The accounts of a contracting customer K: K itself and these offsets.
constexpr qint64 toEarnOffset = 10000;       // discount and ad valorem to be earned
// For K = 1234: 11234 holds the amount to be earned, 21234 the bank charges, 31234 the IOF, 41234
// the CPMF and 61234 the amount earned.
constexpr qint64 bankChargesOffset = 20000;  // bank charges withheld
constexpr qint64 iofOffset = 30000;          // IOF withheld
constexpr qint64 cpmfOffset = 40000;         // CPMF withheld
constexpr qint64 earnedOffset = 60000;       // discount and ad valorem earned

// Builds a line with only account, side, amount, date and history set.
PendingLine lineOf(qint64 account, entries::Side side, Money amount, const QDate& date, const QString& history)
{
    PendingLine line;
    line.account = account;
    line.side = side;
    line.amount = amount;
    line.date = date;
    line.history = history;
    return line;
}

Money money(const db::Query& q, const QString& field)
{
    return Money::fromDouble(q.asDouble(field));
}

// What a settlement row of a bought document brings.
struct BoughtSettlement {
    QDate accounted;
    int sequence = 0;
    Money settled;
    qint64 bank = 0;
    QString number;
    qint64 contracting = 0;
    QString contract;
    Money value;
    Money discount;
    Money adValorem;
    Money bankCharges;
    Money iof;
    Money cpmf;
    qint64 documentBank = 0;
};

// %1 is filled with the extra row condition and %2 with the order. A settlement is joined to its
// document by branch, system, customer, number and entry date.
const QString boughtSettlementsSelect = QStringLiteral(
    "Select B.Data_Con, B.Num_Seq, B.Valor as Valor_Baixa, B.Cod_Banco as Banco_Baixa, B.Duplicata, D.Contratant, "
    "D.Contrato, D.Valor, D.Vlr_Desag, D.Vlr_AdVal, D.Taxa_Cobr, D.Vlr_Iof, D.Vlr_Cpmf, D.Cod_Banco as Banco_Dupl "
    "From Baixadpl B, Duplicat D Where B.Filial = :CodFil and B.Sistema = :Sis and B.Data_Con >= :DataIni "
    "and B.Data_Con <= :DataFim and %1 and D.Filial = B.Filial and D.Sistema = B.Sistema "
    "and D.Cod_Clifor = B.Cod_Clifor and D.Duplicata = B.Duplicata and D.Data_Ent = B.Data_Ent Order By %2");

BoughtSettlement boughtSettlementOf(const db::Query& q)
{
    BoughtSettlement s;
    s.accounted = q.asDate(QStringLiteral("Data_Con"));
    s.sequence = static_cast<int>(q.asInteger(QStringLiteral("Num_Seq")));
    s.settled = money(q, QStringLiteral("Valor_Baixa"));
    s.bank = q.asInteger(QStringLiteral("Banco_Baixa"));
    s.number = q.asString(QStringLiteral("Duplicata"));
    s.contracting = q.asInteger(QStringLiteral("Contratant"));
    s.contract = q.asString(QStringLiteral("Contrato")).trimmed();
    s.value = money(q, QStringLiteral("Valor"));
    s.discount = money(q, QStringLiteral("Vlr_Desag"));
    s.adValorem = money(q, QStringLiteral("Vlr_AdVal"));
    s.bankCharges = money(q, QStringLiteral("Taxa_Cobr"));
    s.iof = money(q, QStringLiteral("Vlr_Iof"));
    s.cpmf = money(q, QStringLiteral("Vlr_Cpmf"));
    s.documentBank = q.asInteger(QStringLiteral("Banco_Dupl"));
    return s;
}

// Zero amounts add no line. Negative amounts are not filtered here.
void addIfNotZero(PostingRecord& record, const PendingLine& line)
{
    if (!line.amount.isZero())
        record.lines << line;
}

}  // namespace

FactoringPosting::FactoringPosting(session::SessionContext& session, Ui& ui, const QDate& today)
    : session_(session), ui_(ui), today_(today)
{
}

void FactoringPosting::step(int done, int total) const
{
    if (step_)
        step_(done, total);
}

// Returns 0 when the bank is missing or has no ledger account, and records the reason with the
// given source. Callers treat anything at or below 0 as "no line".
qint64 FactoringPosting::bankAccount(qint64 bank, const QString& source)
{
    const auto account = sources_->bankAccount(bank);
    if (!account) {
        summary_.skipped(source + QStringLiteral(": Banco não cadastrado: %1").arg(bank));
        return 0;
    }
    if (*account <= 0) {
        summary_.skipped(source + QStringLiteral(": Banco sem codigo contabil: %1").arg(bank));
        return 0;
    }
    return *account;
}

// For each addendum of the period, adds one record per document with a contracting customer. The
// record debits K with the gross value and credits the withheld amounts to K's offset accounts.
// Each nonzero payout is then credited to its bank's account.
void FactoringPosting::purchases(Days& days)
{
    ui_.progress(QStringLiteral("Gravando duplicatas"));
    db::Query addenda(*session_.company,
                      QStringLiteral("Select Cod_Aditiv, Data_Cad, Banco, Vlr_Credito, Historico, Banco2, "
                                     "Vlr_Credito2, Historico2 From Aditivo Where Filial = :CodFil and (Data_Cad >= "
                                     ":DataIni and Data_Cad <= :DataFim) Order By Data_Cad, Cod_Aditiv"));
    addenda.bind(QStringLiteral("CodFil"), session_.branchCode);
    addenda.bind(QStringLiteral("DataIni"), fields_.from);
    addenda.bind(QStringLiteral("DataFim"), fields_.to);
    addenda.open();
    struct Addendum {
        QString code;
        QDate date;
        qint64 banks[2];
        Money credits[2];
        QString histories[2];
    };
    QList<Addendum> list;
    for (; !addenda.eof(); addenda.next())
        list.append({addenda.asString(QStringLiteral("Cod_Aditiv")),
                     addenda.asDate(QStringLiteral("Data_Cad")),
                     {addenda.asInteger(QStringLiteral("Banco")), addenda.asInteger(QStringLiteral("Banco2"))},
                     {money(addenda, QStringLiteral("Vlr_Credito")), money(addenda, QStringLiteral("Vlr_Credito2"))},
                     {addenda.asString(QStringLiteral("Historico")), addenda.asString(QStringLiteral("Historico2"))}});

    int done = 0;
    for (const Addendum& a : std::as_const(list)) {
        step(done++, static_cast<int>(list.size()));
        // Taking the reference creates the date's entry even when no record is added. The day is
        // then still handed to the writer.
        QList<PostingRecord>& day = days[a.date];
        db::Query documents(*session_.company,
                            QStringLiteral("Select Duplicata, Contratant, Valor, Vlr_Desag, Vlr_AdVal, Taxa_Cobr, "
                                           "Vlr_Iof, Vlr_Cpmf From Duplicat Where Filial = :CodFil and Sistema = :Sis "
                                           "and Contrato = :CodAditivo Order By Cod_Clifor, Duplicata, Data_Ent"));
        documents.bind(QStringLiteral("CodFil"), session_.branchCode);
        documents.bind(QStringLiteral("Sis"), QStringLiteral("0"));
        documents.bind(QStringLiteral("CodAditivo"), a.code);
        documents.open();
        for (; !documents.eof(); documents.next()) {
            const QString number = documents.asString(QStringLiteral("Duplicata"));
            const qint64 k = documents.asInteger(QStringLiteral("Contratant"));
            const QString source = QStringLiteral("Duplicata %1 do aditivo %2").arg(number, a.code);
            // A document without a contracting customer is reported. None of its lines is built.
            if (k <= 0) {
                summary_.skipped(source + QStringLiteral(": sem contratante"));
                continue;
            }
            using entries::Side;
            PostingRecord record{source, {}};
            addIfNotZero(record, lineOf(k, Side::Debit, money(documents, QStringLiteral("Valor")), a.date,
                                        QStringLiteral("VALOR DA DUPLICATA ") + number));
            // Discount and ad valorem are summed into a single "to be earned" credit.
            addIfNotZero(record, lineOf(k + toEarnOffset, Side::Credit,
                                        money(documents, QStringLiteral("Vlr_Desag")) +
                                            money(documents, QStringLiteral("Vlr_AdVal")),
                                        a.date, QStringLiteral("VALOR DO DESAGIO/ADVALOREN DPL NR.") + number));
            addIfNotZero(record,
                         lineOf(k + bankChargesOffset, Side::Credit, money(documents, QStringLiteral("Taxa_Cobr")),
                                a.date, QStringLiteral("VLR DESP. BANC. DPL NR.") + number));
            addIfNotZero(record, lineOf(k + iofOffset, Side::Credit, money(documents, QStringLiteral("Vlr_Iof")),
                                        a.date, QStringLiteral("VLR.IOF DPL NR") + number));
            addIfNotZero(record, lineOf(k + cpmfOffset, Side::Credit, money(documents, QStringLiteral("Vlr_Cpmf")),
                                        a.date, QStringLiteral("VLR CPMF DPL NR.") + number));
            day << record;
        }
        // Payouts of zero are skipped. A payout whose bank has no ledger account is reported by
        // bankAccount, and no line is added for it.
        for (int i = 0; i < 2; ++i) {
            if (a.credits[i].isZero())
                continue;
            const QString source = QStringLiteral("Aditivo %1, crédito %2").arg(a.code).arg(i + 1);
            const qint64 account = bankAccount(a.banks[i], source);
            if (account > 0)
                day << PostingRecord{source,
                                     {lineOf(account, entries::Side::Credit, a.credits[i], a.date, a.histories[i])}};
        }
    }
    step(done, static_cast<int>(list.size()));
}

// Reads the first settlement (Num_Seq 1) of each bought document, plus every settlement with the
// interest history. The order is date, contracting customer, bank, and then document, so rows of
// one group arrive together.
void FactoringPosting::settlements(Days& days)
{
    ui_.progress(QStringLiteral("Gravando baixas"));
    db::Query q(*session_.company,
                boughtSettlementsSelect.arg(QStringLiteral("(B.Num_Seq = 1 or B.Cod_Histo = :HistJuros)"),
                                            QStringLiteral("B.Data_Con, D.Contratant, B.Cod_Banco, B.Cod_Clifor, "
                                                           "B.Duplicata, B.Num_Seq")));
    q.bind(QStringLiteral("CodFil"), session_.branchCode);
    q.bind(QStringLiteral("Sis"), QStringLiteral("0"));
    q.bind(QStringLiteral("DataIni"), fields_.from);
    q.bind(QStringLiteral("DataFim"), fields_.to);
    q.bind(QStringLiteral("HistJuros"), fields_.interestHistory);
    q.open();

    // The group of first settlements being summed: same accounting date,
    // contracting customer and bank.
    struct Group {
        QDate accounted;
        qint64 contracting = 0;
        qint64 bank = 0;
        QString firstNumber;
        Money total;
        bool open = false;
        bool same(const BoughtSettlement& s) const
        {
            return open && accounted == s.accounted && contracting == s.contracting && bank == s.bank;
        }
    } group;
    // A group that is closed or sums to zero yields no record. The group is reset either way.
    const auto close = [&] {
        if (group.open && !group.total.isZero())
            days[group.accounted] << PostingRecord{
                QStringLiteral("Baixas do contratante %1 em %2")
                    .arg(group.contracting)
                    .arg(formatDate(group.accounted)),
                {lineOf(group.contracting, entries::Side::Credit, group.total, group.accounted,
                        QStringLiteral("Baixa duplicata nr. ") + group.firstNumber)}};
        group = {};
    };
    using entries::Side;
    for (; !q.eof(); q.next()) {
        const BoughtSettlement s = boughtSettlementOf(q);
        // A document with an empty Contrato was not bought, so its settlement is ignored without a
        // report.
        if (s.contract.isEmpty())
            continue;
        const QString source = QStringLiteral("Baixa da duplicata %1 em %2").arg(s.number, formatDate(s.accounted));
        if (s.contracting <= 0) {
            summary_.skipped(source + QStringLiteral(": sem contratante"));
            continue;
        }
        const qint64 k = s.contracting;
        PostingRecord record{source, {}};
        // A first settlement moves the discount and ad valorem from K's "to be earned" account to
        // its "earned" account. Each withheld charge is credited to its chosen account and debited
        // to K's matching offset.
        if (s.sequence == 1) {
            if (!group.same(s)) {
                close();
                // The group's history names only its first document. Example: values of 100 and
                // 250 settled on one date through one bank for the same K give a single credit of
                // 350 on K.
                group = {s.accounted, k, s.bank, s.number, {}, true};
            }
            const Money earned = s.discount + s.adValorem;
            const QString earnedText = QStringLiteral("VLR DO DESAGIO/ADVALOREN DPL NR.") + s.number;
            addIfNotZero(record, lineOf(k + earnedOffset, Side::Credit, earned, s.accounted, earnedText));
            addIfNotZero(record, lineOf(k + toEarnOffset, Side::Debit, earned, s.accounted, earnedText));
            addIfNotZero(record, lineOf(fields_.bankChargesAccount, Side::Credit, s.bankCharges, s.accounted,
                                        QStringLiteral("VLR DA DESPE. BANC. NR.") + s.number));
            addIfNotZero(record, lineOf(k + bankChargesOffset, Side::Debit, s.bankCharges, s.accounted,
                                        QStringLiteral("VLR DESP. BANCARIA DPL NR.") + s.number));
            const QString iofText = QStringLiteral("VLR IOF DPL NR.") + s.number;
            addIfNotZero(record, lineOf(fields_.iofAccount, Side::Credit, s.iof, s.accounted, iofText));
            addIfNotZero(record, lineOf(k + iofOffset, Side::Debit, s.iof, s.accounted, iofText));
            const QString cpmfText = QStringLiteral("VLR CPMF DPL NR.") + s.number;
            addIfNotZero(record, lineOf(fields_.cpmfAccount, Side::Credit, s.cpmf, s.accounted, cpmfText));
            addIfNotZero(record, lineOf(k + cpmfOffset, Side::Debit, s.cpmf, s.accounted, cpmfText));
            // The group sums the document's value, not the settled amount.
            group.total += s.value;
        } else {
            const QString text = QStringLiteral("VLR JUROS DPL NR.") + s.number;
            const qint64 bank = bankAccount(s.documentBank, source);
            if (bank > 0) {
                addIfNotZero(record, lineOf(bank, Side::Debit, s.settled, s.accounted, text));
                addIfNotZero(record, lineOf(fields_.interestAccount, Side::Credit, s.settled, s.accounted, text));
            }
        }
        if (!record.lines.isEmpty())
            days[s.accounted] << record;
    }
    // Closes the last open group, which no change of key has closed.
    close();
}

// Sums the value of first settlements of bought documents by date and settlement bank, then debits
// each sum to the bank's ledger account. Example: values of 100 on K1 and 250 on K2, on one date
// and bank, give one debit of 350, matching the two credits from settlements.
void FactoringPosting::bankCounterparts(Days& days)
{
    ui_.progress(QStringLiteral("Gravando baixas contra partida"));
    db::Query q(*session_.company,
                boughtSettlementsSelect.arg(QStringLiteral("B.Num_Seq = 1"),
                                            QStringLiteral("B.Data_Con, B.Cod_Banco, B.Cod_Clifor, B.Duplicata")));
    q.bind(QStringLiteral("CodFil"), session_.branchCode);
    q.bind(QStringLiteral("Sis"), QStringLiteral("0"));
    q.bind(QStringLiteral("DataIni"), fields_.from);
    q.bind(QStringLiteral("DataFim"), fields_.to);
    q.open();
    QDate accounted;
    qint64 bank = 0;
    Money total;
    bool open = false;
    const auto close = [&] {
        if (open && !total.isZero()) {
            const QString source =
                QStringLiteral("Valor liquido do banco %1 em %2").arg(bank).arg(formatDate(accounted));
            const qint64 account = bankAccount(bank, source);
            if (account > 0)
                days[accounted] << PostingRecord{
                    source, {lineOf(account, entries::Side::Debit, total, accounted, QStringLiteral("VALOR LIQUIDO"))}};
        }
        total = {};
        open = false;
    };
    for (; !q.eof(); q.next()) {
        const BoughtSettlement s = boughtSettlementOf(q);
        if (s.contract.isEmpty())
            continue;
        // Rows arrive ordered by date and bank, so a change in either ends the running total.
        if (!open || s.accounted != accounted || s.bank != bank) {
            close();
            accounted = s.accounted;
            bank = s.bank;
            open = true;
        }
        total += s.value;
    }
    close();
}

bool FactoringPosting::run(const FactoringPostingFields& fields, RepeatedPosting repeated)
{
    summary_ = {};
    // The passes read the fields from fields_, so they must be stored before any pass runs.
    fields_ = fields;
    if (!fields.from.isValid() || !fields.to.isValid() || fields.to < fields.from) {
        ui_.error(QStringLiteral("A data final é anterior à data inicial: nada foi gravado."));
        return false;
    }
    PostingSources sources(*session_.company, session_.branchCode);
    // sources_ points at a local object, so it is cleared before returning and the passes are
    // valid only inside run.
    sources_ = &sources;
    bool done = false;
    try {
        Days days;
        // All three passes fill the map before any write. Each day's records therefore reach
        // PostingDays together.
        purchases(days);
        settlements(days);
        bankCounterparts(days);

        PostingLineWriter writer(*session_.company, session_.branchCode, today_);
        // The K-offset accounts may not exist in the branch. Lines are written on them anyway.
        writer.setWriteOnMissingAccounts(true);
        PostingDays writing(writer, ui_, repeated, summary_);
        writing.setCompareEveryBatchOfType(true);
        // Every day shares one batch number, taken from the period's last day. The date and origin
        // are left empty in this template.
        const PostingBatch batch{
            {session_.branchCode, fields.to.toString(QStringLiteral("yyyyMMdd")).toLongLong(), factoringBatchType},
            {},
            {}};
        for (const auto& [day, records] : days) {
            ui_.progress(QStringLiteral("Data ") + formatDate(day));
            writing.writeDay(batch, day, records);
        }
        writing.finish();
        // True only when no day was left undone and no repeated day was left out.
        done = writing.daysLeftUndone() == 0 && summary_.repeatedDaysLeftOut() == 0;
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
    }
    sources_ = nullptr;
    return done;
}

}  // namespace postings
