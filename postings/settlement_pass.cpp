// The settlements pass of the receivables posting: each day's settlements
// by their accounting date, a line on the customer's or supplier's account
// and one on the counterpart (the typed account, or the bank's under
// variant 102).

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "postings/posting_day_batch.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_sources.h"
#include "postings/receivable_posting.h"
#include "postings/receivable_variants.h"
#include "postings/settlement_rows.h"
#include "session/session_context.h"

namespace postings {

void ReceivablePosting::settlementsPass(PostingDays& days)
{
    // What the first checks of every settlement decide: whether it is one
    // this posting writes (in the code range, read within the payment
    // window, of a settlement history), telling the ones it cannot read.
    const auto isPostedHere = [&](const SettlementRow& s) {
        // The cheap code range test comes first, so rows outside it never reach the history lookup
        // or the summary.
        if (s.customer < fields_.customerFrom || s.customer > fields_.customerTo)
            return false;
        const auto history = sources_->history(s.history);
        if (!history) {
            summary_.skipped(QStringLiteral("HISTORICO BAIXA NAO CADASTRADO ") + s.number);
            return false;
        }
        // Only histories of Tipo_Histo "1" whose TipoContabil is not "D" count as settlement
        // histories here; the others are dropped silently.
        if (history->kind != QLatin1String("1") || history->accountingKind == QLatin1String("D"))
            return false;
        // A payment made more than the window before the accounting date is told and dropped.
        if (!s.paidWithinWindow()) {
            summary_.skipped(s.sourceText() + QStringLiteral(": pagamento em %1, mais de %2 dias antes da "
                                                             "contabilização, não lida")
                                                  .arg(formatDate(s.paid))
                                                  .arg(SettlementRow::paymentWindowDays));
            return false;
        }
        return true;
    };

    const SettlementSelection selection{session_.branchCode, moduleSideCode(fields_.module), fields_.from, fields_.to,
                                        std::nullopt};
    // Settlements whose document is missing are only reported, and only when this posting would
    // otherwise have written them; none of them becomes a record.
    for (const SettlementRow& s : settlementsWithoutDocument(*session_.company, selection))
        if (isPostedHere(s))
            summary_.skipped(QStringLiteral("Duplicata nao cadastrada:") + s.number);

    SettlementDays settlements(*session_.company, selection);
    namespace v = receivable_variants;
    // Under variant 102 the bank's account replaces the typed counterpart for every settlement.
    const bool bankCounterpart = session_.branchVariant == v::oldAccounts;
    // Settlements use the sides opposite to documents: the customer is credited in receivables and
    // the supplier debited in payables.
    const entries::Side mainSide = receivables() ? entries::Side::Credit : entries::Side::Debit;
    writeDays(days, [&](const QDate& day) {
        QList<PostingRecord> records;
        for (const SettlementRow& s : settlements.take(day)) {
            if (!isPostedHere(s))
                continue;
            // Cash here means due on the entry date; the "Gravar Avista" filter also needs due
            // kind "A", while the variant 150 rule below uses the date test alone.
            const bool cashDocument = s.due == s.entered;
            if (!fields_.cashDocuments && cashDocument && s.dueKind == QLatin1String("A"))
                continue;
            const auto posted = sources_->documentTypePosted(s.type);
            if (!posted) {
                summary_.skipped(s.sourceText() + QStringLiteral(": tipo de documento nao cadastrado: %1").arg(s.type));
                continue;
            }
            if (*posted != QLatin1String("S"))
                continue;
            // Under variant 150 a settlement accounted before the cut-off is left out unless its
            // document is a cash one.
            if (session_.branchVariant == v::from2008 && s.accounted < v::from2008Start && !cashDocument)
                continue;

            qint64 counterpart = fields_.counterpart;
            // A bank code of 0 or a bank that is not found leaves no counterpart line (the latter
            // told in the summary); the main line is still written.
            if (bankCounterpart) {
                counterpart = 0;
                if (s.bank != 0) {
                    const auto account = sources_->bankAccount(s.bank);
                    if (account)
                        counterpart = *account;
                    else
                        summary_.skipped(s.sourceText() + QStringLiteral(": Banco não cadastrado: %1, sem "
                                                                         "contrapartida")
                                                              .arg(s.bank));
                }
            }
            // The history is dereferenced unchecked because isPostedHere has already refused
            // settlements whose history is missing; the lines are dated by the accounting date.
            const Item item{s.sourceText(), s.customer, s.contracting, s.entered,
                            s.number,       s.amount,   s.accounted,   sources_->history(s.history)->text};
            // withMain is always true here: "Gravar somente contra partida" only applies to the
            // documents pass.
            records << recordOf(item, true, counterpart, mainSide);
        }
        return records;
    });
}

}  // namespace postings
