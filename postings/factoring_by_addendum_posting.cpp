/*
 * Builds the factoring batches for branch 3 addendum by addendum. For each day of the period it
 * reads the addenda registered that day in the code range and sums the Sistema "0" documents of
 * each. From these it prepares a debit on the contracting customer's account and credits for the
 * charges and the bank payouts. Any addendum with a missing account is dropped whole. The
 * remaining addenda of a day are written in one unit: for each, its earlier lines in that day's
 * batch are deleted, then its new lines are written. Lines on accounts that are not registered are
 * still written; they are listed afterwards as notices.
 */
#include "postings/factoring_by_addendum_posting.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/batch_units.h"
#include "database/query.h"
#include "postings/factoring_posting.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_sources.h"
#include "session/session_context.h"

namespace postings {

namespace {

// One Aditivo row. Slot 0 holds Banco, Vlr_Credito and Historico; slot 1 holds Banco2,
// Vlr_Credito2 and Historico2.
struct Addendum {
    QString code;
    qint64 contracting = 0;
    qint64 banks[2] = {0, 0};
    Money credits[2];
    QString histories[2];
};

// An addendum's lines, ready to be written in place of its earlier ones.
struct AddendumLines {
    QString code;
    QList<PendingLine> lines;
};

// Selects only addenda whose Data_Cad equals the given day and whose code lies between the two
// bounds, bound as text. The list is ordered by code.
QList<Addendum> addendaOfDay(db::Database& company, int branch, const QDate& day,
                             const FactoringByAddendumFields& fields)
{
    db::Query q(company, QStringLiteral("Select Cod_Aditiv, Contratant, Banco, Vlr_Credito, Historico, Banco2, "
                                        "Vlr_Credito2, Historico2 From Aditivo Where Filial = :CodFil and Data_Cad = "
                                        ":DataIni and Cod_Aditiv Between :AditivoIni and :AditivoFim "
                                        "Order By Cod_Aditiv"));
    q.bind(QStringLiteral("CodFil"), branch);
    q.bind(QStringLiteral("DataIni"), day);
    q.bind(QStringLiteral("AditivoIni"), fields.addendumFrom);
    q.bind(QStringLiteral("AditivoFim"), fields.addendumTo);
    q.open();
    QList<Addendum> list;
    for (; !q.eof(); q.next()) {
        Addendum a;
        a.code = q.asString(QStringLiteral("Cod_Aditiv"));
        a.contracting = q.asInteger(QStringLiteral("Contratant"));
        a.banks[0] = q.asInteger(QStringLiteral("Banco"));
        a.banks[1] = q.asInteger(QStringLiteral("Banco2"));
        a.credits[0] = Money::fromDouble(q.asDouble(QStringLiteral("Vlr_Credito")));
        a.credits[1] = Money::fromDouble(q.asDouble(QStringLiteral("Vlr_Credito2")));
        a.histories[0] = q.asString(QStringLiteral("Historico"));
        a.histories[1] = q.asString(QStringLiteral("Historico2"));
        list << a;
    }
    return list;
}

// Totals of the addendum's documents. cpmf is later credited to the "IOF Complementar" account.
struct Sums {
    Money value, iof, cpmf, bankCharges, adValorem, discount;
};

// Adds up every Sistema "0" document whose Contrato is the addendum. Values are read by position,
// so the order of the select list must match the order of the fields. With no documents, every sum
// stays zero and no charge lines follow.
Sums documentSums(db::Database& company, int branch, const QString& addendum)
{
    db::Query q(company, QStringLiteral("Select Valor, Vlr_Iof, Vlr_Cpmf, Taxa_Cobr, Vlr_AdVal, Vlr_Desag From "
                                        "Duplicat Where Filial = :CodFil and Sistema = :Sis and Contrato = "
                                        ":CodAditivo"));
    q.bind(QStringLiteral("CodFil"), branch);
    q.bind(QStringLiteral("Sis"), QStringLiteral("0"));
    q.bind(QStringLiteral("CodAditivo"), addendum);
    q.open();
    Sums s;
    for (; !q.eof(); q.next()) {
        s.value += Money::fromDouble(q.value(0).toDouble());
        s.iof += Money::fromDouble(q.value(1).toDouble());
        s.cpmf += Money::fromDouble(q.value(2).toDouble());
        s.bankCharges += Money::fromDouble(q.value(3).toDouble());
        s.adValorem += Money::fromDouble(q.value(4).toDouble());
        s.discount += Money::fromDouble(q.value(5).toDouble());
    }
    return s;
}

}  // namespace

// Looks the history up by its code alone, in the company database.
std::optional<QString> standardHistoryText(db::Database& company, int code)
{
    db::Query q(company, QStringLiteral("Select HNome From Histcon Where HCodigo = :Codigo"));
    q.bind(QStringLiteral("Codigo"), code);
    q.open();
    return q.eof() ? std::nullopt : std::optional<QString>(q.asString(QStringLiteral("HNome")));
}

FactoringByAddendumPosting::FactoringByAddendumPosting(session::SessionContext& session, Ui& ui, const QDate& today)
    : session_(session), ui_(ui), today_(today)
{
}

bool FactoringByAddendumPosting::run(const FactoringByAddendumFields& fields)
{
    summary_ = {};
    // Any invalid date, or an end before the start, stops the run before anything is read.
    if (!fields.from.isValid() || !fields.to.isValid() || fields.to < fields.from) {
        ui_.error(QStringLiteral("A data final é anterior à data inicial: nada foi gravado."));
        return false;
    }
    db::Database& company = *session_.company;
    PostingSources sources(company, session_.branchCode);
    // Addenda and documents are read from the session's branch, but lines always go to branch 3.
    PostingLineWriter writer(company, factoringByAddendumBranch, today_);
    writer.setWriteOnMissingAccounts(true);
    db::BatchUnits units(company, ui_);
    // Both ends count, so a period of the 1st through the 3rd gives 3 steps.
    const int totalDays = static_cast<int>(fields.from.daysTo(fields.to)) + 1;
    int dayIndex = 0;
    try {
        for (QDate day = fields.from; day <= fields.to; day = day.addDays(1)) {
            if (step_)
                step_(dayIndex++, totalDays);
            ui_.progress(QStringLiteral("Data ") + formatDate(day));
            const QList<Addendum> addenda = addendaOfDay(company, session_.branchCode, day, fields);
            // A day with no addenda gets no unit. Any earlier lines of that day stay untouched.
            if (addenda.isEmpty())
                continue;
            const qint64 number = day.toString(QStringLiteral("yyyyMMdd")).toLongLong();
            const PostingBatch batch{{factoringByAddendumBranch, number, factoringBatchType}, day, {}};
            QList<AddendumLines> prepared;
            for (const Addendum& a : addenda) {
                const qint64 customerAccount = sources.customerAccount(a.contracting);
                // Without a customer account the addendum is left out before its sums are read.
                // Its earlier lines stay.
                if (customerAccount <= 0) {
                    summary_.skipped(QStringLiteral("Aditivo/Contratante: %1/%2 = Sem conta contábil.")
                                         .arg(a.code)
                                         .arg(a.contracting));
                    continue;
                }
                const Sums sums = documentSums(company, session_.branchCode, a.code);
                AddendumLines out{a.code, {}};
                QString missing;
                // Amounts of zero or less add no line, so a charge that is zero needs no account.
                // For a positive amount with no account, the line is still added, but the reason
                // is kept in missing; only the first reason is kept, and it makes the addendum
                // drop out below.
                const auto add = [&](qint64 account, entries::Side side, Money amount, const QString& history,
                                     const QString& what) {
                    if (!amount.isPositive())
                        return;
                    if (account <= 0 && missing.isEmpty())
                        missing = what;
                    PendingLine line;
                    line.account = account;
                    line.side = side;
                    line.amount = amount;
                    line.date = day;
                    line.history = history;
                    line.cheque = QString::number(number);
                    line.document = a.code;
                    out.lines << line;
                };
                using entries::Side;
                // The customer account was checked above, so this line needs no reason.
                add(customerAccount, Side::Debit, sums.value, fields.grossHistory + a.code, {});
                add(fields.bankCharges.account, Side::Credit, sums.bankCharges, fields.bankCharges.history + a.code,
                    QStringLiteral("falta a conta de Despesa Bancária"));
                add(fields.iof.account, Side::Credit, sums.iof, fields.iof.history + a.code,
                    QStringLiteral("falta a conta de IOF"));
                // The CPMF sum of the documents goes to the account chosen as "IOF Complementar".
                add(fields.iofExtra.account, Side::Credit, sums.cpmf, fields.iofExtra.history + a.code,
                    QStringLiteral("falta a conta de IOF Complementar"));
                add(fields.services.account, Side::Credit, sums.adValorem, fields.services.history + a.code,
                    QStringLiteral("falta a conta de Prestação Serviços"));
                add(fields.discount.account, Side::Credit, sums.discount, fields.discount.history + a.code,
                    QStringLiteral("falta a conta de Deságio"));
                // Each of the two payouts is checked in turn. The first failing test sets the
                // reason: a negative credit, then an unregistered bank, then a bank without a
                // ledger account.
                for (int i = 0; i < 2; ++i) {
                    if (a.credits[i].isZero())
                        continue;
                    const auto bank = sources.bankAccount(a.banks[i]);
                    const qint64 account = bank.value_or(0);
                    if (!a.credits[i].isPositive() && missing.isEmpty())
                        missing = QStringLiteral("crédito %1 zerado ou negativo").arg(i + 1);
                    else if (!bank && missing.isEmpty())
                        missing = QStringLiteral("Banco não cadastrado: %1").arg(a.banks[i]);
                    else if (account <= 0 && missing.isEmpty())
                        missing = QStringLiteral("Banco sem codigo contabil: %1").arg(a.banks[i]);
                    // The reason was already recorded above, so an empty text is passed here. A
                    // negative credit adds no line, because add skips amounts of zero or less.
                    add(account, Side::Credit, a.credits[i], a.histories[i], {});
                }
                // The addendum is left out whole. None of its lines is prepared, so its earlier
                // lines in the batch survive.
                if (!missing.isEmpty()) {
                    summary_.skipped(QStringLiteral("Aditivo %1: %2").arg(a.code, missing));
                    continue;
                }
                prepared << out;
            }
            if (prepared.isEmpty())
                continue;
            int deleted = 0;
            int written = 0;
            Money debit;
            Money credit;
            // Everything inside runs as the day's single unit: all the deletions and writings of
            // the day commit together or not at all.
            const bool committed = units.run([&] {
                // The counts are zeroed at the start of the unit function, so each call of it
                // counts only its own work.
                deleted = written = 0;
                debit = credit = {};
                for (const AddendumLines& a : std::as_const(prepared)) {
                    // The delete is narrowed to this addendum's Documento within the day's batch.
                    // This makes a rerun replace the addendum's lines instead of doubling them,
                    // and leaves other addenda's lines in place.
                    db::Query remove(company, QStringLiteral("DELETE FROM LOTEICTB WHERE FILIAL = :Filial AND "
                                                             "NUM_LOTE = :Lote AND TIPO_LOTE = :Tipo AND DT_MOVIM = "
                                                             ":DTMOV AND DOCUMENTO = :Documento"));
                    remove.bind(QStringLiteral("Filial"), factoringByAddendumBranch);
                    remove.bind(QStringLiteral("Lote"), number);
                    remove.bind(QStringLiteral("Tipo"), factoringBatchType);
                    remove.bind(QStringLiteral("DTMOV"), day);
                    remove.bind(QStringLiteral("Documento"), a.code);
                    deleted += remove.exec();
                    for (const PendingLine& line : a.lines) {
                        writer.write(batch, line);
                        ++written;
                        (line.side == entries::Side::Debit ? debit : credit) += line.amount;
                    }
                }
                return true;
            });
            // A day that does not commit is reported. The writer is told of the rollback, and the
            // loop goes on with the next day.
            if (!committed) {
                writer.unitRolledBack();
                summary_.skipped(QStringLiteral("Dia %1: não gravado").arg(formatDate(day)));
                continue;
            }
            writer.unitCommitted();
            summary_.countDeleted(deleted);
            summary_.countLines(written);
            summary_.countBatch();
            // The batch is still written even when it is unbalanced. For example, a gross 1000
            // debit against 50 of charges and a 900 payout gives credits of 950, and is reported.
            if (debit != credit)
                summary_.unbalanced(QStringLiteral("Lote %1 tipo %2 filial %3: débitos %4, créditos %5")
                                        .arg(number)
                                        .arg(factoringBatchType)
                                        .arg(factoringByAddendumBranch)
                                        .arg(formatNumberBr(debit), formatNumberBr(credit)));
        }
        // The final step shows the whole period as done.
        if (step_)
            step_(totalDays, totalDays);
        // These are accounts not registered in branch 3 that still received lines, because missing
        // accounts were allowed at the start.
        for (const qint64 account : writer.missingAccountsWritten())
            summary_.notice(QStringLiteral("Conta %1 nao cadastrada na filial %2: lançamentos gravados nela assim "
                                           "mesmo")
                                .arg(account)
                                .arg(factoringByAddendumBranch));
        // True only when no day's unit was left undone.
        return units.leftUndone() == 0;
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
    }
    return false;
}

}  // namespace postings
