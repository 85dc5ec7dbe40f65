/*
 * Seeds a company database on branch 1 with the accounts, customers, supplier and operation
 * natures that invoice postings read. It also builds invoices in Notas, their instalments in
 * Duplicat and their items in Notai. Invoice carries defaults, so a test sets only the fields it
 * needs with designated initialisers. A test passes the same Invoice to addInvoice, addInstalment
 * and addItem so that the branch, number, type, customer and entry date match across the three
 * tables. rows, count and lines read results back through queryRows, and lines returns one batch
 * type's Loteictb lines in the order they were written.
 */
#pragma once

#include "support/company_session.h"
#include "support/query_rows.h"
#include "support/sign_on_fixture.h"

#include <QDate>
#include <QStringList>

// A company on branch 1 with a cash account, the accounts the invoice
// boxes post to, two customers and a supplier (none of them with an
// account yet) and the natures the invoices use.
struct InvoicePostingFixture : testing_support::CompanySession {
    // Fixed dates: day10 is the entry date every Invoice takes by default.
    static inline const QDate today{2025, 3, 20};
    static inline const QDate day10{2025, 1, 10};

    InvoicePostingFixture()
    {
        session.companyStore = 3;
        // Every account is created on branch 1, with its reduced code in Cod_Reduz and its name in
        // Nome.
        for (const auto& [code, name] : {std::pair{10, "CAIXA"},
                                         {401, "VENDAS A VISTA"},
                                         {402, "VENDAS A PRAZO"},
                                         {501, "MAO-DE-OBRA A VISTA"},
                                         {502, "MAO-DE-OBRA A PRAZO"},
                                         {601, "COMPRAS A VISTA"},
                                         {602, "COMPRAS A PRAZO"},
                                         {72, "MO OUTROS"},
                                         {73, "MO OUTROS PRAZO"},
                                         {74, "PECAS OUTROS"},
                                         {75, "PECAS OUTROS PRAZO"}})
            add("Contas", {{"Filial", 1}, {"Cod_Reduz", code}, {"Nome", QString::fromUtf8(name)}});
        // Customers 345 and 346 and supplier 700 exist only in Clifor, with no Contas row carrying
        // their codes.
        add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 345}, {"Nome", "CLIENTE ALFA"}});
        add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 346}, {"Nome", "CLIENTE GAMA"}});
        add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 700}, {"Nome", "FORNECEDOR BETA"}});
        // Code, Gera_Dupl, LivroCaixa.
        for (const auto& [code, receivables, cashBook] : {std::tuple{1102, "S", "S"},
                                                          {1556, "S", "S"},
                                                          {5101, "S", "S"},
                                                          {5102, "S", "S"},
                                                          {6122, "S", "S"},
                                                          {5933, "S", "S"},
                                                          {5202, "S", "S"},
                                                          {5949, "N", "N"},
                                                          {5910, "N", "S"}})
            add("Natuoper",
                {{"Cod_NatOpe", code}, {"ComplNatOp", ""}, {"Gera_Dupl", receivables}, {"LivroCaixa", cashBook}});
    }

    // Every row the fixture writes goes through this one call, into the session's company
    // database.
    void add(const QString& table, const testing_support::FieldValues& values)
    {
        testing_support::addRow(company.db(), table, values);
    }

    // Defaults: invoice 123 of type 1 for customer 345, entered on day10 under nature 5102 for
    // 500.0, series "1", not cancelled, system "C", history state 0.
    struct Invoice {
        int number = 123;
        int type = 1;
        int customer = 345;
        QDate entry = day10;
        int nature = 5102;
        double amount = 500.0;
        QString series = QStringLiteral("1");
        bool cancelled = false;
        QString system = QStringLiteral("C");
        int historyState = 0;
    };
    // Branch is always 1, and ComplNatOp is always empty, matching the empty ComplNatOp of every
    // nature seeded above.
    void addInvoice(const Invoice& nf)
    {
        add("Notas", {{"Filial", 1},
                      {"Num_Nota", nf.number},
                      {"Tipo_Nota", nf.type},
                      {"Cod_Clifor", nf.customer},
                      {"Dt_Entrada", nf.entry},
                      {"Nat_Oper", nf.nature},
                      {"ComplNatOp", ""},
                      {"Vlr_Nota", nf.amount},
                      {"SERIE", nf.series},
                      {"Anulada", nf.cancelled},
                      {"Sistema", nf.system},
                      {"Est_Hist", nf.historyState}});
    }
    // A receivable ("0") or payable ("1") of the invoice.
    void addInstalment(const Invoice& nf, int k, const QDate& due, const QString& kind, double value,
                       int documentType = 1, const QString& system = QStringLiteral("0"))
    {
        // The instalment number is "invoice/k", so instalment 2 of invoice 123 becomes "123/2".
        // Data_Ent and Nota are copied from the invoice, so the instalment points back at it.
        add("Duplicat", {{"Filial", 1},
                         {"Sistema", system},
                         {"Cod_Clifor", nf.customer},
                         {"Duplicata", QStringLiteral("%1/%2").arg(nf.number).arg(k)},
                         {"Data_Ent", nf.entry},
                         {"Data_Ven", due},
                         {"Tipo_Vcto", kind},
                         {"Valor", value},
                         {"Nota", nf.number},
                         {"TDoc_Cod", documentType}});
    }
    // One Notai row carries the invoice's key plus Num_Item, and the item value goes into Bo_Icms.
    void addItem(const Invoice& nf, int item, double value)
    {
        add("Notai", {{"Filial", 1},
                      {"Num_Nota", nf.number},
                      {"Tipo_Nota", nf.type},
                      {"Cod_Clifor", nf.customer},
                      {"Dt_Entrada", nf.entry},
                      {"Num_Item", item},
                      {"Bo_Icms", value}});
    }

    QStringList rows(const QString& statement) { return testing_support::queryRows(company.db(), statement); }
    // Reads the first row as a whole number, so it suits single-column queries; an empty result
    // reads as 0.
    int count(const QString& statement) { return rows(statement).value(0).toInt(); }
    // The lines of a batch type as "batch|account|D_C|amount|history|document|customer".
    QStringList lines(int type)
    {
        // Ordered by Autoincremento, so the lines come back in the order the posting wrote them.
        return rows(QStringLiteral("Select Num_Lote, Cod_Reduz, D_C, Vlr_Contab, Historico, Documento, Cod_Clifor "
                                   "from Loteictb where Tipo_Lote = %1 order by Autoincremento")
                        .arg(type));
    }
};
