/*
 * Seeds a company database on branch 1 with what the receivable, settlement and interest postings
 * read: accounts, two customers, a bank and its account, document types and histories. addDocument
 * writes Duplicat rows from defaults that the caller can override field by field. addSettlement
 * writes a Baixadpl row against such a document. exec runs a raw statement, while rows, lines and
 * headers read results back through queryRows, giving Loteictb lines in write order and Lotectb
 * headers in key order.
 */
#pragma once

#include "database/query.h"
#include "support/company_session.h"
#include "support/query_rows.h"
#include "support/sign_on_fixture.h"

#include <QDate>
#include <QStringList>

// A company on branch 1 with what the postings read: a counterpart account
// 1201, a bank 1 on account 1105, an interest account 3401, customer 345
// "ACME LTDA" (account 345), document types 1 (posted) and 3 (not
// posted), the histories 1 "VENDA", 10 "RECEBIMENTO" (a settlement
// history) and 20 "JUROS RECEBIDOS" (posted as interest).
struct PostingFixture : testing_support::CompanySession {
    // The fixed date tests use as the posting day.
    static inline const QDate today{2005, 3, 31};

    PostingFixture()
    {
        for (const auto& [code, name] : {std::pair{1201, "RECEITA DE VENDAS"},
                                         {1105, "BANCO DO BRASIL"},
                                         {3401, "JUROS RECEBIDOS"},
                                         {345, "ACME LTDA"}})
            add("Contas", {{"Filial", 1}, {"Cod_Reduz", code}, {"Nome", QString::fromUtf8(name)}});
        add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 345}, {"Nome", "ACME LTDA"}});
        add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 346}, {"Nome", "BETA COMERCIO"}});
        // Bank 1 posts to account 1105, which is seeded just above.
        add("Banco", {{"Filial", 1}, {"Cod_Banco", 1}, {"Contabil", 1105}});
        // TDoc_DAux "S" marks document type 1 and "N" marks type 3; the class comment calls them
        // posted and not posted.
        add("Tipod_cc", {{"TDoc_Cod", 1}, {"TDoc_DAux", "S"}});
        add("Tipod_cc", {{"TDoc_Cod", 3}, {"TDoc_DAux", "N"}});
        // The description "VENDA " keeps its trailing space exactly as it is stored.
        add("Histcc", {{"Cod_Histo", 1}, {"Desc_Histo", "VENDA "}, {"Tipo_Histo", "0"}});
        add("Histcc", {{"Cod_Histo", 10}, {"Desc_Histo", "RECEBIMENTO"}, {"Tipo_Histo", "1"}});
        add("Histcc",
            {{"Cod_Histo", 20}, {"Desc_Histo", "JUROS RECEBIDOS"}, {"Tipo_Histo", "1"}, {"TipoContabil", "D"}});
    }

    void add(const QString& table, const testing_support::FieldValues& values)
    {
        testing_support::addRow(company.db(), table, values);
    }

    // A receivable ("0") or payable ("1") document due 30 days after entry.
    void addDocument(qint64 customer, const QString& number, const QDate& entered, double amount,
                     const testing_support::FieldValues& more = {}, const QString& side = QStringLiteral("0"))
    {
        // Defaults: branch 1, due 30 days after entry, Tipo_Vcto "P", history 1 and document type
        // 1. For example, a document entered on 1 January falls due on 31 January.
        testing_support::FieldValues values{
            {"Filial", 1},         {"Sistema", side},     {"Cod_Clifor", customer},
            {"Duplicata", number}, {"Data_Ent", entered}, {"Data_Ven", entered.addDays(30)},
            {"Tipo_Vcto", "P"},    {"Valor", amount},     {"Cod_Histo", 1},
            {"TDoc_Cod", 1}};
        // An entry in more whose field is already present replaces that value in place, so
        // {"TDoc_Cod", 3} turns type 1 into 3. A field not yet present is appended.
        for (const auto& value : more) {
            auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == value.first; });
            if (it != values.end())
                it->second = value.second;
            else
                values.append(value);
        }
        add("Duplicat", values);
    }

    // A settlement of a document, accounted on its payment date unless told.
    void addSettlement(qint64 customer, const QString& number, const QDate& entered, const QDate& paid, double amount,
                       int history = 10, int bank = 1, const QDate& accounted = {}, int sequence = 1,
                       const QString& side = QStringLiteral("0"))
    {
        // The accounting date defaults to the payment date when accounted is left as an invalid
        // QDate.
        add("Baixadpl", {{"Filial", 1},
                         {"Sistema", side},
                         {"Cod_Clifor", customer},
                         {"Duplicata", number},
                         {"Data_Ent", entered},
                         {"Num_Seq", sequence},
                         {"Data_Pag", paid},
                         {"Data_Con", accounted.isValid() ? accounted : paid},
                         {"Valor", amount},
                         {"Cod_Histo", history},
                         {"Cod_Banco", bank}});
    }

    // Runs the statement directly on the company database and returns what Query::exec reports.
    int exec(const QString& statement)
    {
        db::Query q(company.db(), statement);
        return q.exec();
    }
    QStringList rows(const QString& statement) { return testing_support::queryRows(company.db(), statement); }
    // Every line: "filial|lote|tipo|conta|D_C|valor|historico|documento".
    QStringList lines()
    {
        // Ordered by Autoincremento, so the lines come back in the order they were written.
        return rows(QStringLiteral("Select Filial, Num_Lote, Tipo_Lote, Cod_Reduz, D_C, Vlr_Contab, Historico, "
                                   "Documento from Loteictb order by Autoincremento"));
    }
    QStringList headers()
    {
        // Sorted by branch, batch number and type, so the comparisons do not depend on write
        // order.
        return rows(QStringLiteral("Select Filial, Num_Lote, Tipo_Lote, Dt_Movim, Sistema from Lotectb order by "
                                   "Filial, Num_Lote, Tipo_Lote"));
    }
};
