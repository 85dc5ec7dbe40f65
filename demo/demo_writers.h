#pragma once

#include "demo/demo_model.h"

// The writers of each topic of the demo data. Each runs inside the caller's
// transaction and writes its rows through the context's database.
namespace demo {

// Installation folder
void writeCompanyTable(db::Database& installationDb);

// Company-wide rows (no branch code)
void writeCompanyRegisters(CompanyContext& ctx);  // Histcon, LocalCC, ContasReferencial
void writeAccessRows(CompanyContext& ctx);        // Acesso, Usuarios, permission tables
void writeSuiteCodeTables(CompanyContext& ctx);   // Tipod_cc, Histcc, Natuoper, Munic

// Rows of one branch
void writeBranchRows(BranchContext& ctx);       // Filial, module configuration, Limitcod, parameters
void writeChart(BranchContext& ctx);            // Conniv1..8, Contas
void writeBranchRegisters(BranchContext& ctx);  // Centcust, Negocio, Clifor, Banco, group grants
void writeInvoices(BranchContext& ctx);         // Notas, Notai and the receivables they generate
void writeReceivables(BranchContext& ctx);      // Duplicat, Baixadpl, Aditivo
// Journal batches with exactly `lines` entry lines; returns the batches written.
qint64 writeJournal(BranchContext& ctx, qint64 lines);

}  // namespace demo
