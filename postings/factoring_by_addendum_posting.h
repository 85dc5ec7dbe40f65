#pragma once

#include "postings/posting_summary.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Ui;

namespace db {
class Database;
}

namespace session {
struct SessionContext;
}

namespace postings {

// The branch variant whose factoring posting goes addendum by addendum.
inline constexpr int factoringByAddendumVariant = 78;
// The branch its batches are written in.
inline constexpr int factoringByAddendumBranch = 3;

// An account chosen for one kind of charge and the history text of its lines.
struct ChargeAccount {
    qint64 account = 0;
    QString history;
};

// The fields of the client-specific "Grava Fomento Contabilidade", read.
struct FactoringByAddendumFields {
    QDate from;                                         // "Periodo"
    QDate to;                                           // "A"
    QString addendumFrom = QStringLiteral("00000000");  // "Aditivo"
    QString addendumTo = QStringLiteral("99999999");    // "A"
    QString grossHistory;                               // "Histórico Lançamento Valor Bruto do Aditivo" (its text)
    ChargeAccount bankCharges;                          // "Despesa Bancária"
    ChargeAccount iof;                                  // "IOF"
    ChargeAccount iofExtra;                             // "IOF Complementar"
    ChargeAccount services;                             // "Prestação Serviços"
    ChargeAccount discount;                             // "Deságio"
};

// The text (HNome) of a standard history (Histcon); nullopt when missing.
std::optional<QString> standardHistoryText(db::Database& company, int code);

// The factoring posting of variant 78: for each day of the period with
// addenda in the code range, one batch of type 5 in branch 3 numbered by the
// day, holding for each addendum the debit of the contracting customer's
// account with its documents' gross value, the credits of each charge to
// its chosen account and the payout to up to two banks; every line carries
// the batch number as Cheque and the addendum as Documento. The lines an
// addendum got before on that day are deleted first, so a second run leaves
// one set. Each day is one unit: its deletions and writings together.
//
// An addendum is left out whole (told in the summary, its earlier lines
// kept) when its contracting customer has no ledger account, a charge it
// has has no account chosen, or a bank of its payout has no ledger account.
class FactoringByAddendumPosting {
public:
    FactoringByAddendumPosting(session::SessionContext& session, Ui& ui, const QDate& today = QDate::currentDate());

    void setStepProgress(std::function<void(int, int)> step) { step_ = std::move(step); }

    // False when the dates were refused (told) or a day was not written.
    bool run(const FactoringByAddendumFields& fields);

    const PostingSummary& summary() const { return summary_; }

private:
    session::SessionContext& session_;
    Ui& ui_;
    QDate today_;
    PostingSummary summary_;
    std::function<void(int, int)> step_;
};

}  // namespace postings
