/*
 * Checks a movement date against the processing dates kept in Filial and in each module's
 * configuration table. processingDateGuard reads each date through processingDate and compares it
 * with isEarlier. Every check runs even after a refusal, so each failing check shows its own
 * warning.
 */
#include "database/processing_date_guard.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/table.h"

#include <optional>

namespace db {

namespace {

// Compared case-sensitively with moduleName: only this exact spelling skips the Filial check.
const QString accountingModule = QStringLiteral("CONTABILIDADE");

struct ModuleConfig {
    const char* module;
    const char* table;
    bool followsBranch;  // opened as a detail of the branch's Filial row
    QString message;
};

const QList<ModuleConfig>& moduleConfigs()
{
    // Built on first use. A module name matching none of these gets no configuration check, but
    // unless it is the accounting module it is still held to Filial.DataProces.
    static const QList<ModuleConfig> configs{
        {"ESTOQUE", "Estoqcfg", true, QStringLiteral("Lançamento no estoque menor que a data de processamento")},
        {"FATURAMENTO", "Faturcfg", false,
         QStringLiteral("Lançamento no faturamento menor que a data de processamento")},
        {"FINANCEIRO", "Crecfg", true, QStringLiteral("Lançamento no financeiro menor que a data de processamento")},
        {"ESCRITA", "Escricfg", true, QStringLiteral("Lançamento na escrita fiscal menor que a data de processamento")},
        {"CONTABILIDADE", "Contcfg", false,
         QStringLiteral("Lançamento na contabilidade menor que a data de processamento")},
    };
    return configs;
}

// The processing date held in `field` of the row the guard tests; nullopt
// when there is no such row or the date is null.
std::optional<QDate> processingDate(Database& database, const QString& tableName, const QString& field,
                                    qint64 branchCode, bool branchRowOnly)
{
    Table table(database, tableName);
    table.open();
    // When the branch has no row, a branch-only table gives nothing to compare. Any other table
    // falls back to its first row, and an empty table also gives nothing.
    if (!table.findKey({branchCode})) {
        if (branchRowOnly)
            return std::nullopt;
        table.first();
        if (table.eof())
            return std::nullopt;
    }
    if (table.isNull(field))
        return std::nullopt;
    return table.asDate(field);
}

// A missing date never refuses. Only a strictly earlier date fails: day 2 against day 3 refuses,
// while day 3 against day 3 passes.
bool isEarlier(const QDate& date, const std::optional<QDate>& processing)
{
    return processing && date < *processing;
}

}  // namespace

bool processingDateGuard(Database& database, qint64 branchCode, const QString& moduleName, const QDate& date, Ui& ui)
{
    bool allowed = true;
    try {
        if (moduleName != accountingModule &&
            isEarlier(date, processingDate(database, QStringLiteral("Filial"), QStringLiteral("DataProces"), branchCode,
                                           true))) {
            ui.warning(QStringLiteral("Lancamento menor que a data de processamento"));
            allowed = false;
        }
        for (const ModuleConfig& config : moduleConfigs()) {
            if (moduleName != QLatin1String(config.module))
                continue;
            if (isEarlier(date, processingDate(database, QLatin1String(config.table), QStringLiteral("Data"),
                                               branchCode, config.followsBranch))) {
                ui.warning(config.message);
                allowed = false;
            }
        }
    } catch (const EngineError& e) {
        // Warnings already shown stay on screen, and the date is refused whatever the earlier
        // checks found.
        ui.error(e.message());
        return false;
    }
    return allowed;
}

}  // namespace db
