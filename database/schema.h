#pragma once

#include "database/table_def.h"

#include <QDate>
#include <QList>

namespace db::schema {

// Every table a company directory holds: accounting, branch and configuration,
// work, audit vocabulary, permission, parameter and the suite's other modules'
// tables. Opening a company creates those it lacks.
const QList<TableDef>& companyTables();

// The layout of one company table by name (any case, with or without ".DB");
// nullptr when the name is not a fixed layout (monthly logs are templates).
const TableDef* companyTable(const QString& name);

// The installation's company table, kept in the home folder.
const TableDef& empresaTable();

// Monthly tables created on first use.
TableDef auditLogTable(int month, int year);  // "LogSys_<MM>_<YYYY>"
TableDef accessLogTable(const QDate& day);    // "Log<YYMM>"
TableDef con301CopyTable(const QString& mm);  // "Con301_<MM>", same layout as Con301

}  // namespace db::schema
