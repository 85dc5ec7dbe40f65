/*
 * Reads the invoicing records the postings use and builds the document and batch values their
 * lines carry. readInvoices turns Notas rows into Invoice values. NatureBook and PartyNames look
 * up natures and names on demand, each keeping every answer, misses included, so each key is read
 * once per run. InstalmentBook reads all receivables and payables with one query up front.
 * InvoicePostingRun uses the document helpers both to write lines and to match earlier lines for
 * deletion.
 */
#include "postings/invoice_records.h"

#include "common/dates.h"
#include "common/text_format.h"
#include "database/query.h"
#include "database/table.h"

#include <algorithm>

namespace postings {

QList<Invoice> readInvoices(db::Query& query)
{
    QList<Invoice> invoices;
    // Reads from the query's current row to the end, leaving the query at eof. SERIE and Sistema
    // are trimmed so comparisons ignore padding.
    for (; !query.eof(); query.next()) {
        Invoice invoice;
        invoice.branch = static_cast<int>(query.asInteger(QStringLiteral("Filial")));
        invoice.number = query.asInteger(QStringLiteral("Num_Nota"));
        invoice.type = static_cast<int>(query.asInteger(QStringLiteral("Tipo_Nota")));
        invoice.customer = query.asInteger(QStringLiteral("Cod_Clifor"));
        invoice.entry = query.asDate(QStringLiteral("Dt_Entrada"));
        invoice.nature = query.asInteger(QStringLiteral("Nat_Oper"));
        invoice.natureComplement = query.asString(QStringLiteral("ComplNatOp"));
        invoice.amount = Money::fromDouble(query.asDouble(QStringLiteral("Vlr_Nota")));
        invoice.series = query.asString(QStringLiteral("SERIE")).trimmed();
        invoice.cancelled = query.value(QStringLiteral("Anulada")).toBool();
        invoice.system = query.asString(QStringLiteral("Sistema")).trimmed();
        invoice.historyState = static_cast<int>(query.asInteger(QStringLiteral("Est_Hist")));
        invoices << invoice;
    }
    return invoices;
}

qint64 dayBatchNumber(const QDate& day)
{
    // Month times 100 plus day stays below 10000, so distinct valid days give distinct numbers.
    // For example, month 3 and day 5 add 305 to year times 10000.
    return day.year() * 10000LL + day.month() * 100 + day.day();
}

QString shortDocument(const Invoice& invoice)
{
    return textFormat(QStringLiteral("%6.6d"), {invoice.number}) + QLatin1Char('*') + QString::number(invoice.type);
}

// The long form is the short form, "*", and the entry date as yyyyMMdd. An invalid entry date
// leaves nothing after the "*".
QString longDocument(const Invoice& invoice)
{
    return shortDocument(invoice) + QLatin1Char('*') + invoice.entry.toString(QStringLiteral("yyyyMMdd"));
}

QString invoiceLabel(const Invoice& invoice)
{
    return QStringLiteral("NF %1 de %2, cliente/fornecedor %3")
        .arg(shortDocument(invoice), formatDate(invoice.entry))
        .arg(invoice.customer);
}

std::optional<Nature> NatureBook::find(qint64 code, const QString& complement)
{
    // The complement is used untrimmed, so complements differing only in trailing blanks are
    // separate cache keys and separate Natuoper keys.
    const QString key = QString::number(code) + QLatin1Char('|') + complement;
    const auto known = known_.constFind(key);
    if (known != known_.constEnd())
        return *known;
    // Natuoper is opened on the first lookup that is not cached, and stays open for the rest of
    // the run.
    if (!table_) {
        table_ = std::make_unique<db::Table>(database_, QStringLiteral("Natuoper"));
        table_->open();
    }
    // A blank complement finds the nature whose complement is blank.
    std::optional<Nature> nature;
    if (table_->findKey({code, complement}))
        nature = Nature{table_->asString(QStringLiteral("Gera_Dupl")).trimmed(),
                        table_->asString(QStringLiteral("LivroCaixa")).trimmed()};
    // An unregistered nature is cached as nullopt, so it is not looked up again.
    known_.insert(key, nature);
    return nature;
}

NatureBook::NatureBook(db::Database& database) : database_(database) {}
NatureBook::~NatureBook() = default;

std::optional<QString> PartyNames::find(qint64 code)
{
    const auto known = known_.constFind(code);
    if (known != known_.constEnd())
        return *known;
    db::Query q(database_, QStringLiteral("Select Nome from Clifor where Filial = :Filial and Cod_Clifor = :Codigo"));
    q.bind(QStringLiteral("Filial"), branch_);
    q.bind(QStringLiteral("Codigo"), code);
    q.open();
    std::optional<QString> name;
    // Only the first matching row is read. A missing party is cached as nullopt, so it is asked
    // for once.
    if (!q.eof())
        name = q.asString(QStringLiteral("Nome")).trimmed();
    known_.insert(code, name);
    return name;
}

namespace {

QString instalmentKey(const QString& system, qint64 customer, qint64 number)
{
    return QStringLiteral("%1|%2|%3").arg(system).arg(customer).arg(number);
}

}  // namespace

InstalmentBook::InstalmentBook(db::Database& database, int branch, const QList<Invoice>& invoices)
{
    // With no invoices nothing is queried, and every find returns an empty list.
    if (invoices.isEmpty())
        return;
    qint64 lowest = invoices.first().number;
    qint64 highest = lowest;
    for (const Invoice& invoice : invoices) {
        lowest = std::min(lowest, invoice.number);
        highest = std::max(highest, invoice.number);
    }
    // One query covers the whole number range. For example, numbers 15, 90 and 40 fetch Nota 15 to
    // 90, which can include rows of other invoices. find ignores those rows because it looks up by
    // system, customer and number.
    db::Query q(database, QStringLiteral("Select Sistema, Cod_Clifor, Nota, Data_Ent, Data_Ven, Tipo_Vcto, Valor, "
                                         "TDoc_Cod from Duplicat where Filial = :Filial and Nota >= :De "
                                         "and Nota <= :Ate order by Duplicata, Data_Ent"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("De"), lowest);
    q.bind(QStringLiteral("Ate"), highest);
    // Rows are appended in the query's order, so each invoice's list runs by Duplicata, then
    // Data_Ent.
    for (q.open(); !q.eof(); q.next())
        byInvoice_[instalmentKey(q.asString(QStringLiteral("Sistema")).trimmed(),
                                 q.asInteger(QStringLiteral("Cod_Clifor")), q.asInteger(QStringLiteral("Nota")))]
            << Instalment{q.asDate(QStringLiteral("Data_Ent")), q.asDate(QStringLiteral("Data_Ven")),
                          q.asString(QStringLiteral("Tipo_Vcto")).trimmed(),
                          Money::fromDouble(q.asDouble(QStringLiteral("Valor"))),
                          q.asInteger(QStringLiteral("TDoc_Cod"))};
}

QList<Instalment> InstalmentBook::find(const Invoice& invoice, const QString& system) const
{
    // The caller supplies the system, which must equal Duplicat's trimmed Sistema. An unknown key
    // gives an empty list.
    return byInvoice_.value(instalmentKey(system, invoice.customer, invoice.number));
}

}  // namespace postings
