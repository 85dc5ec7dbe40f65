#pragma once

#include "database/local_sql.h"
#include "database/local_sql_tokens.h"

#include <QList>
#include <QString>

namespace db {

// What a statement run through Query may do besides reading the company's
// tables, checked by the engine as it compiles the statement
// (EngineBackend::guardAccess). The program's own statements may do all of it; a
// statement typed by a person (the command line's sql) writes only when
// allowed and never reads a password (Usuarios.Senha, Acesso.Conteudo,
// Empresa.PWD).
// A value bound without its parameter is refused for a typed statement (a
// misspelt --param); the program may bind one set of values for several
// statements.
struct StatementAccess {
    bool writes = true;          // INSERT, UPDATE, DELETE, ALTER TABLE ... ADD
    bool passwordFields = true;  // read a field that holds a password
    bool spareValues = true;     // bind a value that no parameter takes
};

}  // namespace db

namespace db::local_sql {

// What no statement of the dialect may hold, refused before anything is
// translated or run (throws LocalSqlError saying what and where):
//  - a NUL character, after which the engine would read no further;
//  - the engine's own parameter marks (?, ?1, :1, @name, $name, #name) and its
//    [name] and `name` quoting: the translator would not count their values;
//  - outside quotes and names, a character that is not ASCII (the engine
//    reads such characters as part of a name);
//  - a statement other than SELECT, INSERT, UPDATE, DELETE and ALTER TABLE
//    (DROP, CREATE, PRAGMA, ATTACH, WITH, transactions...);
//  - RETURNING: a changed-row count is what a writing statement answers;
//  - a name of an internal table (the catalog "_catalogo", any name that
//    begins with '_', and the engine's own "sqlite_" and "pragma_" tables).
// tokens: the statement's tokens; significant: those without blanks and comments.
void refuseForeignText(const QString& statement, const QList<Token>& tokens);
void refuseForeignStatement(const QList<Token>& significant, const QString& rowIdentity = {});

// The same rule for the tables a translation names (a quoted name or a path).
void refuseInternalTables(const TranslatedStatement& statement);

// True for the name of a table kept by the engine layer itself, and the
// refusal of a statement that names one.
bool isInternalTableName(const QString& bareName);
QString internalTableRefusal(const QString& bareName);

}  // namespace db::local_sql
