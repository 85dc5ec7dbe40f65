#pragma once

#include <QList>
#include <QString>

namespace db::local_sql {

// Lexical pieces of a local SQL statement. Whitespace and comments are kept
// as tokens so that the translated text keeps the statement's layout.
enum class TokenKind {
    Whitespace,
    Comment,     // -- to the end of the line, or /* ... */
    Identifier,  // a bare word: keyword, table, field, alias or function name
    Number,
    SingleQuoted,  // '...' with '' for a quote inside
    DoubleQuoted,  // "..." with "" for a quote inside
    Parameter,     // :Name, the name may hold '-' (":P-FIL")
    Symbol,        // operators and punctuation: ( ) , . ; * = <> <= >= != || ...
};

struct Token {
    TokenKind kind;
    QString text;   // exactly as written
    QString value;  // quoted tokens: the content without quotes; parameters: the name; else the text
    int position;   // offset of the first character in the statement

    bool isSignificant() const { return kind != TokenKind::Whitespace && kind != TokenKind::Comment; }
    bool isWord(const char* word) const;  // an Identifier equal to word, ignoring case
    bool isSymbol(const char* symbol) const;
};

// Splits a statement into tokens; throws LocalSqlError on an unterminated
// quoted text or comment.
QList<Token> tokenize(const QString& statement);

}  // namespace db::local_sql
