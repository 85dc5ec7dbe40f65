/*
 * Creates the chart accounts of the branch's contract customers. run first reads every customer
 * with a code from 900000 to 949999 into memory, then opens Contas once and, for each customer,
 * runs createAccounts inside one db::BatchUnits unit, which posts each account derived from the
 * customer's code and a kind's offset that the chart lacks. A unit's counts are added to the run's
 * totals only when the unit is written; a refused one cancels the pending insert. An observer, if
 * set, hears the position before each customer and once more at the end.
 */
#include "chart/contract_accounts.h"

#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/batch_units.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/query.h"
#include "database/table.h"
#include "session/session_context.h"

#include <QList>

namespace chart {

namespace {

struct Customer {
    qint64 code = 0;
    QString name;
};

// The bounds are exclusive, so the codes read run from 900000 to 949999.
const QString customersStatement = QStringLiteral("Select *\n"
                                                  "From Clifor\n"
                                                  "Where Filial = :CodFil\n"
                                                  "      and Cod_Clifor > 899999\n"
                                                  "      and Cod_Clifor < 950000");

// A failing query throws db::EngineError to run, which shows it before anything has been written.
QList<Customer> readCustomers(db::Database& database, int branch)
{
    db::Query query(database, customersStatement);
    query.bind(QStringLiteral("CodFil"), branch);
    query.open();
    QList<Customer> customers;
    for (; !query.eof(); query.next())
        customers.append({query.asInteger(QStringLiteral("Cod_Clifor")), query.asString(QStringLiteral("Nome"))});
    return customers;
}

// The counts of one customer's unit; they reach the run's totals only when the unit is written.
struct AccountCounts {
    int created = 0;
    int tooLarge = 0;
};

// Posts the accounts of one customer that the branch's chart lacks; false
// when one was refused.
bool createAccounts(db::Table& accounts, db::BatchUnits& units, int branch, const Customer& customer,
                    const ContractAccountsParameters& parameters, AccountCounts& counts)
{
    const auto& kinds = contractAccountKinds();
    for (int k = 0; k < contractAccountCount; ++k) {
        const ContractAccountKind& kind = kinds[static_cast<size_t>(k)];
        // The offsets push some codes past the limit: customer 940000 plus 60000 is 1000000, so
        // every customer from 940000 up gets no "Juros (Receita)" account and adds one to
        // tooLarge.
        const qint64 code = customer.code + kind.offset;
        if (code > ContractAccountGeneration::largestAccountCode) {
            ++counts.tooLarge;
            continue;
        }
        // An existing account is neither rewritten nor counted, which is why a second run creates
        // nothing.
        if (accounts.findKey({branch, code}))
            continue;
        // Kind k takes the classification at the same index, so the order of
        // contractAccountKinds() fixes which box feeds which account.
        const QString& classification = parameters.classifications[static_cast<size_t>(k)];
        accounts.insert();
        accounts.setValue(QStringLiteral("Filial"), branch);
        accounts.setValue(QStringLiteral("Cod_Reduz"), code);
        accounts.setValue(QStringLiteral("NOME"),
                          kind.negative ? QStringLiteral("(-)") + customer.name : customer.name);
        accounts.setValue(QStringLiteral("BALANCETE"), QStringLiteral("S"));
        accounts.setValue(QStringLiteral("SAIBALANCO"), QStringLiteral("S"));
        accounts.setValue(QStringLiteral("SAIDEMO"), QStringLiteral("S"));
        // The default "010010010010001" gives Nivel1 "01", Nivel2 "001", Nivel3 "001", Nivel4
        // "001" and Nivel5 "0001"; a shorter text leaves the later levels short or empty.
        accounts.setValue(QStringLiteral("Nivel1"), classification.mid(0, 2));
        accounts.setValue(QStringLiteral("Nivel2"), classification.mid(2, 3));
        accounts.setValue(QStringLiteral("Nivel3"), classification.mid(5, 3));
        accounts.setValue(QStringLiteral("Nivel4"), classification.mid(8, 3));
        accounts.setValue(QStringLiteral("Nivel5"), classification.mid(11, 4));
        // The check against largestAccountCode keeps the code within six digits, so 912345 becomes
        // "912345" and 20001 becomes "020001".
        accounts.setValue(QStringLiteral("Nivel6"), textFormat(QStringLiteral("%6.6d"), {code}));
        // Returning at once leaves the customer's remaining kinds unposted and makes the unit
        // report failure.
        if (!units.post(accounts))
            return false;
        ++counts.created;
    }
    return true;
}

}  // namespace

const std::array<ContractAccountKind, contractAccountCount>& contractAccountKinds()
{
    // Built once on first call; offsets are not in ascending order, and the array's order is the
    // creation order.
    static const std::array<ContractAccountKind, contractAccountCount> kinds{{
        {QStringLiteral("Duplicatas a Receber"), QStringLiteral("receber"), 0, false},
        {QStringLiteral("Juros"), QStringLiteral("juros"), 10000, true},
        {QStringLiteral("Despesa Bancaria"), QStringLiteral("despesa"), 20000, true},
        {QStringLiteral("CPMF"), QStringLiteral("cpmf"), 40000, true},
        {QStringLiteral("IOF"), QStringLiteral("iof"), 30000, true},
        {QStringLiteral("Juros (Receita)"), QStringLiteral("receita"), 60000, false},
    }};
    return kinds;
}

ContractAccountGeneration::ContractAccountGeneration(session::SessionContext& session, Ui& ui)
    : session_(session), ui_(ui)
{
}

bool ContractAccountGeneration::run(const ContractAccountsParameters& parameters)
{
    // Reset first so the getters describe this run even when it stops early.
    customers_ = accountsCreated_ = accountsTooLarge_ = customersLeftUndone_ = 0;
    // Requires the session's company database to be open.
    db::Database& database = *session_.company;
    QList<Customer> customers;
    try {
        customers = readCustomers(database, session_.branchCode);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    customers_ = static_cast<int>(customers.size());
    const int total = customers_;
    // Reports 0 of total before the table is opened; the first customer repeats position 0.
    if (observer_)
        observer_(0, total);

    db::BatchUnits units(database, ui_);
    try {
        db::Table accounts(database, QStringLiteral("Contas"));
        accounts.open();
        for (int position = 0; position < total; ++position) {
            const Customer& customer = customers[position];
            if (observer_)
                observer_(position, total);
            ui_.progress(QStringLiteral("Cliente %1 (%2/%3)").arg(customer.code).arg(position + 1).arg(total));

            // The six accounts of one customer are one unit of work.
            AccountCounts counts;
            const bool written = units.run([&] {
                // Cleared inside the unit so a refused attempt's counts cannot mix with the next
                // customer's.
                counts = {};
                return createAccounts(accounts, units, session_.branchCode, customer, parameters, counts);
            });
            if (written) {
                accountsCreated_ += counts.created;
                accountsTooLarge_ += counts.tooLarge;
            } else {
                // Drops the insert left pending by the refused post, so the next customer starts
                // from a browsing table.
                accounts.cancel();
            }
        }
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        // Everything not yet written counts as undone: with 10 customers and 4 written when the
        // error comes, 6.
        customersLeftUndone_ = total - units.written();
        return false;
    }
    // After a complete pass only the refused customers count as undone.
    customersLeftUndone_ = units.leftUndone();
    if (observer_)
        observer_(total, total);

    // One warning for the whole run, giving the number of accounts skipped for exceeding 999999.
    if (accountsTooLarge_ > 0)
        ui_.warning(QStringLiteral("Contas com código acima de 999999 não foram criadas: %1").arg(accountsTooLarge_));
    return true;
}

}  // namespace chart
