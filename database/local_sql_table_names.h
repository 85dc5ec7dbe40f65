#pragma once

#include "database/local_sql_tokens.h"

#include <QList>
#include <QString>

#include <optional>

namespace db::local_sql {

// A table as a statement names it: "Contas.DB", "contas", or a full path
// such as "C:\Arquivos de programas\Velkor\Empresa.db" or "/srv/velkor/Empresa.db".
struct TableRef {
    QString bareName;  // "Contas", "Empresa": the file name without folder and extension
    QString path;      // the full path when one was given, else empty
};

TableRef tableRefFromName(const QString& text);

// Reads a table name where the grammar expects one: a bare word, a word
// followed by ".DB" (Contas.DB), or a double-quoted name or path. index is
// the first token of the name and is left on its last token. Returns nothing
// (index unchanged) when the tokens there are no table name.
std::optional<TableRef> readTableRef(const QList<Token>& tokens, int& index);

}  // namespace db::local_sql
