/*
 * Installs a SQLite authorizer for the guard's lifetime that routes every action to decide. decide
 * allows selects and column reads but refuses a few functions, internal tables, and password
 * fields unless access allows them. Row writes and ALTER TABLE go through decideWrite, and any
 * other action is refused. refuse keeps the first message and returns SQLITE_DENY, which makes the
 * statement fail to compile.
 */
#include "database/sqlite/sqlite_access_guard.h"

#include "database/local_sql_access_guard.h"
#include "database/sqlite/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace db {

namespace {

// The tables of the engine layer (the catalog). The engine's own tables are
// read and written while a field is added, and a statement cannot name them
// (the dialect's guard refuses their names), so they pass here.
bool isInternalTable(const QString& table)
{
    // Any table whose name starts with an underscore counts as internal, such as _versao_esquema.
    return table.startsWith(QLatin1Char('_'));
}

// Table and field pairs, matched without regard to case.
const std::pair<const char*, const char*> passwordFields[] = {
    {"Usuarios", "Senha"},
    {"Acesso", "Conteudo"},
    {"Empresa", "PWD"},
};

// Functions that reach outside the database.
const char* const refusedFunctions[] = {"load_extension", "fts3_tokenizer"};

bool isRowWrite(int action)
{
    return action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
}

bool isPasswordField(const QString& table, const QString& field)
{
    for (const auto& [t, f] : passwordFields) {
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0 &&
            field.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

SqliteAccessGuard::SqliteAccessGuard(const QSqlDatabase& connection, const StatementAccess& access)
    : handle_(SqliteStatement::handleOf(connection)), access_(access)
{
    sqlite3_set_authorizer(handle_, &SqliteAccessGuard::authorize, this);
}

SqliteAccessGuard::~SqliteAccessGuard()
{
    sqlite3_set_authorizer(handle_, nullptr, nullptr);
}

int SqliteAccessGuard::authorize(void* guard, int action, const char* first, const char* second, const char*,
                                 const char*)
{
    // The database and trigger names are ignored; table, column and function names arrive as UTF-8
    // and are converted.
    return static_cast<SqliteAccessGuard*>(guard)->decide(action, QString::fromUtf8(first), QString::fromUtf8(second));
}

int SqliteAccessGuard::decide(int action, const QString& first, const QString& second)
{
    switch (action) {
    case SQLITE_SELECT:
        // The SELECT itself passes; each column it reads comes separately as SQLITE_READ.
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        for (const char* name : refusedFunctions) {
            if (second.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return refuse(QStringLiteral("A função %1 não pode ser usada numa instrução SQL").arg(second));
        }
        return SQLITE_OK;
    case SQLITE_READ:
        if (isInternalTable(first))
            return refuse(local_sql::internalTableRefusal(first));
        // A "*" reaches here once per column, so it is refused as soon as it expands to a password
        // field.
        if (!access_.passwordFields && isPasswordField(first, second))
            return refuse(QStringLiteral("O campo %1.%2 guarda senhas e não pode ser lido numa instrução SQL "
                                         "(nem por \"*\": nomeie os campos)")
                              .arg(first, second));
        return SQLITE_OK;
    case SQLITE_ALTER_TABLE:
        // first names the schema, second the table.
        return decideWrite(second);
    default:
        if (isRowWrite(action))
            return decideWrite(first);
        return refuse(QStringLiteral("Operação não permitida numa instrução SQL (%1 %2)").arg(action).arg(first));
    }
}

int SqliteAccessGuard::decideWrite(const QString& table)
{
    if (isInternalTable(table))
        return refuse(local_sql::internalTableRefusal(table));
    if (!access_.writes)
        return refuse(QStringLiteral("A instrução altera a tabela %1 e aqui só se pode ler").arg(table));
    return SQLITE_OK;
}

int SqliteAccessGuard::refuse(const QString& message)
{
    // Later refusals during the same compile keep the first message.
    if (refusal_.isEmpty())
        refusal_ = message;
    return SQLITE_DENY;
}

}  // namespace db
