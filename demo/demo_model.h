#pragma once

#include "demo/demo_random.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

class Ui;

// What the demo generator builds, shared by its files: the companies and
// branches, the parties (customers and suppliers), the chart and the
// context handed to each topic's writer.
namespace demo {

inline constexpr int demoYear = 2025;

struct BranchDef {
    int filial = 0;
    QString nome;
    QString cidade;
    QString estado;
    QString codMunicipio;
    int lineShare = 0;     // thousandths of the installation's entry lines
    bool withData = true;  // false: only the branch row and its configuration
};

struct CompanyDef {
    int codigo = 0;
    QString nome;
    QString diretorio;          // relative to the data root, with '\' as the suite writes it
    bool withPassword = false;  // asks for passwords::company
    int grupo = 1;
    QList<BranchDef> branches;
};

const QList<CompanyDef>& demoCompanies();

// Customers and suppliers of a company; each has its own account in the
// chart whose reduced code is its code.
struct Party {
    enum class Kind { Customer, Supplier, ContractCustomer };
    Kind kind = Kind::Customer;
    int code = 0;
    QString name;
    bool hasAccount = true;  // a few customers are left for the postings to create
};

inline constexpr int firstCustomerCode = 100001;
inline constexpr int firstSupplierCode = 200001;
// Contract customers lie between 900000 and 949999; the accounts generated
// for them add up to 60000 to the code, so they stay below 940000.
inline constexpr int firstContractCustomerCode = 900001;

QList<Party> demoParties(DemoRandom rng);

// One account of the chart.
struct AccountDef {
    int codReduz = 0;
    QString nome;
    QString niveis[8];   // Nivel1 .. Nivel8, zero-filled where unused
    QString nivDemo[4];  // NivDemo1 .. NivDemo4, empty when not in the income statement
    bool balancete = true;
    QString ccusto;  // cost centre, for assets and expenses
    // Fixed assets
    int vidaUtil = 0;
    QDate dataAquis;
    qint64 costCents = 0;
    int contraP = 0;
    QString referencial;  // ContasReferencial.Conta
};

// Roles of accounts that the journal generator and the other modules' rows use.
enum class Role {
    Caixa,
    FundoFixo,
    Bank1,
    Bank2,
    Bank3,
    Bank4,
    Aplicacao,
    ClientesDiversos,
    AdiantFornecedores,
    IcmsRecuperar,
    Estoque,
    MaterialConsumo,
    SegurosApropriar,
    FornecedoresDiversos,
    SalariosPagar,
    InssRecolher,
    FgtsRecolher,
    IcmsRecolher,
    PisRecolher,
    CofinsRecolher,
    IssRecolher,
    Emprestimos,
    Financiamento,
    Capital,
    LucrosAcumulados,
    VendasVista,
    VendasPrazo,
    Servicos,
    IcmsVendas,
    IssServicos,
    Devolucoes,
    Rendimentos,
    JurosRecebidos,
    DescontosObtidos,
    Cmv,
    Salarios,
    InssDespesa,
    FgtsDespesa,
    Depreciacao,
    Comissoes,
    Fretes,
    JurosPagos,
    Tarifas,
    DescontosConcedidos,
    Iof,
    ResultadoExercicio,
};

inline size_t qHash(Role role, size_t seed = 0)
{
    return ::qHash(static_cast<int>(role), seed);
}

// An expense account with the cost centre its lines usually carry.
struct ExpenseAccount {
    int code = 0;
    QString ccusto;
    QString historico;
};

struct LevelRow {
    QString code;
    QString description;
    QString n5Deprec;  // Conniv5 only
};

struct DemoChart {
    QList<LevelRow> levels[8];
    QList<AccountDef> accounts;  // base accounts, assets and party accounts
    QHash<Role, int> roles;
    QList<ExpenseAccount> expenses;
    QList<int> assetCodes;        // fixed-asset accounts
    QList<int> accumulatedCodes;  // their accumulated-depreciation accounts

    int code(Role role) const { return roles.value(role); }
    const AccountDef* account(int codReduz) const;
};

DemoChart demoChart(const QList<Party>& parties);

// Everything a topic writer needs for the rows of a company that have no
// branch code.
struct CompanyContext {
    db::Database& db;
    const CompanyDef& company;
    const DemoChart& chart;
    const QList<Party>& parties;
    DemoRandom rng;
    Ui& ui;
};

// Everything a topic writer needs for one branch of one company.
struct BranchContext {
    db::Database& db;
    const CompanyDef& company;
    const BranchDef& branch;
    const DemoChart& chart;
    const QList<Party>& parties;
    DemoRandom rng;
    Ui& ui;

    QList<const Party*> partiesOf(Party::Kind kind) const;
};

// Shared business and cost-centre codes.
inline const QStringList costCentres{"000001", "000002", "000003", "000004", "000005", "000006"};
inline constexpr int bankCount = 3;  // Banco rows 1..3, tied to the Bank1..Bank3 accounts

}  // namespace demo
