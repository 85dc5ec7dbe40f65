/*
 * Test helpers that insert rows straight into the company database: asset accounts in Contas with
 * acquisition date, useful life, annual rate, end month and a ContraP link, plain accounts that
 * continue that chain, and monthly Slcon balance rows. Amounts are given as text and pass through
 * Money::parse().value() before being stored as doubles, so every amount string must parse. rows()
 * reads query results back for assertions.
 */
#pragma once

#include "chart/chart_listing_fixture.h"
#include "common/money.h"
#include "database/query.h"
#include "support/query_rows.h"

#include <QDate>

// Shared by the logic and window tests of the fixed assets: a report printer
// on branch 1 (see ListingFixture), asset accounts with their ContraP chain,
// and balance rows whose figures can be followed by hand.
struct AssetsFixture : ListingFixture {
    // By default an asset sits in Nivel4 "012" and Nivel5 "0101" on branch 1, with no cost centre.
    struct Asset {
        Asset(qint64 code, QString name, QDate acquired, int usefulLife, QString annualRate, QString endMonth,
              qint64 accumulated, QString nivel4 = QStringLiteral("012"), QString nivel5 = QStringLiteral("0101"),
              QString costCentre = {}, int branch = 1)
            : code(code), name(std::move(name)), acquired(acquired), usefulLife(usefulLife),
              annualRate(std::move(annualRate)), endMonth(std::move(endMonth)), accumulated(accumulated),
              nivel4(std::move(nivel4)), nivel5(std::move(nivel5)), costCentre(std::move(costCentre)), branch(branch)
        {
        }
        qint64 code;
        QString name;
        QDate acquired;
        int usefulLife;
        // A comma is the decimal mark, as in "33,333".
        QString annualRate;  // "20", "33,333"
        QString endMonth;    // AnoMesFimDepr
        // The code of the accumulated-depreciation account, stored as the asset's ContraP.
        qint64 accumulated;
        QString nivel4;
        QString nivel5;
        QString costCentre;
        int branch;
    };

    // A plain account (an accumulated-depreciation or expense account).
    void addPlainAccount(qint64 code, qint64 contraP, const QString& name = {}, int branch = 1)
    {
        // An empty name gives "CONTA <code>", for example "CONTA 900".
        testing_support::addRow(company.db(), QStringLiteral("Contas"),
                                {{"Filial", branch},
                                 {"Cod_Reduz", code},
                                 {"Nome", name.isEmpty() ? QStringLiteral("CONTA %1").arg(code) : name},
                                 {"Nivel1", "01"},
                                 {"ContraP", contraP}});
    }

    void addAsset(const Asset& a)
    {
        testing_support::addRow(company.db(), QStringLiteral("Contas"),
                                {{"Filial", a.branch},
                                 {"Cod_Reduz", a.code},
                                 {"Nome", a.name.isEmpty() ? QStringLiteral("BEM %1").arg(a.code) : a.name},
                                 {"Nivel1", "01"},
                                 {"Nivel4", a.nivel4},
                                 {"Nivel5", a.nivel5},
                                 {"Data_Aquis", a.acquired.isValid() ? QVariant(a.acquired) : QVariant()},
                                 {"VidaUtil", a.usefulLife},
                                 {"PercDeprAno", Money::parse(a.annualRate).value().toDouble()},
                                 {"AnoMesFimDepr", a.endMonth},
                                 {"ContraP", a.accumulated},
                                 {"Cod_CCusto", a.costCentre.isEmpty() ? QVariant() : QVariant(a.costCentre)}});
    }

    // The usual chain: accumulated depreciation 900 -> expense 950.
    void addChain()
    {
        // Account 900 points to 950 through ContraP, and 950 ends the chain with 0.
        addPlainAccount(900, 950, QStringLiteral("(-) DEPR. ACUMULADA"));
        addPlainAccount(950, 0, QStringLiteral("DESPESA DE DEPRECIACAO"));
    }

    void addBalance(const QString& month, qint64 account, const QString& debit, const QString& credit,
                    qint64 business = 0, int branch = 1)
    {
        // The dollar columns are always 0; the business code defaults to 0 and the branch to 1.
        testing_support::addRow(company.db(), QStringLiteral("Slcon"),
                                {{"Filial", branch},
                                 {"Ano_Mes", month},
                                 {"Cod_Reduz", account},
                                 {"CodNegocio", business},
                                 {"Sld_DebVlr", Money::parse(debit).value().toDouble()},
                                 {"Sld_CreVlr", Money::parse(credit).value().toDouble()},
                                 {"Sld_DebDol", 0.0},
                                 {"Sld_CreDol", 0.0}});
    }

    QStringList rows(const QString& statement) { return testing_support::queryRows(company.db(), statement); }
};
