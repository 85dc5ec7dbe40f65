/*
 * Checks dialect statements before and after translation, throwing LocalSqlError with a message
 * that names the offending text and its 1-based position. refuseForeignText works on every token
 * of the raw statement, and refuseForeignStatement on the significant tokens. refuseInternalTables
 * checks the table names a translation collected. translateLocalSql calls them in that order.
 * Positions are a token's offset plus one.
 */
#include "database/local_sql_access_guard.h"

namespace db::local_sql {

namespace {

// Offset of the first character of text that is not ASCII, -1 when none.
qsizetype firstNonAscii(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // This compares UTF-16 code units, so a character outside the BMP is found at its first
        // surrogate and reported as a value of D800 or above.
        if (text.at(i).unicode() >= 0x80)
            return i;
    }
    return -1;
}

// The mark with the name or number written right after it ("@a", "?1").
QString markText(const QList<Token>& tokens, int i)
{
    QString text = tokens.at(i).text;
    // Only the immediately following token is appended, so "@ a" with a blank in between reports
    // just "@".
    if (i + 1 < tokens.size() &&
        (tokens.at(i + 1).kind == TokenKind::Identifier || tokens.at(i + 1).kind == TokenKind::Number))
        text += tokens.at(i + 1).text;
    return text;
}

void refuseSymbol(const QList<Token>& tokens, int i)
{
    const Token& t = tokens.at(i);
    static const QStringList parameterMarks{QStringLiteral("?"), QStringLiteral(":"), QStringLiteral("@"),
                                            QStringLiteral("$"), QStringLiteral("#")};
    static const QStringList quotes{QStringLiteral("["), QStringLiteral("]"), QStringLiteral("`")};
    // Any of these marks that arrives as a Symbol token is refused, whatever follows it.
    if (parameterMarks.contains(t.text))
        throw LocalSqlError(QStringLiteral("Parâmetro \"%1\" na posição %2 não é do SQL local: os parâmetros são "
                                           "escritos :Nome")
                                .arg(markText(tokens, i))
                                .arg(t.position + 1));
    if (quotes.contains(t.text))
        throw LocalSqlError(QStringLiteral("Aspas %1 na posição %2 não são do SQL local: os nomes vão entre aspas "
                                           "duplas")
                                .arg(t.text)
                                .arg(t.position + 1));
}

// This is compared against the upper-cased first word, so the case of the statement's keyword does
// not matter.
const QStringList statementKinds{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                 QStringLiteral("DELETE"), QStringLiteral("ALTER")};

}  // namespace

QString internalTableRefusal(const QString& bareName)
{
    return QStringLiteral("A tabela interna %1 não pode ser usada numa instrução SQL").arg(bareName);
}

bool isInternalTableName(const QString& bareName)
{
    return bareName.startsWith(QLatin1Char('_')) ||
           bareName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
           bareName.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive);
}

void refuseForeignText(const QString& statement, const QList<Token>& tokens)
{
    // This is checked on the raw text before any token, so a NUL inside quotes is refused as well.
    const qsizetype nul = statement.indexOf(QChar(0));
    if (nul >= 0)
        throw LocalSqlError(QStringLiteral("Caractere nulo na posição %1 da instrução SQL").arg(nul + 1));
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens.at(i);
        if (t.kind == TokenKind::Symbol)
            refuseSymbol(tokens, i);
        // Only symbols and whitespace are scanned for non-ASCII characters; identifiers, quoted
        // values and the other token kinds are not checked here.
        const bool unnamed = t.kind == TokenKind::Symbol || t.kind == TokenKind::Whitespace;
        const qsizetype foreign = unnamed ? firstNonAscii(t.text) : -1;
        // The code unit is printed as upper-case hex padded to four digits, so 0xE9 gives
        // "U+00E9". The position adds the offset within the token.
        if (foreign >= 0)
            throw LocalSqlError(
                QStringLiteral("Caractere U+%1 na posição %2 fora de aspas na instrução SQL")
                    .arg(
                        QString::number(t.text.at(foreign).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                    .arg(t.position + foreign + 1));
    }
}

void refuseForeignStatement(const QList<Token>& significant, const QString& rowIdentity)
{
    const Token& first = significant.first();
    const QString kind = first.text.toUpper();
    // The kind check keeps a non-identifier token spelled like a statement word, such as a quoted
    // one, from being taken as the statement's kind.
    if (first.kind != TokenKind::Identifier || !statementKinds.contains(kind))
        throw LocalSqlError(QStringLiteral("Instrução SQL não permitida: %1 (só SELECT, INSERT, UPDATE, DELETE e "
                                           "ALTER TABLE ... ADD)")
                                .arg(kind));
    // RETURNING is refused anywhere in the statement, even where it would be a name.
    for (const Token& t : significant) {
        if (t.isWord("RETURNING"))
            throw LocalSqlError(QStringLiteral("RETURNING na posição %1 não é permitido: uma instrução que altera "
                                               "dados responde só quantas linhas alterou")
                                    .arg(t.position + 1));
        // The engine's row identity column may be named ("_linha"); no table is.
        if (t.kind == TokenKind::Identifier && isInternalTableName(t.text) &&
            t.text.compare(rowIdentity, Qt::CaseInsensitive) != 0)
            throw LocalSqlError(internalTableRefusal(t.text));
    }
}

void refuseInternalTables(const TranslatedStatement& statement)
{
    // This pass covers table names that were not plain identifiers in the text, such as
    // double-quoted names or ".DB" file names.
    for (const QString& table : statement.tables) {
        if (isInternalTableName(table))
            throw LocalSqlError(internalTableRefusal(table));
    }
}

}  // namespace db::local_sql
