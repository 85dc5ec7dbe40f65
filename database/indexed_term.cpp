/*
 * Turns a table's field into the term the database engine sorts and indexes it by, and rewrites
 * statement text so each braced table, alias and field token becomes that term.
 */
#include "database/indexed_term.h"

#include "database/database.h"
#include "database/engine_error.h"

#include <QRegularExpression>

namespace db {

QString indexedTerm(Database& database, const QString& table, const QString& field, const QString& alias)
{
    const FieldDef* def = database.tableDef(table).field(field);
    if (def == nullptr)
        throw EngineError(engine_text::fieldNotFound(field));
    // Without an alias the bare name is passed; with one it becomes "alias.Field". Either way the
    // name comes from the field definition, not from the caller's text.
    return database.engine().sortTerm(*def, alias.isEmpty() ? def->name : alias + QLatin1Char('.') + def->name);
}

QString withIndexedTerms(Database& database, const QString& statement)
{
    // The captures are table, alias and field. A token needs exactly one space and word characters
    // only, so any other braced text is copied unchanged.
    static const QRegularExpression token(QStringLiteral("\\{(\\w+) (\\w+)\\.(\\w+)\\}"));
    QString result;
    qsizetype from = 0;
    for (auto it = token.globalMatch(statement); it.hasNext();) {
        const auto match = it.next();
        result += statement.mid(from, match.capturedStart() - from);
        // The capture order differs from the argument order: capture 2 is the alias and goes last.
        result += indexedTerm(database, match.captured(1), match.captured(3), match.captured(2));
        from = match.capturedEnd();
    }
    return result + statement.mid(from);
}

}  // namespace db
