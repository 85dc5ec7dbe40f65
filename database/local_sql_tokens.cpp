/*
 * Splits a statement into tokens that together cover every character, so the layout can be rebuilt
 * from their text. Scanner keeps one position, and next looks at the character there and
 * dispatches to blanks, comments, quoted text, parameters, numbers, words or symbols. Each branch
 * consumes at least one character, so run always ends. An unterminated quote or block comment
 * throws LocalSqlError with a 1-based position and up to 40 characters from there.
 */
#include "database/local_sql_tokens.h"

#include "database/local_sql.h"

namespace db::local_sql {

bool Token::isWord(const char* word) const
{
    // Only Identifier tokens match, so a quoted "SELECT" is never taken for the keyword.
    return kind == TokenKind::Identifier && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(const char* symbol) const
{
    return kind == TokenKind::Symbol && text == QLatin1String(symbol);
}

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    // '$' may continue a word but not start one, so "A$B" is one word while "$B" begins with a
    // symbol.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

class Scanner {
public:
    explicit Scanner(const QString& text) : s_(text) {}

    QList<Token> run()
    {
        QList<Token> tokens;
        while (pos_ < s_.size())
            tokens.append(next());
        return tokens;
    }

private:
    // Past the end this answers a null QChar, which no test below accepts, so lookahead needs no
    // bounds check.
    QChar at(qsizetype i) const { return i < s_.size() ? s_.at(i) : QChar(); }

    Token make(TokenKind kind, qsizetype start, const QString& value)
    {
        // text is the exact slice consumed so far; value is whatever the caller passes.
        return Token{kind, s_.mid(start, pos_ - start), value, int(start)};
    }

    Token next()
    {
        const qsizetype start = pos_;
        const QChar c = s_.at(pos_);
        if (c.isSpace()) {
            while (pos_ < s_.size() && s_.at(pos_).isSpace())
                ++pos_;
            return make(TokenKind::Whitespace, start, {});
        }
        if (c == QLatin1Char('-') && at(pos_ + 1) == QLatin1Char('-')) {
            // The newline is not part of the comment; it becomes the next whitespace token.
            while (pos_ < s_.size() && s_.at(pos_) != QLatin1Char('\n'))
                ++pos_;
            return make(TokenKind::Comment, start, {});
        }
        if (c == QLatin1Char('/') && at(pos_ + 1) == QLatin1Char('*')) {
            const qsizetype end = s_.indexOf(QLatin1String("*/"), pos_ + 2);
            if (end < 0)
                throw LocalSqlError(
                    QStringLiteral("Comentário sem fim na posição %1: %2").arg(start + 1).arg(s_.mid(start, 40)));
            pos_ = end + 2;
            return make(TokenKind::Comment, start, {});
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return quoted(c);
        // A colon not followed by a letter or '_' is a plain symbol, as in "::" or ":1".
        if (c == QLatin1Char(':') && isWordStart(at(pos_ + 1)))
            return parameter();
        // ".5" starts a number, while a lone "." is a symbol, as in "Contas.DB".
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(pos_ + 1))))
            return number();
        if (isWordStart(c)) {
            while (pos_ < s_.size() && isWordPart(s_.at(pos_)))
                ++pos_;
            const Token t = make(TokenKind::Identifier, start, {});
            return Token{t.kind, t.text, t.text, t.position};
        }
        // Two-character symbols are tried before single characters, so "<=" is one token. Any
        // other character, including a non-letter outside ASCII, becomes a one-character symbol.
        static const char* const twoCharSymbols[] = {"<>", "<=", ">=", "!=", "==", "||"};
        for (const char* symbol : twoCharSymbols) {
            if (s_.mid(pos_, 2) == QLatin1String(symbol)) {
                pos_ += 2;
                return make(TokenKind::Symbol, start, QLatin1String(symbol));
            }
        }
        ++pos_;
        return make(TokenKind::Symbol, start, QString(c));
    }

    Token quoted(QChar quote)
    {
        const qsizetype start = pos_;
        QString value;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) {
                throw LocalSqlError(QStringLiteral("Texto entre aspas sem fim na posição %1: %2")
                                        .arg(start + 1)
                                        .arg(s_.mid(start, 40)));
            }
            const QChar c = s_.at(pos_++);
            if (c == quote) {
                // A doubled quote stands for one quote: 'd''água' has the value d'água.
                if (at(pos_) == quote) {
                    value += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            value += c;
        }
        const TokenKind kind = quote == QLatin1Char('\'') ? TokenKind::SingleQuoted : TokenKind::DoubleQuoted;
        return make(kind, start, value);
    }

    // ":" followed by letters, digits, '_' and inner '-' (":P-FIL", ":P-DAT1").
    Token parameter()
    {
        const qsizetype start = pos_;
        ++pos_;
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_);
            // A '-' joins the name only when a word character follows: ":P-FIL" is one parameter,
            // but in ":P - 1" or ":P-" the parameter ends before the '-'.
            if (isWordPart(c) || (c == QLatin1Char('-') && isWordPart(at(pos_ + 1))))
                ++pos_;
            else
                break;
        }
        return make(TokenKind::Parameter, start, s_.mid(start + 1, pos_ - start - 1));
    }

    Token number()
    {
        const qsizetype start = pos_;
        while (isDigit(at(pos_)))
            ++pos_;
        // "1." stays the number 1 followed by a "." symbol; "1.5" is one number.
        if (at(pos_) == QLatin1Char('.') && isDigit(at(pos_ + 1))) {
            ++pos_;
            while (isDigit(at(pos_)))
                ++pos_;
        }
        // An exponent needs digits, optionally signed: "2e3" and "2E-3" are numbers, but "2e" is
        // the number 2 followed by the word e.
        if ((at(pos_) == QLatin1Char('e') || at(pos_) == QLatin1Char('E')) &&
            (isDigit(at(pos_ + 1)) ||
             ((at(pos_ + 1) == QLatin1Char('+') || at(pos_ + 1) == QLatin1Char('-')) && isDigit(at(pos_ + 2))))) {
            // Skips the 'e' and its first digit or sign; the loop takes the remaining digits.
            pos_ += 2;
            while (isDigit(at(pos_)))
                ++pos_;
        }
        const Token t = make(TokenKind::Number, start, {});
        return Token{t.kind, t.text, t.text, t.position};
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

}  // namespace

QList<Token> tokenize(const QString& statement)
{
    return Scanner(statement).run();
}

}  // namespace db::local_sql
