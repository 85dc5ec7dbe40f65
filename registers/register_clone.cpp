#include "registers/register_clone.h"

#include "common/ui_port.h"
#include "database/data_services.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/local_sql.h"
#include "database/query.h"
#include "database/table.h"
#include "registers/register_clone_key.h"
#include "session/installation.h"
#include "session/session_context.h"

#include <QDir>

#include <memory>
#include <optional>

namespace registers {

CompanyPicker::~CompanyPicker() = default;

namespace {

// The directory of the chosen company: the data root of the installation
// followed by the company's Diretorio. Empty when the company is unknown.
QString destinationDirectory(const session::SessionContext& session, const QString& companyCode)
{
    if (!session.installation)
        return {};
    bool ok = false;
    const int code = companyCode.trimmed().toInt(&ok);
    if (!ok)
        return {};
    const std::optional<session::CompanyRow> company = session::readCompany(*session.installation, code);
    if (!company)
        return {};
    return session::Installation(session.homeFolder).companyDirectory(company->diretorio);
}

// The destination company's database: the session's own when the chosen
// company is the current one, else a session opened on its directory.
db::Database& openDestination(session::SessionContext& session, const QString& directory,
                              std::unique_ptr<db::Database>& owned)
{
    if (QDir::cleanPath(directory) == QDir::cleanPath(session.company->directory()))
        return *session.company;
    owned = db::Database::openCompany(directory);  // refuses a directory that does not exist
    return *owned;
}

void bindKey(db::Query& query, const RegisterKey& key)
{
    for (const auto& [name, value] : key.parameters)
        query.bind(name, value);
}

// Stands the destination table on the row the key statement found there.
bool locateKey(db::Table& table, const RegisterKey& key)
{
    if (table.locate(key.fields, key.values))
        return true;
    // A blank text key may be stored as an empty text rather than a null.
    // (A null QString would be bound as NULL again: the empty text is not null.)
    QVariantList blanks = key.values;
    bool anyNull = false;
    for (QVariant& value : blanks)
        if (value.isNull()) {
            value = QStringLiteral("");
            anyNull = true;
        }
    return anyNull && table.locate(key.fields, blanks);
}

bool copyRow(session::SessionContext& session, Ui& ui, const QString& directory, const QString& keyNames,
             const QString& keyValues, const QString& tableFile)
{
    std::unique_ptr<db::Database> ownedDestination;
    db::Database& destinationDb = openDestination(session, directory, ownedDestination);
    db::Database& sourceDb = *session.company;

    const RegisterKey key = buildRegisterKey(sourceDb.tableDef(tableFile), tableFile, keyNames, keyValues);

    db::Query source(sourceDb, key.statement);
    bindKey(source, key);
    source.open();
    if (source.eof())
        throw db::EngineError(db::engine_text::recordDeleted);

    db::Query existing(destinationDb, key.statement);
    bindKey(existing, key);
    existing.open();
    const bool exists = !existing.eof();
    existing.close();

    db::Table destination(destinationDb, tableFile);
    destination.open();
    if (!exists) {
        destination.append();
    } else {
        if (!ui.confirm(clone_text::alreadyExists))
            return false;
        if (!locateKey(destination, key))
            throw db::EngineError(db::engine_text::recordDeleted);
        if (!db::editWithRetry(destination, ui))
            return false;
    }

    const db::TableDef& layout = destination.def();
    for (int column = 0; column < source.fieldCount(); ++column) {
        const QString name = source.fieldName(column);
        const db::FieldDef* field = layout.field(name);
        if (!field)
            throw db::EngineError(db::engine_text::fieldNotFound(name));
        if (field->type == db::FieldType::AutoInc)
            continue;
        destination.setValue(field->name, source.value(column));
    }
    if (!db::postAndSave(destination, ui)) {
        destination.cancel();
        return false;
    }
    return true;
}

}  // namespace

bool cloneRegisterRow(session::SessionContext& session, Ui& ui, CompanyPicker& picker, const QString& keyNames,
                      const QString& keyValues, bool alwaysAsk, bool forget, const QString& tableFile)
{
    if (forget)
        picker.rememberedCompany.clear();
    if (alwaysAsk || picker.rememberedCompany.isEmpty())
        picker.rememberedCompany = picker.pickCompany(session).trimmed();
    if (picker.rememberedCompany.isEmpty()) {
        ui.info(clone_text::noCompanyChosen);
        return false;
    }

    try {
        const QString directory = destinationDirectory(session, picker.rememberedCompany);
        if (directory.isEmpty()) {
            ui.error(clone_text::companyNotFound);
            return false;
        }
        return copyRow(session, ui, directory, keyNames, keyValues, tableFile);
    } catch (const db::EngineError& e) {
        ui.error(e.message());
    }
    return false;
}

}  // namespace registers
