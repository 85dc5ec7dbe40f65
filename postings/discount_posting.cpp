/*
 * Posts the settlements of one history into the day batches of the destination branch, one day at
 * a time over the period. For each settlement in the customer range whose document type is marked
 * "S", it builds a record with a line on the chosen account on the module's main side. When the
 * settlement's bank has a ledger account, the record also gets an opposite line on that bank.
 * Settlements without a document are only reported. PostingDays writes each day, handles repeated
 * days and keeps the counts; the run succeeds only when no day was left undone or left out.
 */
#include "postings/discount_posting.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "postings/posting_day_batch.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_sources.h"
#include "postings/settlement_rows.h"
#include "session/session_context.h"

namespace postings {

DiscountPosting::DiscountPosting(session::SessionContext& session, Ui& ui, const QDate& today)
    : session_(session), ui_(ui), today_(today)
{
}

bool DiscountPosting::run(const DiscountPostingFields& fields, RepeatedPosting repeated)
{
    // The summary is cleared so that it tells only this run. refused_ starts true, so every return
    // before the account check passes, including an unconfirmed one, reads as nothing written.
    summary_ = {};
    refused_ = true;
    confirmed_ = ui_.confirm(QStringLiteral("Confirma Gravacao"));
    if (!confirmed_)
        return false;
    if (!checkRangeFields(fields, ui_))
        return false;
    db::Database& company = *session_.company;
    PostingLineWriter writer(company, fields.destinationBranch, today_);
    writer.setSideFilter(fields.sides);
    // mid(0, 5) passes at most the first five levels to the accounts the writer creates; the
    // default fields hold exactly five.
    writer.setNewAccountLevels(fields.levels.mid(0, 5));
    PostingSources sources(company, session_.branchCode);
    const bool receivables = fields.module == ModuleSide::Receivables;
    // Receivables put the main line on the credit side and the bank line on the debit side; any
    // other module does the reverse.
    const entries::Side mainSide = receivables ? entries::Side::Credit : entries::Side::Debit;
    const int batchType = receivableBatchType(ReceivableKind::Settlements, fields.module);
    try {
        // An account of 0 skips this check. Any other account must already exist in the
        // destination branch, or the run stops before anything is written.
        if (fields.account > 0 && !writer.accountExists(fields.account)) {
            ui_.error(QStringLiteral("Codigo da conta nao cadastrada: %1 (filial %2)")
                          .arg(fields.account)
                          .arg(fields.destinationBranch));
            return false;
        }
        refused_ = false;
        // The customer bounds are inclusive, and the row must also pass its own paidWithinWindow
        // test.
        const auto inRange = [&](const SettlementRow& s) {
            return s.customer >= fields.customerFrom && s.customer <= fields.customerTo && s.paidWithinWindow();
        };
        const SettlementSelection selection{session_.branchCode, moduleSideCode(fields.module), fields.from, fields.to,
                                            fields.history};
        // These settlements never become lines. Each one is only reported, either because its
        // history is missing or because its document is.
        for (const SettlementRow& s : settlementsWithoutDocument(company, selection)) {
            if (!inRange(s))
                continue;
            if (!sources.history(s.history))
                summary_.skipped(QStringLiteral("HISTORICO BAIXA NAO CADASTRADO ") + s.number);
            else
                summary_.skipped(QStringLiteral("Duplicata nao cadastrada:") + s.number);
        }

        PostingDays days(writer, ui_, repeated, summary_);
        SettlementDays settlements(company, selection);
        // Every day of the inclusive period is handed to writeDay, even a day with no records.
        for (QDate day = fields.from; day <= fields.to; day = day.addDays(1)) {
            ui_.progress(QStringLiteral("Aguarde ... Processando Data ") + formatDate(day));
            QList<PostingRecord> records;
            for (const SettlementRow& s : settlements.take(day)) {
                if (!inRange(s))
                    continue;
                const auto history = sources.history(s.history);
                if (!history) {
                    summary_.skipped(QStringLiteral("HISTORICO BAIXA NAO CADASTRADO ") + s.number);
                    continue;
                }
                const auto posted = sources.documentTypePosted(s.type);
                if (!posted) {
                    summary_.skipped(s.sourceText() +
                                     QStringLiteral(": tipo de documento nao cadastrado: %1").arg(s.type));
                    continue;
                }
                // Document types whose posted flag is anything other than "S" are dropped without
                // a summary line.
                if (*posted != QLatin1String("S"))
                    continue;
                PostingRecord record{s.sourceText(), {}};
                PendingLine main;
                main.account = fields.account;
                main.amount = s.amount;
                main.date = s.accounted;
                main.history = history->text + QLatin1Char(' ') + s.number;
                main.side = mainSide;
                record.lines << main;
                // A bank of 0 means no counter line, so the record carries only the main line.
                if (s.bank != 0) {
                    const auto bank = sources.bankAccount(s.bank);
                    if (!bank)
                        summary_.skipped(s.sourceText() + QStringLiteral(": Banco não cadastrado: %1").arg(s.bank));
                    else if (*bank <= 0)
                        summary_.skipped(s.sourceText() +
                                         QStringLiteral(": Banco sem codigo contabil: %1").arg(s.bank));
                    else {
                        // The copy keeps the amount and the date. Only the account, the history
                        // (with the customer name appended, or nothing when the name is missing)
                        // and the side change.
                        PendingLine line = main;
                        line.account = *bank;
                        line.history = main.history + sources.customerName(s.customer).value_or(QString());
                        line.side = entries::opposite(mainSide);
                        record.lines << line;
                    }
                }
                records << record;
            }
            // The day's yyyyMMdd digits are read as one number. Each day therefore gets its own
            // batch number, and the numbers rise with the days.
            const qint64 number = day.toString(QStringLiteral("yyyyMMdd")).toLongLong();
            days.writeDay({{fields.destinationBranch, number, batchType}, day, postingOrigin}, day, records);
        }
        days.finish();
        // Success needs every day written and no repeated day left out.
        return days.daysLeftUndone() == 0 && summary_.repeatedDaysLeftOut() == 0;
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
    }
    return false;
}

}  // namespace postings
