/*
 * Reads lookup data from the source company for the postings, keeping what it reads. Histories,
 * document types and the branch's banks are read whole on first use. Customers are read one at a
 * time and remembered, including codes that were not found. Each lookup gives nullopt for an
 * absent code, or 0 for a customer account.
 */
#include "postings/posting_sources.h"

#include "database/query.h"

namespace postings {

PostingSources::PostingSources(db::Database& company, int branch) : company_(company), branch_(branch) {}

std::optional<FinanceHistory> PostingSources::history(int code)
{
    // The whole table is read once, and later calls only search the map.
    if (!historiesRead_) {
        db::Query q(company_, QStringLiteral("Select Cod_Histo, Desc_Histo, Tipo_Histo, TipoContabil from Histcc"));
        q.open();
        // The description is trimmed, while the two type columns are kept as read.
        for (; !q.eof(); q.next())
            histories_.insert(static_cast<int>(q.asInteger(QStringLiteral("Cod_Histo"))),
                              {q.asString(QStringLiteral("Desc_Histo")).trimmed(),
                               q.asString(QStringLiteral("Tipo_Histo")), q.asString(QStringLiteral("TipoContabil"))});
        historiesRead_ = true;
    }
    const auto it = histories_.constFind(code);
    return it == histories_.constEnd() ? std::nullopt : std::optional<FinanceHistory>(*it);
}

std::optional<QString> PostingSources::documentTypePosted(qint64 code)
{
    if (!typesRead_) {
        db::Query q(company_, QStringLiteral("Select TDoc_Cod, TDoc_DAux from Tipod_cc"));
        q.open();
        for (; !q.eof(); q.next())
            types_.insert(q.asInteger(QStringLiteral("TDoc_Cod")), q.asString(QStringLiteral("TDoc_DAux")));
        typesRead_ = true;
    }
    const auto it = types_.constFind(code);
    return it == types_.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<PostingSources::Customer> PostingSources::customer(qint64 code)
{
    // A cached nullopt also returns here, so a missing customer is queried only once.
    const auto it = customers_.constFind(code);
    if (it != customers_.constEnd())
        return *it;
    db::Query q(company_,
                QStringLiteral("Select Nome, Cod_Contab from Clifor where Filial = :Filial and Cod_Clifor = :Codigo"));
    q.bind(QStringLiteral("Filial"), branch_);
    q.bind(QStringLiteral("Codigo"), code);
    q.open();
    std::optional<Customer> found;
    if (!q.eof())
        found = Customer{q.asString(QStringLiteral("Nome")), q.asInteger(QStringLiteral("Cod_Contab"))};
    customers_.insert(code, found);
    return found;
}

std::optional<QString> PostingSources::customerName(qint64 code)
{
    const auto found = customer(code);
    return found ? std::optional<QString>(found->name) : std::nullopt;
}

qint64 PostingSources::customerAccount(qint64 code)
{
    const auto found = customer(code);
    // 0 when the customer is not found, which cannot be told apart from a stored Cod_Contab of 0.
    return found ? found->account : 0;
}

std::optional<qint64> PostingSources::bankAccount(qint64 code)
{
    if (!banksRead_) {
        // Banks are limited to the branch, unlike the histories and document types, which are read
        // for all branches.
        db::Query q(company_, QStringLiteral("Select Cod_Banco, Contabil from Banco where Filial = :Filial"));
        q.bind(QStringLiteral("Filial"), branch_);
        q.open();
        for (; !q.eof(); q.next())
            banks_.insert(q.asInteger(QStringLiteral("Cod_Banco")), q.asInteger(QStringLiteral("Contabil")));
        banksRead_ = true;
    }
    const auto it = banks_.constFind(code);
    return it == banks_.constEnd() ? std::nullopt : std::optional<qint64>(*it);
}

}  // namespace postings
