#include "database/local_sql.h"

#include "database/local_sql_access_guard.h"
#include "database/local_sql_alter.h"
#include "database/local_sql_date_literals.h"
#include "database/local_sql_table_names.h"
#include "database/local_sql_tokens.h"
#include "database/sql_names.h"

namespace db {

namespace {

using local_sql::Token;
using local_sql::TokenKind;

bool isOneOf(const Token& t, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (t.isWord(w))
            return true;
    }
    return false;
}

// Words after which a FROM list has ended.
bool endsTableList(const Token& t)
{
    return isOneOf(t, {"WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "ON", "USING",
                       "SET", "VALUES", "WINDOW"});
}

// Words that are part of the statement's grammar, never a name (used to tell
// a function call "UPPER(x)" from a parenthesised condition "AND (x)").
bool isGrammarWord(const Token& t)
{
    return isOneOf(t, {"SELECT",  "FROM", "WHERE", "AND",    "OR",       "NOT",   "IN",    "EXISTS",
                       "BETWEEN", "LIKE", "IS",    "NULL",   "AS",       "ON",    "CASE",  "WHEN",
                       "THEN",    "ELSE", "END",   "HAVING", "BY",       "GROUP", "ORDER", "UNION",
                       "VALUES",  "SET",  "INTO",  "JOIN",   "DISTINCT", "ALL",   "ESCAPE"});
}

QString sqlString(QString value)
{
    value.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// A string literal of the dialect as SQLite text: date literals become ISO dates.
QString stringLiteral(const QString& value)
{
    if (const std::optional<QString> iso = local_sql::isoFromDateLiteral(value))
        return sqlString(*iso);
    return sqlString(value);
}

TranslatedStatement::Kind kindOf(const Token& first)
{
    using Kind = TranslatedStatement::Kind;
    if (first.isWord("SELECT"))
        return Kind::Select;
    if (first.isWord("INSERT"))
        return Kind::Insert;
    if (first.isWord("UPDATE"))
        return Kind::Update;
    if (first.isWord("DELETE"))
        return Kind::Delete;
    return Kind::Other;
}

// Rewrites one SELECT, INSERT, UPDATE or DELETE: its names, literals and
// parameters (the access guard has refused every other kind).
class Translator {
public:
    Translator(const QList<Token>& tokens, const LocalSqlContext& context) : tokens_(tokens), context_(context) {}

    TranslatedStatement run(TranslatedStatement::Kind kind)
    {
        out_.kind = kind;
        levels_.append(Level{});
        bool first = true;
        for (int i = 0; i < tokens_.size(); ++i) {
            const Token& t = tokens_.at(i);
            if (!t.isSignificant()) {
                put(t.text, Role::Layout);
                continue;
            }
            step(i, first);
            first = false;
        }
        if (levels_.first().inOrderBy)
            placeNullsOfOrderTerm(levels_.first());
        if (kind == TranslatedStatement::Kind::Select)
            orderByKeyWhenUnordered();
        for (const Piece& p : pieces_)
            out_.sql += p.text;
        return out_;
    }

private:
    // What a piece of the output is, as far as the IS NULL rewrite needs to know.
    enum class Role { Layout, Name, Grammar, Dot, Open, Close, Other };
    struct Piece {
        QString text;
        Role role;
    };
    // Clause state of one level of parentheses.
    struct Level {
        bool query = false;        // a SELECT or DELETE opened here: FROM starts a table list
        bool inTableList = false;  // between FROM and the clause after it
        bool expectTable = false;  // the next token names a table
        bool afterTable = false;   // the previous token named a table: an alias may follow
        bool inOrderBy = false;    // within the terms of an ORDER BY
        bool termDescending = false;
        bool termPlacesNulls = false;  // the term says NULLS FIRST or LAST itself
        qsizetype castOpen = -1;       // the piece of "(" when this level is CAST's
    };

    void step(int& i, bool statementStart)
    {
        const Token& t = tokens_.at(i);
        Level& level = levels_.last();
        const bool tablePosition = level.expectTable;
        const bool aliasPosition = level.afterTable;
        level.expectTable = false;
        level.afterTable = false;
        if (level.inOrderBy && endsOrderTerm(t)) {
            placeNullsOfOrderTerm(level);
            level.inOrderBy = t.isSymbol(",");
        }

        if (tablePosition && !t.isSymbol("(")) {
            if (const std::optional<local_sql::TableRef> ref = local_sql::readTableRef(tokens_, i)) {
                emitTable(*ref);
                level.afterTable = true;
                return;
            }
        }

        switch (t.kind) {
        case TokenKind::Parameter:
            put(QStringLiteral("?"), Role::Other);
            out_.parameters << t.value;
            return;
        case TokenKind::SingleQuoted:
            put(stringLiteral(t.value), Role::Other);
            return;
        case TokenKind::DoubleQuoted:
            doubleQuoted(i, aliasPosition);
            return;
        case TokenKind::Symbol:
            symbol(t);
            return;
        case TokenKind::Identifier:
            word(i, statementStart, aliasPosition);
            return;
        default:
            put(t.text, Role::Other);
            return;
        }
    }

    void symbol(const Token& t)
    {
        if (t.isSymbol("*") && levels_.size() == 1 && levels_.first().query && topLevelFrom_.isEmpty() &&
            !levels_.first().inTableList && !pieces_.isEmpty()) {
            // "*" or "X.*" in the outermost select list (not a product: after ".", "," or a keyword).
            const int before = previousSignificantPiece(int(pieces_.size()));
            if (before >= 0 && (pieces_.at(before).role == Role::Dot || pieces_.at(before).role == Role::Grammar ||
                                pieces_.at(before).text == QLatin1String(",")))
                ++topLevelStars_;
        }
        if (t.isSymbol("(")) {
            put(t.text, Role::Open);
            levels_.append(Level{});
            if (castFollows_)
                levels_.last().castOpen = pieces_.size() - 1;
            castFollows_ = false;
            return;
        }
        if (t.isSymbol(")")) {
            put(t.text, Role::Close);
            if (levels_.size() > 1)
                levels_.removeLast();
            return;
        }
        if (t.isSymbol(",") && levels_.last().inTableList)
            levels_.last().expectTable = true;
        put(t.text, t.isSymbol(".") ? Role::Dot : Role::Other);
    }

    void word(int i, bool statementStart, bool aliasPosition)
    {
        const Token& t = tokens_.at(i);
        Level& level = levels_.last();
        if (aliasPosition && levels_.size() == 1 && !topLevelFrom_.isEmpty() && !t.isWord("AS") && !isGrammarWord(t))
            topLevelFrom_.last().alias = t.text;
        if (t.isWord("SELECT") || t.isWord("DELETE")) {
            level.query = true;
            level.inTableList = false;
        } else if (t.isWord("FROM")) {
            if (level.query) {
                level.inTableList = true;
                level.expectTable = true;
            }
        } else if (t.isWord("JOIN")) {
            level.expectTable = level.inTableList;
        } else if (endsTableList(t)) {
            level.inTableList = false;
        }
        if (levels_.size() == 1 && isOneOf(t, {"ORDER", "LIMIT", "UNION", "EXCEPT", "INTERSECT"}))
            topLevelOrderGiven_ = true;
        else if (levels_.size() == 1 && (t.isWord("GROUP") || t.isWord("DISTINCT")))
            topLevelGrouped_ = true;  // rows made of groups or distinct values
        else if (inTopLevelQuery() && isOneOf(t, {"COUNT", "SUM", "MIN", "MAX", "AVG", "TOTAL"}) &&
                 nextSignificant(i) >= 0 && tokens_.at(nextSignificant(i)).isSymbol("("))
            topLevelAggregate_ = true;
        else if ((t.isWord("UPDATE") && statementStart) || t.isWord("INTO") || t.isWord("TABLE")) {
            level.expectTable = true;
        } else if (t.isWord("AS")) {
            level.afterTable = aliasPosition;
        } else if (t.isWord("IS") && testsForNull(i)) {
            wrapOperandForNullTest();
        } else if (t.isWord("BY") && previousSignificant(i) >= 0 &&
                   tokens_.at(previousSignificant(i)).isWord("ORDER")) {
            level.inOrderBy = nullsOrderLast();
        } else if (level.inOrderBy && t.isWord("DESC")) {
            level.termDescending = true;
        } else if (level.inOrderBy && t.isWord("NULLS")) {
            level.termPlacesNulls = true;
        }
        castFollows_ = t.isWord("CAST") && nextSignificant(i) >= 0 && tokens_.at(nextSignificant(i)).isSymbol("(");
        if (castsToInteger(i)) {
            // A cast to a whole number cuts toward zero and holds 64 bits in
            // this dialect; the engine that reads blanks apart (see
            // nullsOrderLast) rounds, and its "integer" holds 32.
            pieces_.insert(level.castOpen + 1, Piece{QStringLiteral("trunc(CAST("), Role::Open});
            put(QStringLiteral("AS numeric)) AS"), Role::Close);
            return;
        }
        const int previous = previousSignificant(i);
        if ((t.isWord("INTEGER") || t.isWord("INT")) && previous >= 0 && castsToInteger(previous))
            put(QStringLiteral("bigint"), Role::Grammar);
        else if (const std::optional<QString> alias = columnAlias(t, previous, aliasPosition))
            put(*alias, Role::Name);
        else if (isGrammarWord(t))
            put(t.text, Role::Grammar);
        else if (const std::optional<QString> known = knownName(t.text)) {
            if (const std::optional<QString> qualifier = orderTermQualifier(i)) {
                put(*qualifier, Role::Name);
                put(QStringLiteral("."), Role::Dot);
            }
            put(*known, Role::Name);
        } else if (t.isWord("ROWID"))
            put(context_.rowIdentity, Role::Name);  // the row's identity on any engine
        else
            put(t.text, Role::Name);
    }

    // A result column's name keeps its case on an engine that folds names
    // not quoted (see nullsOrderLast): quoted where it is given after AS,
    // and where it is named again (ORDER BY N).
    std::optional<QString> columnAlias(const Token& t, int previous, bool tableAlias)
    {
        if (!nullsOrderLast() || isGrammarWord(t))
            return std::nullopt;
        if (previous >= 0 && tokens_.at(previous).isWord("AS") && !tableAlias && levels_.last().castOpen < 0 &&
            !knownName(t.text)) {
            columnAliases_.insert(t.text.toLower(), t.text);
            return sql::quoted(t.text);
        }
        if (const auto it = columnAliases_.constFind(t.text.toLower()); it != columnAliases_.constEnd())
            return sql::quoted(*it);
        return std::nullopt;
    }

    // Token i is the AS of a CAST(... AS INTEGER) the engine must be told how to cut.
    bool castsToInteger(int i) const
    {
        const int next = nextSignificant(i);
        return nullsOrderLast() && levels_.last().castOpen >= 0 && tokens_.at(i).isWord("AS") && next >= 0 &&
               (tokens_.at(next).isWord("INTEGER") || tokens_.at(next).isWord("INT"));
    }

    // Blanks (NULL) order before every value in this dialect; an engine
    // that orders them last is told so after each ORDER BY term. That is
    // the engine that reads blanks apart from '' (blankTestAsText).
    bool nullsOrderLast() const { return context_.blankTestAsText; }
    static bool endsOrderTerm(const Token& t)
    {
        return t.isSymbol(",") || t.isSymbol(")") ||
               isOneOf(t, {"LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT", "FETCH", "FOR"});
    }
    void placeNullsOfOrderTerm(Level& level)
    {
        if (!level.termPlacesNulls) {
            qsizetype at = pieces_.size();
            while (at > 0 && pieces_.at(at - 1).role == Role::Layout)
                --at;
            pieces_.insert(at,
                           Piece{level.termDescending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"),
                                 Role::Grammar});
        }
        level.termDescending = false;
        level.termPlacesNulls = false;
    }

    // Inside the outermost query, though perhaps within parentheses of its
    // expressions ("coalesce(sum(x), 0)"), but not within a subquery.
    bool inTopLevelQuery() const
    {
        for (qsizetype k = 1; k < levels_.size(); ++k)
            if (levels_.at(k).query)
                return false;
        return true;
    }

    // A table or field name quoted in the catalog's spelling, when the
    // engine wants it so.
    std::optional<QString> knownName(const QString& name) const
    {
        if (!context_.quoteKnownNames || !context_.spelling)
            return std::nullopt;
        const QString spelled = context_.spelling(name);
        if (spelled.isEmpty())
            return std::nullopt;
        return sql::quoted(spelled);
    }

    // Outside the places where a table goes, a double-quoted token is a
    // table when it names a ".DB" file, an identifier where only a name can
    // stand or when it is a known field, and a string value otherwise
    // ("TIPO_LOTE = "2"", "ValorStr = "C:\TMP\"").
    void doubleQuoted(int i, bool aliasPosition)
    {
        const Token& t = tokens_.at(i);
        if (t.value.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
            emitTable(local_sql::tableRefFromName(t.value));
            return;
        }
        const int next = nextSignificant(i);
        const bool qualifier = next >= 0 && tokens_.at(next).isSymbol(".");
        const int previous = previousSignificant(i);
        const bool afterAs = previous >= 0 && tokens_.at(previous).isWord("AS");
        if (qualifier || afterAs || aliasPosition || (context_.isField && context_.isField(t.value)))
            put(knownName(t.value).value_or(sql::quoted(t.value)), Role::Name);
        else
            put(stringLiteral(t.value), Role::Other);
    }

    void emitTable(const local_sql::TableRef& ref)
    {
        if (levels_.size() == 1 && levels_.last().inTableList) {
            ++topLevelTables_;
            topLevelTable_ = ref.bareName;
            topLevelFrom_.append(FromTable{ref.bareName, QString()});
        }
        put(knownName(ref.bareName).value_or(sql::quoted(ref.bareName)), Role::Name);
        if (!out_.tables.contains(ref.bareName, Qt::CaseInsensitive))
            out_.tables << ref.bareName;
        if (!ref.path.isEmpty() && !out_.tablePaths.contains(ref.path, Qt::CaseInsensitive))
            out_.tablePaths << ref.path;
    }

    // Token i, a bare field name in the outermost ORDER BY of rows that hold
    // "*" of several tables having that field: the first such table, which
    // this dialect reads it as, for an engine that would call it ambiguous.
    std::optional<QString> orderTermQualifier(int i) const
    {
        if (levels_.size() != 1 || !levels_.first().inOrderBy || topLevelStars_ == 0 || !context_.tableHasField)
            return std::nullopt;
        const int previous = previousSignificant(i);
        const int next = nextSignificant(i);
        if ((previous >= 0 && tokens_.at(previous).isSymbol(".")) || (next >= 0 && tokens_.at(next).isSymbol(".")))
            return std::nullopt;
        const QString field = tokens_.at(i).text;
        QList<const FromTable*> having;
        for (const FromTable& from : topLevelFrom_)
            if (context_.tableHasField(from.table, field))
                having << &from;
        if (having.size() < 2)
            return std::nullopt;
        const FromTable& first = *having.first();
        return first.alias.isEmpty() ? knownName(first.table).value_or(sql::quoted(first.table)) : first.alias;
    }

    // A SELECT over one table that names no order is read in the table's key
    // order: " ORDER BY" its key fields goes before any trailing blanks and comments.
    void orderByKeyWhenUnordered()
    {
        // One row of aggregates has no order; groups are not ordered by a
        // key an engine may refuse beside them (SQLite reads them in group
        // order anyway).
        const bool aggregated =
            (topLevelAggregate_ && !topLevelGrouped_) || (topLevelGrouped_ && context_.quoteKnownNames);
        if (topLevelTables_ != 1 || topLevelOrderGiven_ || aggregated || !context_.primaryKey)
            return;
        const QStringList key = context_.primaryKey(topLevelTable_);
        QStringList terms;
        const QString nulls = nullsOrderLast() ? QStringLiteral(" NULLS FIRST") : QString();
        for (const QString& field : key)
            terms << sql::quoted(field) + nulls;
        if (terms.isEmpty())
            terms << context_.rowIdentity;
        qsizetype at = pieces_.size();
        while (at > 0 && pieces_.at(at - 1).role == Role::Layout)
            --at;
        pieces_.insert(at, Piece{QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")), Role::Other});
    }

    // IS [NOT] NULL follows token i?
    bool testsForNull(int i) const
    {
        int k = nextSignificant(i);
        if (k >= 0 && tokens_.at(k).isWord("NOT"))
            k = nextSignificant(k);
        return k >= 0 && tokens_.at(k).isWord("NULL");
    }

    // A blank text field is the same as a null one in this dialect, so
    // "x IS NULL" must also hold for an empty x: the operand just written
    // (a possibly qualified name, or a parenthesised expression or function
    // call) becomes NULLIF(operand, '').
    void wrapOperandForNullTest()
    {
        const int end = previousSignificantPiece(int(pieces_.size()));
        if (end < 0)
            return;
        int start = -1;
        if (pieces_.at(end).role == Role::Name) {
            start = end;
            for (;;) {
                const int dot = previousSignificantPiece(start);
                if (dot < 0 || pieces_.at(dot).role != Role::Dot)
                    break;
                const int qualifier = previousSignificantPiece(dot);
                if (qualifier < 0 || pieces_.at(qualifier).role != Role::Name)
                    break;
                start = qualifier;
            }
        } else if (pieces_.at(end).role == Role::Close) {
            int depth = 0;
            for (int k = end; k >= 0 && start < 0; --k) {
                if (pieces_.at(k).role == Role::Close)
                    ++depth;
                else if (pieces_.at(k).role == Role::Open && --depth == 0)
                    start = k;
            }
            if (start < 0)
                return;
            const int function = previousSignificantPiece(start);
            if (function >= 0 && pieces_.at(function).role == Role::Name)
                start = function;
        } else {
            return;
        }
        const bool asText = context_.blankTestAsText;
        pieces_.insert(end + 1,
                       Piece{asText ? QStringLiteral(" AS text), '')") : QStringLiteral(", '')"), Role::Close});
        pieces_.insert(start, Piece{asText ? QStringLiteral("NULLIF(CAST(") : QStringLiteral("NULLIF("), Role::Open});
    }

    int nextSignificant(int i) const
    {
        for (int k = i + 1; k < tokens_.size(); ++k) {
            if (tokens_.at(k).isSignificant())
                return k;
        }
        return -1;
    }

    int previousSignificant(int i) const
    {
        for (int k = i - 1; k >= 0; --k) {
            if (tokens_.at(k).isSignificant())
                return k;
        }
        return -1;
    }

    int previousSignificantPiece(int i) const
    {
        for (int k = i - 1; k >= 0; --k) {
            if (pieces_.at(k).role != Role::Layout)
                return k;
        }
        return -1;
    }

    void put(const QString& text, Role role) { pieces_.append(Piece{text, role}); }

    const QList<Token>& tokens_;
    const LocalSqlContext& context_;
    TranslatedStatement out_;
    QList<Piece> pieces_;
    QList<Level> levels_;
    struct FromTable {
        QString table;
        QString alias;
    };
    int topLevelTables_ = 0;  // tables of the outermost FROM list
    QList<FromTable> topLevelFrom_;
    int topLevelStars_ = 0;  // "*" and "X.*" in the outermost select list
    QString topLevelTable_;
    bool topLevelOrderGiven_ = false;        // ORDER BY, LIMIT or a compound SELECT at the outermost level
    bool topLevelGrouped_ = false;           // GROUP BY or DISTINCT at the outermost level
    QHash<QString, QString> columnAliases_;  // lower case -> as given after AS
    bool castFollows_ = false;               // the previous token was CAST before its "("
    bool topLevelAggregate_ = false;         // an aggregate function called at the outermost level
};

// The tokens of one statement: a trailing ";" is dropped, a second statement refused.
QList<Token> singleStatement(const QString& statement)
{
    QList<Token> tokens = local_sql::tokenize(statement);
    for (int i = 0; i < tokens.size(); ++i) {
        if (!tokens.at(i).isSymbol(";"))
            continue;
        for (int k = i + 1; k < tokens.size(); ++k) {
            if (tokens.at(k).isSignificant())
                throw LocalSqlError(QStringLiteral("Só uma instrução SQL por vez: %1").arg(statement.trimmed()));
        }
        tokens.erase(tokens.begin() + i, tokens.end());
        break;
    }
    return tokens;
}

}  // namespace

QList<TranslatedStatement> translateLocalSql(const QString& statement, const LocalSqlContext& context)
{
    const QList<Token> tokens = singleStatement(statement);
    local_sql::refuseForeignText(statement, tokens);
    QList<Token> significant;
    for (const Token& t : tokens) {
        if (t.isSignificant())
            significant << t;
    }
    if (significant.isEmpty())
        throw LocalSqlError(QStringLiteral("Instrução SQL vazia"));
    local_sql::refuseForeignStatement(significant, context.rowIdentity);
    const QList<TranslatedStatement> out =
        significant.first().isWord("ALTER")
            ? local_sql::translateAlterTable(significant)
            : QList<TranslatedStatement>{Translator(tokens, context).run(kindOf(significant.first()))};
    for (const TranslatedStatement& t : out)
        local_sql::refuseInternalTables(t);
    return out;
}

}  // namespace db
