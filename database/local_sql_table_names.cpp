/*
 * Turns the text a statement uses for a table into a bare table name, plus the full path when a
 * folder is present. tableRefFromName handles a whole name or path. readTableRef recognizes a name
 * at a token position and passes quoted names on to tableRefFromName.
 */
#include "database/local_sql_table_names.h"

#include <algorithm>

namespace db::local_sql {

namespace {

bool hasFolder(const QString& text)
{
    return text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('/'));
}

bool endsInDb(const QString& text)
{
    return text.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

}  // namespace

TableRef tableRefFromName(const QString& text)
{
    TableRef ref;
    QString name = text.trimmed();
    if (hasFolder(name)) {
        ref.path = name;
        // Either separator counts, whichever comes last: "C:\dados/Contas.db" gives "Contas.db"
        // and then "Contas".
        const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
        name = name.mid(cut + 1);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // A leading dot is no extension, so a file named ".db" keeps ".db" as its name.
        if (dot > 0)
            name.truncate(dot);
    } else if (endsInDb(name)) {
        name.chop(3);
    }
    ref.bareName = name;
    return ref;
}

std::optional<TableRef> readTableRef(const QList<Token>& tokens, int& index)
{
    const Token& t = tokens.at(index);
    if (t.kind == TokenKind::DoubleQuoted)
        return tableRefFromName(t.value);
    if (t.kind != TokenKind::Identifier)
        return std::nullopt;
    // "Contas.DB" arrives as three tokens (word, ".", DB); the index moves to the DB token and the
    // name is the word alone. A bare word keeps its spelling and gets no path.
    if (index + 2 < tokens.size() && tokens.at(index + 1).isSymbol(".") && tokens.at(index + 2).isWord("DB")) {
        index += 2;
        return TableRef{t.text, {}};
    }
    return TableRef{t.text, {}};
}

}  // namespace db::local_sql
