#pragma once

#include "postings/posting_line.h"
#include "postings/posting_summary.h"
#include "postings/receivable_posting.h"

#include <QDate>
#include <QStringList>

class Ui;

namespace session {
struct SessionContext;
}

namespace postings {

// The fields of "Gravacao dos descontos e juros contabilidade", read.
struct DiscountPostingFields : ReceivableRangeFields {
    DiscountPostingFields() { levels = {"00", "000", "000", "000", "0000"}; }

    qint64 account = 0;  // "Codigo Conta": the discount or interest account; 0 writes no line on it
    int history = 0;     // "Historico": the settlement history posted
};

// The posting of the settlements of one history (discounts or interest)
// into the settlement day batches (types 7 and 8) of the destination
// branch of the session's company: a line on the typed account and one on
// the account of the settlement's bank. Written and told as the
// receivables posting writes and tells its days; no Documento is written.
class DiscountPosting {
public:
    DiscountPosting(session::SessionContext& session, Ui& ui, const QDate& today = QDate::currentDate());

    // Asks "Confirma Gravacao"; false when not confirmed (confirmed()
    // tells), the fields were refused (told) or a day was left out or not
    // written.
    bool run(const DiscountPostingFields& fields, RepeatedPosting repeated);

    bool confirmed() const { return confirmed_; }
    // True when the fields were refused: nothing was written.
    bool refused() const { return refused_; }
    const PostingSummary& summary() const { return summary_; }

private:
    session::SessionContext& session_;
    Ui& ui_;
    QDate today_;
    PostingSummary summary_;
    bool confirmed_ = false;
    bool refused_ = false;
};

}  // namespace postings
