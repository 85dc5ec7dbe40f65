#pragma once

#include <QString>

#include <array>
#include <functional>

class Ui;

namespace session {
struct SessionContext;
}

namespace chart {

// The six accounts of a contract customer, in the order they are created.
struct ContractAccountKind {
    QString label;          // the window's box label: "Duplicatas a Receber", "Juros"...
    QString key;            // the command line's name of the box: "receber", "juros"...
    int offset = 0;         // added to the customer's code: 0, 10000, 20000, 40000, 30000, 60000
    bool negative = false;  // the name is "(-)" followed by the customer's name
};

inline constexpr int contractAccountCount = 6;
const std::array<ContractAccountKind, contractAccountCount>& contractAccountKinds();

// What the "Gera Contas Pelos Contratos" window asks for: one 15-character
// classification per account kind, cut into Nivel1 (characters 1-2),
// Nivel2 (3-5), Nivel3 (6-8), Nivel4 (9-11) and Nivel5 (12-15).
struct ContractAccountsParameters {
    static constexpr const char* defaultClassification = "010010010010001";
    std::array<QString, contractAccountCount> classifications{defaultClassification, defaultClassification,
                                                              defaultClassification, defaultClassification,
                                                              defaultClassification, defaultClassification};
};

// Creates, for every customer or supplier of the session's branch whose
// code lies in the contract range (above 899999 and below 950000), the
// accounts its contract postings use: the receivable K and the accounts
// K + 10000, K + 20000, K + 40000, K + 30000 and K + 60000. Accounts that
// exist are left as they are, so a second run creates nothing. Its unit of
// work (db::BatchUnits) is one customer's six accounts.
class ContractAccountGeneration {
public:
    // The largest reduced code an account can have.
    static constexpr qint64 largestAccountCode = 999999;

    // position: customers done so far, from 0 to total.
    using ProgressObserver = std::function<void(int position, int total)>;

    ContractAccountGeneration(session::SessionContext& session, Ui& ui);
    void setProgressObserver(ProgressObserver observer) { observer_ = std::move(observer); }

    // Runs the generation; a refused post shows its message, leaves that
    // customer's accounts as they were and the run goes on with the next
    // customer; a database that cannot be written stops the run, leaving
    // every remaining customer. Returns false when the customers or the
    // chart could not be read.
    bool run(const ContractAccountsParameters& parameters);

    // Counts of the last run.
    int customers() const { return customers_; }
    int accountsCreated() const { return accountsCreated_; }
    int accountsTooLarge() const { return accountsTooLarge_; }
    int customersLeftUndone() const { return customersLeftUndone_; }

private:
    session::SessionContext& session_;
    Ui& ui_;
    ProgressObserver observer_;
    int customers_ = 0;
    int accountsCreated_ = 0;
    int accountsTooLarge_ = 0;
    int customersLeftUndone_ = 0;
};

}  // namespace chart
