#pragma once

#include "postings/posting_line.h"
#include "postings/posting_summary.h"

#include <QDate>
#include <QStringList>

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

class PostingDays;
class PostingLineWriter;
class PostingSources;

// The side of the receivables module ("Sistema"): "0" receivables, "1" payables.
enum class ModuleSide { Receivables, Payables };
QString moduleSideCode(ModuleSide side);

// What is posted: documents (kind "D") or settlements (kind "B").
enum class ReceivableKind { Documents, Settlements };

// The batch types of the day batches, by kind and side: 4 and 6 for
// documents, 7 and 8 for settlements.
int receivableBatchType(ReceivableKind kind, ModuleSide side);

// What the postings over the receivables module share in their fields:
// the branch they write into and the records they read.
struct ReceivableRangeFields {
    int destinationBranch = 0;  // "Gravar na Filial"
    QDate from;                 // "Data Inicial"
    QDate to;                   // "Data Final"
    qint64 customerFrom = 0;    // "Clie/For Inicial"
    qint64 customerTo = 999999;
    QStringList levels;  // "Classificacao": the levels of the accounts the run creates
    ModuleSide module = ModuleSide::Receivables;
    SideFilter sides = SideFilter::All;  // "Tipo"
};

// The branch between 1 and 999 and a date range that does not end before
// it starts; otherwise told (error) and false.
bool checkRangeFields(const ReceivableRangeFields& fields, Ui& ui);

// The fields of "Gravacao das duplicatas na contabilidade", read.
struct ReceivablePostingFields : ReceivableRangeFields {
    ReceivablePostingFields() { levels = {"00", "000", "000", "000", "0000", "000000", "000000"}; }

    qint64 counterpart = 0;  // "Codigo Conta"; 0: the document's own (documents) or none
    ReceivableKind kind = ReceivableKind::Documents;
    bool cashDocuments = false;    // "Gravar Avista"
    bool createAccounts = false;   // "Gravar Todas as Contas"
    bool updateAccounts = false;   // "Alterar contas existentes"
    bool counterpartOnly = false;  // "Gravar somente contra partida"
};

// The posting of the receivables module's documents or settlements of a
// date range into day batches of the destination branch: for each document
// or settlement a line on the customer's or supplier's own account (created
// when missing) and one on the counterpart, one batch per day and kind.
//
// Each day is one unit (PostingDays). A counterpart typed in the window
// must exist in the destination branch; any other account missing there
// that is not a customer's own account leaves its record out. Records left
// out (unknown document type, history or document not registered, bank not
// registered, amount of zero or below, customer without a name) are told in
// the summary at the end, with the days already posted that were not
// written again.
class ReceivablePosting {
public:
    // destination: the company written into (the session's own or the one
    // chosen in "Destino"); the sources are read from the session's company.
    ReceivablePosting(session::SessionContext& session, db::Database& destination, Ui& ui,
                      const QDate& today = QDate::currentDate());
    ~ReceivablePosting();

    // Asks "Confirma Gravacao"; false when not confirmed (confirmed() tells),
    // the fields were refused (told, nothing written) or a day was left out
    // or not written. The summary is filled in any case, shown by the caller.
    bool run(const ReceivablePostingFields& fields, RepeatedPosting repeated);

    bool confirmed() const { return confirmed_; }
    // True when the fields were refused: nothing was written.
    bool refused() const { return refused_; }
    const PostingSummary& summary() const { return summary_; }

private:
    // A document or a settlement, as both passes post it.
    struct Item {
        QString source;  // how the summary names it
        qint64 customer = 0;
        qint64 contracting = 0;
        QDate entered;   // Data_Ent
        QString number;  // Duplicata
        Money amount;
        QDate date;           // Dt_Movim of its lines
        QString historyText;  // the text of its history
    };

    bool checkFields();
    void documentsPass(PostingDays& days);
    void settlementsPass(PostingDays& days);
    // Writes the days of the range in order, one unit each, showing
    // "Data dd/mm/yyyy" first; recordsOf gives the records of a day.
    void writeDays(PostingDays& days, const std::function<QList<PostingRecord>(const QDate&)>& recordsOf);
    // The record of an item: its line on the customer's or supplier's
    // account (mainLine; none when `withMain` is false) and its line on
    // `counterpart` (when above 0) to the other side, with the customer's
    // name after the history.
    PostingRecord recordOf(const Item& item, bool withMain, qint64 counterpart, entries::Side mainSide);
    PostingBatch dayBatch(const QDate& day) const;
    bool receivables() const { return fields_.module == ModuleSide::Receivables; }
    // `line` on the item's main account: the customer's or supplier's own
    // (or, for receivables, the contracting party's), created when missing;
    // under the old-accounts rule of variant 102, the fixed account of the
    // side.
    PendingLine onMainAccount(PendingLine line, const Item& item);

    session::SessionContext& session_;
    db::Database& destination_;
    Ui& ui_;
    QDate today_;
    ReceivablePostingFields fields_;
    PostingSummary summary_;
    bool confirmed_ = false;
    bool refused_ = false;
    PostingLineWriter* writer_ = nullptr;
    PostingSources* sources_ = nullptr;
};

}  // namespace postings
