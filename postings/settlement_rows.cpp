/*
 * Builds and runs the two settlement queries the postings read: one lists the settlements
 * (Baixadpl) that no document (Duplicat) matches, and the other joins each settlement to its
 * document and hands the rows out one accounting day at a time. Both queries share the column
 * list, the selection filter with its parameter binding, and the row reader. Their first eight
 * columns therefore sit at the same positions. SettlementDays opens its query once and moves
 * forward through it as take is called with later days.
 */
#include "postings/settlement_rows.h"

#include "common/dates.h"
#include "database/indexed_term.h"
#include "database/query.h"

namespace postings {

namespace {

// rowOf reads these columns by position, from 0 (customer) to 7 (bank), so reordering or inserting
// a column here means changing rowOf too.
const QString settlementColumns =
    QStringLiteral("B.Cod_Clifor, B.Duplicata, B.Data_Ent, B.Data_Pag, B.Data_Con, B.Valor, B.Cod_Histo, B.Cod_Banco");
// The document's key equal to the settlement's: the plain equalities keep a
// blank field from matching, the indexed terms let the engine find the
// document through its key instead of reading every document for each
// settlement.
const QString documentOfSettlement =
    QStringLiteral("D.Filial = B.Filial and D.Sistema = B.Sistema and D.Cod_Clifor = B.Cod_Clifor and "
                   "D.Duplicata = B.Duplicata and D.Data_Ent = B.Data_Ent and "
                   "{Duplicat D.Filial} = {Baixadpl B.Filial} and {Duplicat D.Sistema} = {Baixadpl B.Sistema} and "
                   "{Duplicat D.Cod_Clifor} = {Baixadpl B.Cod_Clifor} and "
                   "{Duplicat D.Duplicata} = {Baixadpl B.Duplicata} and {Duplicat D.Data_Ent} = {Baixadpl B.Data_Ent}");

// The history term is added only when the selection has one, and bindSelection binds :CodHis under
// the same test, so the two must change together or the query carries a parameter left unbound.
QString selectionTerms(const SettlementSelection& selection)
{
    QString terms = QStringLiteral(
        "B.Filial = :CodFil and B.Sistema = :CodSis and B.Data_Con >= :DataIni and B.Data_Con <= :DataFim");
    if (selection.history)
        terms += QStringLiteral(" and B.Cod_Histo = :CodHis");
    return terms;
}

void bindSelection(db::Query& q, const SettlementSelection& selection)
{
    q.bind(QStringLiteral("CodFil"), selection.branch);
    q.bind(QStringLiteral("CodSis"), selection.side);
    q.bind(QStringLiteral("DataIni"), selection.from);
    q.bind(QStringLiteral("DataFim"), selection.to);
    if (selection.history)
        q.bind(QStringLiteral("CodHis"), *selection.history);
}

// Columns 8 to 11 exist only in the joined query of SettlementDays, so withDocument must be false
// for the query without a document.
SettlementRow rowOf(const db::Query& q, bool withDocument)
{
    SettlementRow s;
    s.customer = q.value(0).toLongLong();
    s.number = q.value(1).toString();
    s.entered = q.value(2).toDate();
    s.paid = q.value(3).toDate();
    s.accounted = q.value(4).toDate();
    s.amount = Money::fromDouble(q.value(5).toDouble());
    s.history = q.value(6).toInt();
    s.bank = q.value(7).toLongLong();
    if (withDocument) {
        s.due = q.value(8).toDate();
        s.dueKind = q.value(9).toString();
        s.contracting = q.value(10).toLongLong();
        s.type = q.value(11).toLongLong();
    }
    return s;
}

}  // namespace

QString SettlementRow::sourceText() const
{
    return QStringLiteral("Baixa da duplicata %1 (cliente/fornecedor %2, %3)")
        .arg(number)
        .arg(customer)
        .arg(formatDate(accounted));
}

QList<SettlementRow> settlementsWithoutDocument(db::Database& company, const SettlementSelection& selection)
{
    // The "not exists" keeps a settlement only when no document matches its full key, so a
    // document that differs in any key field leaves the settlement listed.
    db::Query q(company, db::withIndexedTerms(
                             company, QStringLiteral("Select %1 From Baixadpl B Where %2 and not exists "
                                                     "(Select 1 From Duplicat D Where %3) Order By B.Data_Con, "
                                                     "B.Data_Pag, B.Cod_Clifor, B.Duplicata")
                                          .arg(settlementColumns, selectionTerms(selection), documentOfSettlement)));
    bindSelection(q, selection);
    q.open();
    QList<SettlementRow> rows;
    for (; !q.eof(); q.next())
        rows << rowOf(q, false);
    return rows;
}

// Ordering first by Data_Con is what lets take walk the result one day at a time, and Data_Pag
// then orders the rows within a day.
SettlementDays::SettlementDays(db::Database& company, const SettlementSelection& selection)
    : query_(std::make_unique<db::Query>(
          company,
          db::withIndexedTerms(company, QStringLiteral("Select %1, D.Data_Ven, D.Tipo_Vcto, D.Contratant, "
                                                       "D.TDoc_Cod From Baixadpl B, Duplicat D Where %2 and "
                                                       "%3 Order By B.Data_Con, B.Data_Pag, B.Cod_Clifor, "
                                                       "B.Duplicata, B.Data_Ent, B.Num_Seq")
                                            .arg(settlementColumns, selectionTerms(selection), documentOfSettlement))))
{
    bindSelection(*query_, selection);
    query_->open();
}

SettlementDays::~SettlementDays() = default;

QList<SettlementRow> SettlementDays::take(const QDate& day)
{
    QList<SettlementRow> rows;
    // Rows dated before `day` are skipped, not returned, and the loop stops on the first later
    // row, leaving it current for the next call. For example, with rows dated 3, 5, 5 and 7,
    // take(5) drops the 3, returns both 5s and stops at the 7; a later take(4) then returns
    // nothing.
    for (; !query_->eof() && query_->value(4).toDate() <= day; query_->next())
        if (query_->value(4).toDate() == day)
            rows << rowOf(*query_, true);
    return rows;
}

}  // namespace postings
