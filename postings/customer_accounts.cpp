/*
 * Creates, in the destination's Contas table, one account for each named customer or supplier of
 * the session branch within a code range, using the customer's code as the account code. With
 * updateExisting, accounts already present get their name, levels and flags rewritten. The whole
 * loop runs through BatchUnits. On failure the summary gets a single not-written line; the counts
 * and the notes about unnamed customers reach it only after success.
 */
#include "postings/customer_accounts.h"

#include "database/batch_units.h"
#include "database/query.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "postings/posting_summary.h"

namespace postings {

namespace {

struct Customer {
    qint64 code = 0;
    QString name;
};

// Reads from the session's company database, while the writes go to destination, which may be
// another database and branch.
QList<Customer> customersInRange(db::Database& company, int branch, qint64 fromCode, qint64 toCode)
{
    db::Query q(company, QStringLiteral("Select Cod_Clifor, Nome from Clifor where Filial = :Filial and "
                                        "Cod_Clifor >= :De and Cod_Clifor <= :Ate order by Cod_Clifor"));
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("De"), fromCode);
    q.bind(QStringLiteral("Ate"), toCode);
    q.open();
    QList<Customer> customers;
    for (; !q.eof(); q.next())
        customers.append({q.asInteger(QStringLiteral("Cod_Clifor")), q.asString(QStringLiteral("Nome"))});
    return customers;
}

void setAccountFields(db::Table& contas, const QString& name, const QStringList& levels)
{
    contas.setValue(QStringLiteral("Nome"), name);
    // Level i of the list goes to field Nivel<i>: three levels fill Nivel1 to Nivel3 and leave the
    // higher level fields as they are.
    for (int level = 1; level <= levels.size(); ++level)
        contas.setValue(QStringLiteral("Nivel%1").arg(level), levels[level - 1]);
    // The three output flags are forced to "N" on both created and updated accounts.
    for (const char* field : {"Balancete", "SaiBalanco", "SaiDemo"})
        contas.setValue(QString::fromLatin1(field), QStringLiteral("N"));
}

}  // namespace

bool createCustomerAccounts(db::Database& company, int sessionBranch, db::Database& destination, int destinationBranch,
                            qint64 fromCode, qint64 toCode, const QStringList& levels, bool updateExisting, Ui& ui,
                            PostingSummary& summary)
{
    const QList<Customer> customers = customersInRange(company, sessionBranch, fromCode, toCode);
    db::Table contas(destination, QStringLiteral("Contas"));
    contas.open();
    db::BatchUnits units(destination, ui);
    int created = 0;
    int changed = 0;
    QStringList unnamed;
    // The body resets its counts and notes at the start, so a repeated run of it begins again from
    // zero.
    const bool written = units.run([&] {
        created = changed = 0;
        unnamed.clear();
        for (const Customer& customer : customers) {
            // A blank or all-space name skips the customer with a note instead of creating an
            // account without a name.
            if (customer.name.trimmed().isEmpty()) {
                unnamed << QStringLiteral("Cliente/fornecedor %1 sem nome: conta não criada").arg(customer.code);
                continue;
            }
            // The key is the destination branch and the customer code. Without updateExisting, a
            // found account is left alone and not counted.
            if (!contas.findKey({destinationBranch, customer.code})) {
                contas.insert();
                contas.setValue(QStringLiteral("Filial"), destinationBranch);
                contas.setValue(QStringLiteral("Cod_Reduz"), customer.code);
                setAccountFields(contas, customer.name, levels);
                if (!units.post(contas))
                    return false;
                ++created;
            } else if (updateExisting) {
                if (!db::editWithRetry(contas, ui))
                    return false;
                setAccountFields(contas, customer.name, levels);
                if (!units.post(contas))
                    return false;
                ++changed;
            }
        }
        return true;
    });
    // After a failure the table may be mid-insert or mid-edit, so it is cancelled back to browse,
    // and the counts and notes are dropped.
    if (!written) {
        if (contas.state() != db::Table::State::Browse)
            contas.cancel();
        summary.skipped(QStringLiteral("Contas dos clientes/fornecedores: não gravadas"));
        return false;
    }
    for (const QString& line : unnamed)
        summary.skipped(line);
    summary.countAccountsCreated(created);
    summary.countAccountsChanged(changed);
    return true;
}

}  // namespace postings
