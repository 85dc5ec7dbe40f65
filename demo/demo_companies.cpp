/*
 * Holds the fixed demo companies and builds each company's parties from fixed word lists, plus two
 * lookups. demoCompanies builds its static list on the first call and returns it by reference, so
 * pointers into it stay valid and compare equal across callers. demoParties draws every name
 * through the DemoRandom it is given. partiesOf and account search their lists linearly and return
 * pointers into them.
 */
#include "demo/demo_model.h"

namespace demo {

const QList<CompanyDef>& demoCompanies()
{
    // The branch numbers 600, 300, 0, 40, 20 and 40 are the thousandths of the journal lines that
    // allocateLines reads, and they add up to 1000; the branch with 0 also has no data.
    static const QList<CompanyDef> companies{
        {1,
         QStringLiteral("COMERCIAL BANDEIRANTES LTDA"),
         QStringLiteral("Empresas\\Emp001"),
         false,
         1,
         {
             {1, QStringLiteral("MATRIZ - SAO PAULO"), QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
              QStringLiteral("3550308"), 600, true},
             {2, QStringLiteral("FILIAL - CAMPINAS"), QStringLiteral("CAMPINAS"), QStringLiteral("SP"),
              QStringLiteral("3509502"), 300, true},
             // Empty branch: the target of the chart transfer.
             {9, QStringLiteral("FILIAL - SOROCABA (NOVA)"), QStringLiteral("SOROCABA"), QStringLiteral("SP"),
              QStringLiteral("3552205"), 0, false},
         }},
        {2,
         QStringLiteral("INDUSTRIA MINEIRA DE MOVEIS SA"),
         QStringLiteral("Empresas\\Emp002"),
         true,
         1,
         {
             {1, QStringLiteral("MATRIZ - BELO HORIZONTE"), QStringLiteral("BELO HORIZONTE"), QStringLiteral("MG"),
              QStringLiteral("3106200"), 40, true},
             {2, QStringLiteral("FILIAL - CONTAGEM"), QStringLiteral("CONTAGEM"), QStringLiteral("MG"),
              QStringLiteral("3118601"), 20, true},
         }},
        {3,
         QStringLiteral("SUL SERVICOS E FOMENTO LTDA"),
         QStringLiteral("Empresas\\Emp003"),
         false,
         2,
         {
             {1, QStringLiteral("MATRIZ - PORTO ALEGRE"), QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"),
              QStringLiteral("4314902"), 40, true},
         }},
    };
    return companies;
}

namespace {

const QStringList customerFirst{
    "SUPERMERCADO",  "PADARIA", "MERCEARIA", "FARMACIA", "LOJA",       "ARMAZEM", "DROGARIA",    "MINIMERCADO",
    "DISTRIBUIDORA", "CASA",    "EMPORIO",   "ATACADO",  "AUTO POSTO", "HOTEL",   "RESTAURANTE", "CONSTRUTORA",
};
const QStringList supplierFirst{
    "INDUSTRIA", "FABRICA",     "DISTRIBUIDORA", "TRANSPORTADORA", "ATACADISTA",
    "GRAFICA",   "METALURGICA", "EMBALAGENS",    "LATICINIOS",     "TEXTIL",
};
const QStringList surnames{
    "SILVA", "SANTOS",  "OLIVEIRA",   "SOUZA",    "RODRIGUES", "FERREIRA", "ALVES",   "PEREIRA",   "LIMA",   "GOMES",
    "COSTA", "RIBEIRO", "MARTINS",    "CARVALHO", "ALMEIDA",   "LOPES",    "SOARES",  "FERNANDES", "VIEIRA", "BARBOSA",
    "ROCHA", "DIAS",    "NASCIMENTO", "ANDRADE",  "MOREIRA",   "NUNES",    "MARQUES", "MACHADO",   "MENDES", "FREITAS",
};
const QStringList places{
    "PAULISTA", "MINEIRA",     "CENTRAL",   "DO SUL",   "NORDESTE", "BRASIL",   "DO VALE",
    "SAO JOSE", "SANTA LUZIA", "BOA VISTA", "IPIRANGA", "ITAPUA",   "PIONEIRA", "TROPICAL",
};
const QStringList suffixes{"LTDA", "LTDA ME", "EIRELI", "S/A", "ME"};

// Kind 0 pairs the first word with a surname and any other kind pairs it with a place; a legal
// suffix always follows, and the result is cut to 35 characters.
QString partyName(DemoRandom& rng, const QStringList& first, int kind)
{
    QString name;
    if (kind == 0)
        name = rng.pick(first) + QLatin1Char(' ') + rng.pick(surnames);
    else
        name = rng.pick(first) + QLatin1Char(' ') + rng.pick(places);
    name += QLatin1Char(' ') + rng.pick(suffixes);
    return name.left(35);
}

}  // namespace

// Codes run consecutively from each kind's first code, giving 60 customers, 25 suppliers and 8
// contract customers, 93 parties in that order. Customers and suppliers draw their name pattern
// with range(0, 1) before partyName draws the words; contract customers always take the surname
// pattern.
QList<Party> demoParties(DemoRandom rng)
{
    QList<Party> parties;
    const int customers = 60;
    // The last 4 customers get false in the fourth field; the other 56, every supplier and every
    // contract customer get true.
    const int customersWithoutAccount = 4;
    for (int i = 0; i < customers; ++i)
        parties.append({Party::Kind::Customer, firstCustomerCode + i,
                        partyName(rng, customerFirst, static_cast<int>(rng.range(0, 1))),
                        i < customers - customersWithoutAccount});
    for (int i = 0; i < 25; ++i)
        parties.append({Party::Kind::Supplier, firstSupplierCode + i,
                        partyName(rng, supplierFirst, static_cast<int>(rng.range(0, 1))), true});
    for (int i = 0; i < 8; ++i)
        parties.append(
            {Party::Kind::ContractCustomer, firstContractCustomerCode + i, partyName(rng, customerFirst, 0), true});
    return parties;
}

// The pointers refer into parties and stay valid only while that list is unchanged.
QList<const Party*> BranchContext::partiesOf(Party::Kind kind) const
{
    QList<const Party*> out;
    for (const Party& p : parties)
        if (p.kind == kind)
            out << &p;
    return out;
}

// With duplicate codes the first account found wins; an unknown code gives nullptr.
const AccountDef* DemoChart::account(int codReduz) const
{
    for (const AccountDef& a : accounts)
        if (a.codReduz == codReduz)
            return &a;
    return nullptr;
}

}  // namespace demo
