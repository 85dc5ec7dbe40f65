/*
 * Shared base for the entries tests. It builds a company session with accounts 10, 20 and 30 on
 * branch 1 and account 40 on branch 2, plus history 5, customer 77 and branch 1's Filial row. It
 * signs on with store 3 and points the session at settings and a scripted prompt kept in a
 * temporary home. Tests write lines through BatchWriter with a fixed today, then read results back
 * as pipe-joined strings through rows, lines, headers and audit.
 */
#pragma once

#include "database/query.h"
#include "entries/batch_writer.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "support/company_session.h"
#include "support/query_rows.h"
#include "support/sign_on_fixture.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

// A company on branch 1 with a few accounts, a history and a customer,
// signed on as "ANA", with an audit log that writes without pauses.
struct EntriesFixture : testing_support::CompanySession {
    // Every BatchWriter gets this fixed date, so fields it stamps, such as Dt_Lancam, come out as
    // 2025-03-20.
    static inline const QDate today{2025, 3, 20};

    EntriesFixture()
    {
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        // The session holds only pointers to settings and prompt; both are members of this
        // fixture.
        session.settings = &settings;
        session.userCode = QStringLiteral("ANA");
        session.companyStore = 3;
        session.accessPrompt = &prompt;
        for (const auto& [code, name] : {std::pair{10, "CAIXA"}, {20, "BANCO"}, {30, "FORNECEDORES"}})
            testing_support::addRow(company.db(), "Contas",
                                    {{"Filial", 1}, {"Cod_Reduz", code}, {"Nome", QString::fromUtf8(name)}});
        // Account 40 lives on branch 2, so tests can see that other branches are left alone.
        testing_support::addRow(company.db(), "Contas", {{"Filial", 2}, {"Cod_Reduz", 40}, {"Nome", "OUTRA FILIAL"}});
        testing_support::addRow(company.db(), "Histcon", {{"HCodigo", 5}, {"HNome", "PAGTO"}});
        testing_support::addRow(company.db(), "Clifor", {{"Filial", 1}, {"Cod_Clifor", 77}, {"Nome", "ACME LTDA"}});
        testing_support::addRow(company.db(), "Filial", {{"Filial", 1}, {"Nome", "MATRIZ"}});
    }

    // A line written as a generator writes it; returns its Autoincremento.
    qint64 addLine(int branch, qint64 batch, int type, qint64 account, const QDate& date, qint64 cents = 100,
                   const QString& mark = {})
    {
        entries::BatchWriter writer(company.db(), today);
        entries::EntryLine line;
        line.batch = {branch, batch, type};
        line.account = account;
        line.amount = Money::fromCents(cents);
        line.date = date;
        line.mark = mark;
        // Every line gets business 9, cheque CH1, history code 5 and second history H2, so a copy
        // shows which of these fields it kept.
        line.business = 9;
        line.cheque = QStringLiteral("CH1");
        line.historyCode = 5;
        line.secondHistory = QStringLiteral("H2");
        // Tests use the returned Autoincremento as the insertion order of the lines.
        return writer.appendLine(line);
    }

    void setProcessingDate(const QDate& date)
    {
        // Only branch 1's processing date changes.
        db::Query q(company.db(), QStringLiteral("Update Filial set DataProces = :Data where Filial = 1"));
        q.bind(QStringLiteral("Data"), date);
        q.exec();
    }

    QStringList rows(const QString& statement) { return testing_support::queryRows(company.db(), statement); }
    // The defaults match batch 777 type 1, which the entry window tests write; rows follow
    // Autoincremento order.
    QStringList lines(qint64 batch = 777, int type = 1)
    {
        return rows(QStringLiteral("Select Cod_Reduz, D_C, Vlr_Contab, Ano_Mes, Historico from Loteictb "
                                   "where Num_Lote = %1 and Tipo_Lote = %2 order by Autoincremento")
                        .arg(batch)
                        .arg(type));
    }
    QStringList headers()
    {
        // Headers of every branch come back, sorted by number and type.
        return rows(QStringLiteral("Select Filial, Num_Lote, Tipo_Lote, Dt_Movim, Sistema, TotLot_Deb, TotLot_Cre "
                                   "from Lotectb order by Num_Lote, Tipo_Lote"));
    }
    QStringList audit()
    {
        // The audit table name is built from the real current date, not from the fixture's today.
        return rows(QStringLiteral("Select Acao, Log from %1").arg(session::auditLogTableName(QDate::currentDate())));
    }

    // home is declared before settings, and members are built in declaration order, so the folder
    // exists when settings take its path.
    QTemporaryDir home;
    session::ProgramSettings settings{home.path()};
    testing_support::ScriptedAccessPrompt prompt;
};
