#pragma once

#include "balances/ledger_row_source.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace db {
class Database;
}

namespace balances {

// What a ledger inquiry asks: one account of a branch over a period.
struct LedgerRequest {
    int branch = 0;
    qint64 account = 0;
    QDate from;
    QDate to;
    qint64 business = 0;  // 0: every business
    bool dollar = false;  // "Em Dolar": Vlr_Dolar and the dollar balances
    bool daily = false;   // "Total Diario": day and month subtotal rows
};

inline const QString accountMissingText = QStringLiteral("Codigo Da Conta Nao Cadastrada");

// Throws AppError(accountMissingText) when it is not.
void requireLedgerAccount(db::Database& database, int branch, qint64 account);

// "Consulta Razao": eight cells a row, "DIA", "LOTE", "HISTORICO",
// "DEBITO", "CREDITO", "SALDO", the side and the line's Autoincremento.
//
// The first row ("SALDO MES ANTERIOR") holds the balance rows of the month
// before the start date's month; lines of the start month dated before the
// start date are added to the running balance without being shown. Each
// shown entry has the date "dd/mm", the batch "%6.6d-%1.1d", the amount
// under its side ("%10.2n") and the running balance ("%13.2n") with "D",
// "C" or a blank. With `daily`, "SALDO DIARIO:" and "SALDO MENSAL:" rows
// come before a line of a new day or month; a last "SALDO MENSAL:" row
// always closes the list when anything was shown.
//
// A zero-amount line opens a history of several rows: each following line
// of the period (of the business asked for) adds a row with only its history
// and Autoincremento, up to the first line with an amount, whose amount,
// side and running balance complete the last row. A run of zero-amount
// lines that the period ends before any amount ends at its last line, which
// takes the amount 0,00 under its own side and the running balance. The
// entry belongs to the day and month of its first line.
//
// Reads the account's lines only, through the index led by the branch,
// account and date, a part at a time: each part resumes after the last line
// read, and no read stays open between parts. Throws AppError for an
// account not in the chart or an invalid date.
QStringList ledgerHeadings();
std::unique_ptr<LedgerRowSource> ledgerRowSource(db::Database& database, const LedgerRequest& request);
QList<LedgerRow> ledgerRows(db::Database& database, const LedgerRequest& request);

// "Consulta razão": seven cells a row, "Data", "Lote", "Histórico",
// "Debito", "Credito", "Saldo", "D/C", amounts "###,###,##0.00".
//
// Covers the start date's month only: thirty blanks + "SALDO ANTERIOR:"
// with the balance of the month before, the lines of the month dated from
// the start date to the end date (in the order they were keyed), and thirty
// blanks + "SALDO ATUAL:" with the final balance. Each row shows its amount
// under its side and the balance after it with "D", "C" or a blank (zero).
// A balance row's amount goes under "Debito" when it is zero. `dollar` and
// `daily` are not used.
//
// Reads the account's lines only, through the index led by the branch,
// month and account. Throws AppError for an account not in the chart or an
// invalid date.
QStringList monthLedgerHeadings();
QList<LedgerRow> monthLedgerRows(db::Database& database, const LedgerRequest& request);
std::unique_ptr<LedgerRowSource> monthLedgerRowSource(db::Database& database, const LedgerRequest& request);

}  // namespace balances
