#pragma once

#include <QString>

namespace db {

class Database;

// A field as the table's indexes hold it, for a condition of a statement
// that should be answered from an index: equal terms on the leading fields
// of an index let the engine search it instead of scanning the table.
// alias: the table's name or alias in the statement ("i" -> "i.Filial").
// Compare a term with a bound value or with another term, never with a bare
// field. Throws EngineError for an unknown table or field.
QString indexedTerm(Database& database, const QString& table, const QString& field, const QString& alias = {});

// A statement with each "{Table alias.Field}" replaced by its indexed term:
// "{Loteictb i.Filial} = :Filial" -> "coalesce(i.Filial,...) = :Filial".
QString withIndexedTerms(Database& database, const QString& statement);

}  // namespace db
