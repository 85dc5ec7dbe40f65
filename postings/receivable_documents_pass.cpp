// The documents pass of the receivables posting: each day's documents in
// entry order, a line on the customer's or supplier's account and one on
// the counterpart.

#include "common/dates.h"
#include "database/query.h"
#include "postings/posting_day_batch.h"
#include "postings/posting_line_writer.h"
#include "postings/posting_sources.h"
#include "postings/receivable_posting.h"
#include "postings/receivable_variants.h"
#include "session/session_context.h"

namespace postings {

namespace {

// One Duplicat row as the documents pass reads it, with the amount turned from the column's double
// into Money once, when the row is read.
struct Document {
    qint64 customer = 0;
    QString number;
    QDate entered;
    QDate due;
    QString dueKind;
    Money amount;
    int history = 0;
    qint64 contracting = 0;
    qint64 ownCounterpart = 0;
    qint64 type = 0;

    // Due on its entry date and marked "A": a cash document.
    bool cash() const { return due == entered && dueKind == QLatin1String("A"); }
};

// Copies the row the cursor stands on, reading columns by name, so every column named here must
// stay in the Select of documentsPass.
Document documentOf(const db::Query& q)
{
    Document d;
    d.customer = q.asInteger(QStringLiteral("Cod_Clifor"));
    d.number = q.asString(QStringLiteral("Duplicata"));
    d.entered = q.asDate(QStringLiteral("Data_Ent"));
    d.due = q.asDate(QStringLiteral("Data_Ven"));
    d.dueKind = q.asString(QStringLiteral("Tipo_Vcto"));
    d.amount = Money::fromDouble(q.asDouble(QStringLiteral("Valor")));
    d.history = static_cast<int>(q.asInteger(QStringLiteral("Cod_Histo")));
    d.contracting = q.asInteger(QStringLiteral("Contratant"));
    d.ownCounterpart = q.asInteger(QStringLiteral("Cod_Contab"));
    d.type = q.asInteger(QStringLiteral("TDoc_Cod"));
    return d;
}

// How the summary names a skipped document: number, customer or supplier code and entry date, so
// the user can find the row.
QString sourceText(const Document& d)
{
    return QStringLiteral("Duplicata %1 (cliente/fornecedor %2, %3)")
        .arg(d.number)
        .arg(d.customer)
        .arg(formatDate(d.entered));
}

}  // namespace

void ReceivablePosting::documentsPass(PostingDays& days)
{
    // Ordered by entry date first, so each day's rows lie together and the day callback can take
    // them from this one open cursor; customer and number only fix the order within a day.
    db::Query q(*session_.company,
                QStringLiteral("Select Cod_Clifor, Duplicata, Data_Ent, Data_Ven, Tipo_Vcto, Valor, Cod_Histo, "
                               "Contratant, Cod_Contab, TDoc_Cod From Duplicat Where Filial = :CodFil and Sistema = "
                               ":CodSis and Data_Ent >= :DataIni and Data_Ent <= :DataFim "
                               "Order By Data_Ent, Cod_Clifor, Duplicata"));
    q.bind(QStringLiteral("CodFil"), session_.branchCode);
    q.bind(QStringLiteral("CodSis"), moduleSideCode(fields_.module));
    q.bind(QStringLiteral("DataIni"), fields_.from);
    q.bind(QStringLiteral("DataFim"), fields_.to);
    q.open();
    // Documents debit the customer in receivables and credit the supplier in payables; recordOf
    // puts the counterpart on the opposite side.
    const entries::Side mainSide = receivables() ? entries::Side::Debit : entries::Side::Credit;
    writeDays(days, [&](const QDate& day) {
        QList<PostingRecord> records;
        // Depends on writeDays asking for days in ascending order: the cursor moves only while the
        // row's Data_Ent equals the day, so a day without documents returns no records and leaves
        // the cursor on a later day's first row.
        for (; !q.eof() && q.asDate(QStringLiteral("Data_Ent")) == day; q.next()) {
            const Document d = documentOf(q);
            // The customer range is applied here, not in the Select; a row left out is still
            // passed by q.next() in the loop header.
            if (d.customer < fields_.customerFrom || d.customer > fields_.customerTo)
                continue;
            // A type with no entry is told in the summary, while a registered type whose TDoc_DAux
            // is not "S" is dropped without a word.
            const auto posted = sources_->documentTypePosted(d.type);
            if (!posted) {
                summary_.skipped(sourceText(d) + QStringLiteral(": tipo de documento nao cadastrado: %1").arg(d.type));
                continue;
            }
            if (*posted != QLatin1String("S"))
                continue;
            if (!fields_.cashDocuments && d.cash())
                continue;
            // Under variant 150, documents entered before its cut-off date are never posted.
            if (session_.branchVariant == receivable_variants::from2008 &&
                d.entered < receivable_variants::from2008Start)
                continue;

            // A history that is not found does not drop the document: its lines get an empty
            // history text before the number.
            const auto history = sources_->history(d.history);
            const Item item{sourceText(d), d.customer, d.contracting, d.entered,
                            d.number,      d.amount,   d.entered,     history ? history->text : QString()};
            // A typed counterpart wins over the document's own Cod_Contab; when both are 0
            // recordOf writes no counterpart line.
            const qint64 counterpart = fields_.counterpart > 0 ? fields_.counterpart : d.ownCounterpart;
            // With "Gravar somente contra partida" the line on the customer's account is left out
            // and only the counterpart line is written.
            records << recordOf(item, !fields_.counterpartOnly, counterpart, mainSide);
        }
        return records;
    });
}

}  // namespace postings
