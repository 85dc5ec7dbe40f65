#pragma once

#include "common/money.h"
#include "entries/batch_model.h"

#include <QDate>
#include <QList>
#include <QString>

// What the postings from the other modules hand to the posting line writer.
namespace postings {

// The origin tag (Sistema) of the day batches the postings create.
inline const QString postingOrigin = QStringLiteral("C");

// Which sides of the pending lines are written ("Tipo").
enum class SideFilter { All, DebitOnly, CreditOnly };

// One line to write: account 0 means no line.
struct PendingLine {
    qint64 account = 0;
    Money amount;
    QDate date;        // Dt_Movim
    QString history;   // Historico (cut to its 60 characters when stored)
    QString document;  // Documento; empty: not written
    QString cheque;    // Cheque; empty: not written
    entries::Side side = entries::Side::Debit;
    // When the account is missing in the destination branch: the name it is
    // created with (a customer's or supplier's own account); empty: the
    // account is not created and the record cannot be written.
    QString nameWhenMissing;
    // The customer or supplier the account belongs to, for the summary when
    // it would be created but has no name; 0 for other accounts.
    qint64 customer = 0;
};

// The lines of one source record (a document, a settlement, an addendum),
// written together or not at all. `source` names it in the summary
// ("duplicata 123").
struct PostingRecord {
    QString source;
    QList<PendingLine> lines;
};

// The batch lines go into: its key and what a header created for it holds.
struct PostingBatch {
    entries::BatchKey key;
    QDate headerDate;  // Dt_Movim of a new header; null: none
    QString origin;    // Sistema of a new header; empty: none
};

// What a run does when a day's lines were written before (the same lines
// are in the batches of that day already): writing them again would double
// them in the books.
enum class RepeatedPosting {
    Ask,     // asked once per run (default No); the answer holds for the run
    Refuse,  // the day is left out, with a line in the summary
    Append,  // written again
};

}  // namespace postings
