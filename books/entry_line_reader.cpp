/*
 * Reads entry lines of Loteictb in keyset pages. The constructor builds two statements: one for
 * the first page, which starts at the given lower bound of the first sort field, and one for later
 * pages, which adds a condition to continue strictly after the full sort key of the previous
 * page's last row. Autoincremento is always the final sort key. peek fetches a new page once the
 * current one is used up, and advance moves past the line at hand. A page shorter than pageSize
 * marks the end.
 */
#include "books/entry_line_reader.h"

#include "database/indexed_term.h"
#include "database/query.h"

namespace books {

namespace {

// The position of i.Autoincremento in the select list.
constexpr int idColumn = 3;

QString orderFieldName(EntryOrderField field)
{
    switch (field) {
    case EntryOrderField::Date:
        return QStringLiteral("Dt_Movim");
    case EntryOrderField::Type:
        return QStringLiteral("Tipo_Lote");
    case EntryOrderField::Cheque:
        return QStringLiteral("Cheque");
    case EntryOrderField::Account:
        return QStringLiteral("Cod_Reduz");
    }
    return {};
}

// The key names of the resume condition: each use of a key value has a
// parameter of its own.
QString keyParameter(int key, int use)
{
    return QStringLiteral("Chave%1_%2").arg(key).arg(use);
}

const QString startParameter = QStringLiteral("Inicio_Chave");

// The columns that are sort keys come as the indexed terms have them: a
// blank text as '', a blank number below every value (a line of the period
// always has its date). Read as expressions, they take no conversion.
constexpr qint64 blankNumber = -9223372036854775807LL;

// After (k1, ..., kn): (k1 > v1 or (k1 = v1 and (k2 > v2 or ... (kn > vn)))),
// k1 >= v1 being the start of the statement.
QString resumeCondition(const QStringList& terms)
{
    // For the terms (d, t, id) this builds "d > :Chave0_0 or (d = :Chave0_1 and (t > :Chave1_0 or
    // (t = :Chave1_1 and (id > :Chave2_0))))", in which each parameter is used exactly once.
    QString nested = QStringLiteral("%1 > :%2").arg(terms.last(), keyParameter(int(terms.size()) - 1, 0));
    for (int key = int(terms.size()) - 2; key >= 0; --key)
        nested = QStringLiteral("%1 > :%2 or (%1 = :%3 and (%4))")
                     .arg(terms[key], keyParameter(key, 0), keyParameter(key, 1), nested);
    return QStringLiteral(" and (%1)").arg(nested);
}

}  // namespace

EntryLineReader::EntryLineReader(db::Database& database, const QString& condition,
                                 QList<std::pair<QString, QVariant>> binds, QList<EntryOrderField> order,
                                 const QVariant& start, bool withDollar, int pageSize)
    : database_(database), binds_(std::move(binds)), start_(start), withDollar_(withDollar), pageSize_(pageSize)
{
    QStringList terms;
    order_ = order;
    for (EntryOrderField field : order)
        terms << db::indexedTerm(database, QStringLiteral("Loteictb"), orderFieldName(field), QStringLiteral("i"));
    // The unique id is appended as the last sort term; keyCount_ counts it along with the
    // requested fields.
    terms << QStringLiteral("i.Autoincremento");
    keyCount_ = int(terms.size());

    const QString select =
        QStringLiteral("Select i.Dt_Movim, coalesce(i.Num_Lote, 0) as Lote, coalesce(i.Tipo_Lote, %2) as Tipo, "
                       "i.Autoincremento, coalesce(i.Cod_Reduz, %2) as Conta, coalesce(i.Cheque, '') as Cheque, "
                       "coalesce(i.Historico, '') as Historico, coalesce(i.D_C, 0) as DC, "
                       "coalesce(money_units(i.Vlr_Contab), 0) as Valor%1 from Loteictb i where ")
            .arg(withDollar_ ? QStringLiteral(", coalesce(money_units(i.Vlr_Dolar), 0) as Dolar") : QString())
            .arg(blankNumber);
    const QString orderBy =
        QStringLiteral(" order by %1 limit %2").arg(terms.join(QStringLiteral(", "))).arg(pageSize_);
    // The first sort term always gets a >= bound. The first page binds start_ to it, and later
    // pages bind the first value of the last key, so each page's index range begins where the
    // previous page stopped.
    const QString where =
        db::withIndexedTerms(database, condition) + QStringLiteral(" and %1 >= :%2").arg(terms.first(), startParameter);
    statement_ = select + where + orderBy;
    resumedStatement_ = select + where + resumeCondition(terms) + orderBy;
}

const EntryLine* EntryLineReader::peek()
{
    // Once a short page has set exhausted_, no further query is run.
    if (next_ >= page_.size()) {
        if (exhausted_)
            return nullptr;
        fetchPage();
        if (page_.isEmpty())
            return nullptr;
    }
    return &page_[next_];
}

void EntryLineReader::advance()
{
    if (next_ < page_.size())
        ++next_;
}

void EntryLineReader::fetchPage()
{
    page_.clear();
    next_ = 0;
    // lastKey_ is filled only after a full page has been read, so an empty lastKey_ means the
    // first page is still to be fetched.
    const bool resumed = !lastKey_.isEmpty();
    db::Query q(database_, resumed ? resumedStatement_ : statement_);
    for (const auto& [name, value] : binds_)
        q.bind(name, value);
    q.bind(startParameter, resumed ? lastKey_[0] : start_);
    if (resumed) {
        for (int key = 0; key < keyCount_; ++key) {
            q.bind(keyParameter(key, 0), lastKey_[key]);
            // The last key has no "= :Chave_1" use in the resume condition, so only its _0
            // parameter gets bound.
            if (key < keyCount_ - 1)
                q.bind(keyParameter(key, 1), lastKey_[key]);
        }
    }
    page_.reserve(pageSize_);
    for (q.open(); !q.eof(); q.next()) {
        EntryLine line;
        line.date = q.value(0).toDate();
        line.batch = q.value(1).toLongLong();
        const qint64 type = q.value(2).toLongLong();
        line.type = type == blankNumber ? 0 : int(type);
        line.id = q.value(idColumn).toLongLong();
        const qint64 account = q.value(4).toLongLong();
        line.account = account == blankNumber ? 0 : account;
        const QString cheque = q.value(5).toString();
        line.cheque = cheque.trimmed();
        line.history = q.value(6).toString();
        line.credit = q.value(7).toLongLong() != 0;
        line.amount = Money::fromUnits(q.value(8).toLongLong());
        if (withDollar_)
            line.dollar = Money::fromUnits(q.value(9).toLongLong());
        // The key is taken from the row at index pageSize - 1, which is the last row of a full
        // page. It keeps the raw type, account and untrimmed cheque, so the bound values compare
        // equal to the sort terms.
        if (page_.size() == pageSize_ - 1) {
            lastKey_.clear();
            for (EntryOrderField field : order_) {
                switch (field) {
                case EntryOrderField::Date:
                    lastKey_ << line.date;
                    break;
                case EntryOrderField::Type:
                    lastKey_ << type;
                    break;
                case EntryOrderField::Cheque:
                    lastKey_ << cheque;
                    break;
                case EntryOrderField::Account:
                    lastKey_ << account;
                    break;
                }
            }
            lastKey_ << line.id;
        }
        page_.append(std::move(line));
    }
    // A page that comes back exactly full leaves exhausted_ false. One more query then runs, and
    // if it returns nothing, peek returns null.
    exhausted_ = page_.size() < pageSize_;
}

}  // namespace books
