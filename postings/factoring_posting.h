#pragma once

#include "postings/posting_line.h"
#include "postings/posting_summary.h"

#include <QDate>

#include <functional>
#include <map>

class Ui;

namespace session {
struct SessionContext;
}

namespace postings {

class PostingSources;

// The batch type of the factoring postings.
inline constexpr int factoringBatchType = 5;

// The fields of the standard "Grava Fomento Contabilidade", read.
struct FactoringPostingFields {
    QDate from;                     // "Periodo"
    QDate to;                       // "A"
    qint64 bankChargesAccount = 0;  // "Despesa Bancaria"
    qint64 iofAccount = 0;          // "IOF"
    qint64 cpmfAccount = 0;         // "CPMF"
    qint64 interestAccount = 0;     // "Juros"
    int interestHistory = 0;        // "Historico de Juros"
};

// The standard factoring posting: the purchases of the period's addenda
// (each bought document with its charges, and the payout through up to two
// banks), the first settlements of bought documents with the charges
// earned and the credit to the contracting customer by day and bank, the
// interest settlements, and the net amount debited to each bank by day.
// Everything goes into one batch of type 5 in the session's branch,
// numbered by the period's last day; each line's Ano_Mes is its own date's
// month.
//
// The lines are gathered first and written day by day (PostingDays), each
// day one unit; a day whose lines are in a type-5 batch of the branch
// already is asked about (or refused, or written again). A line on a bank
// without its ledger account is left out and told. Lines on derived
// accounts the chart does not hold are written and told.
class FactoringPosting {
public:
    FactoringPosting(session::SessionContext& session, Ui& ui, const QDate& today = QDate::currentDate());

    // Progress within a phase: done of total.
    void setStepProgress(std::function<void(int, int)> step) { step_ = std::move(step); }

    // False when the dates were refused (told) or a day was left out or not
    // written.
    bool run(const FactoringPostingFields& fields, RepeatedPosting repeated);

    const PostingSummary& summary() const { return summary_; }

private:
    using Days = std::map<QDate, QList<PostingRecord>>;
    void purchases(Days& days);
    void settlements(Days& days);
    void bankCounterparts(Days& days);
    // The ledger account of a bank; 0 (told) when it has none.
    qint64 bankAccount(qint64 bank, const QString& source);
    void step(int done, int total) const;

    session::SessionContext& session_;
    Ui& ui_;
    QDate today_;
    FactoringPostingFields fields_;
    PostingSummary summary_;
    PostingSources* sources_ = nullptr;
    std::function<void(int, int)> step_;
};

}  // namespace postings
