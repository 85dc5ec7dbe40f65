/*
 * Joins the topic groups into one list of company layouts, looks a layout up by a loosely written
 * name, and names the monthly layouts. The list and the name index are function-local statics, so
 * each is built on first use and the pointers companyTable returns stay valid for the rest of the
 * program.
 */
#include "database/schema.h"

#include "database/schema/schema_parts.h"

#include <QHash>

namespace db::schema {

namespace {

QList<TableDef> buildCompanyTables()
{
    QList<TableDef> tables;
    tables << parts::accountingTables() << parts::branchConfigTables() << parts::workTables()
           << parts::auditPermissionTables() << parts::accessTables() << parts::suiteTables();
    return tables;
}

// Lower-case name -> position in companyTables().
QHash<QString, qsizetype> buildNameIndex(const QList<TableDef>& tables)
{
    QHash<QString, qsizetype> byName;
    // Names that differ only in case collide here; insert keeps the later position.
    for (qsizetype i = 0; i < tables.size(); ++i)
        byName.insert(tables[i].name.toLower(), i);
    return byName;
}

// "\"Contas.DB\"", "contas.db" and "CONTAS" all name Contas.
QString bareTableName(const QString& name)
{
    // For example, "\"Contas.DB\"" is trimmed, loses its quotes and then ".DB", and is lowered to
    // "contas".
    QString bare = name.trimmed();
    if (bare.size() >= 2 && bare.startsWith(QLatin1Char('"')) && bare.endsWith(QLatin1Char('"')))
        bare = bare.mid(1, bare.size() - 2).trimmed();
    if (bare.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        bare.chop(3);
    return bare.toLower();
}

}  // namespace

const QList<TableDef>& companyTables()
{
    static const QList<TableDef> tables = buildCompanyTables();
    return tables;
}

const TableDef* companyTable(const QString& name)
{
    // The index is built once from companyTables(), so it always refers to positions in that same
    // list.
    static const QHash<QString, qsizetype> byName = buildNameIndex(companyTables());
    const auto it = byName.constFind(bareTableName(name));
    return it == byName.constEnd() ? nullptr : &companyTables()[*it];
}

const TableDef& empresaTable()
{
    static const TableDef table = parts::empresa();
    return table;
}

TableDef auditLogTable(int month, int year)
{
    TableDef table = parts::auditLogLayout();
    // Month and year are zero-padded to two and four digits, so month 3 gives "03".
    table.name = QStringLiteral("LogSys_%1_%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
    return table;
}

TableDef accessLogTable(const QDate& day)
{
    TableDef table = parts::accessLogLayout();
    // yyMM puts the last two digits of the year before the month.
    table.name = QStringLiteral("Log") + day.toString(QStringLiteral("yyMM"));
    return table;
}

TableDef con301CopyTable(const QString& mm)
{
    TableDef table = parts::con301();
    table.name = QStringLiteral("Con301_") + mm;
    return table;
}

}  // namespace db::schema
