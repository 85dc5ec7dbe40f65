/*
 * Judges a translated statement's SQL text against a StatementAccess before the server prepares
 * it, using pattern matches only. refusalOf builds the refusal message, which is empty when the
 * statement passes. PostgresAccessGuard computes it once at construction, and refusal() answers
 * it. String literals are blanked first, so words inside quoted values never cause a refusal.
 */
#include "database/postgres/postgres_access_guard.h"

#include <QRegularExpression>

#include <utility>

namespace db {

namespace {

// Tables that hold passwords, with their password fields; they are checked only when
// access.passwordFields is false.
const std::pair<const char*, const char*> passwordFields[] = {
    {"Usuarios", "Senha"},
    {"Acesso", "Conteudo"},
    {"Empresa", "PWD"},
};

// The statement without its string literals, where names and calls are judged.
QString withoutLiterals(const QString& sql)
{
    // A doubled quote inside a literal stays within the match, so 'd''água' is replaced whole by
    // ''.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    return QString(sql).replace(literal, QStringLiteral("''"));
}

// Both patterns must match. The first needs a '*' at the start or after a blank, comma, dot or
// parenthesis (select *, t.*), and the second a '*' that is not count(*). So "SELECT count(*) FROM
// Usuarios" passes, while "SELECT * FROM Usuarios" and "SELECT u.* FROM Usuarios u" count as
// reading every field.
bool readsEveryField(const QString& text)
{
    static const QRegularExpression star(QStringLiteral("(?<!count\\()\\*(?!\\))"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression selectStar(QStringLiteral("(^|[\\s,.(])\\*"));
    return selectStar.match(text).hasMatch() && star.match(text).hasMatch();
}

QString refusalOf(const StatementAccess& access, const TranslatedStatement& t)
{
    using Kind = TranslatedStatement::Kind;
    const QString text = withoutLiterals(t.sql);
    static const QRegularExpression catalogName(QStringLiteral("\\b(pg_\\w+|information_schema)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Catalog names and outside functions are refused whatever access allows, before writing and
    // passwords are considered.
    if (const auto m = catalogName.match(text); m.hasMatch())
        return QStringLiteral("Operação não permitida numa instrução SQL (%1)").arg(m.captured(1));
    static const QRegularExpression outsideCall(
        QStringLiteral("\\b(lo_\\w+|set_config|current_setting|dblink\\w*|\\w+_to_xml\\w*|txid_\\w+|"
                       "current_user|session_user|inet_\\w+|version)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = outsideCall.match(text); m.hasMatch())
        return QStringLiteral("A função %1 não pode ser usada numa instrução SQL").arg(m.captured(1));
    // A statement of kind Other is treated as writing, so it is refused wherever only reading is
    // allowed.
    const bool writes = t.kind == Kind::Insert || t.kind == Kind::Update || t.kind == Kind::Delete ||
                        t.kind == Kind::AlterAdd || t.kind == Kind::Other;
    if (writes && !access.writes)
        return QStringLiteral("A instrução altera a tabela %1 e aqui só se pode ler")
            .arg(t.tables.isEmpty() ? QString() : t.tables.first());
    // With passwords allowed, nothing more is checked.
    if (access.passwordFields)
        return {};
    for (const auto& [table, field] : passwordFields) {
        // The table must be among those the translation lists. The field then counts when its name
        // appears anywhere as a whole word, in WHERE or ORDER BY as well as in the select list.
        if (!t.tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            continue;
        const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QLatin1String(field)),
                                       QRegularExpression::CaseInsensitiveOption);
        if (named.match(text).hasMatch() || readsEveryField(text))
            return QStringLiteral("O campo %1.%2 guarda senhas e não pode ser lido numa instrução SQL "
                                  "(nem por \"*\": nomeie os campos)")
                .arg(QLatin1String(table), QLatin1String(field));
    }
    return {};
}

}  // namespace

PostgresAccessGuard::PostgresAccessGuard(const StatementAccess& access, const TranslatedStatement& statement)
    : refusal_(refusalOf(access, statement))
{
}

}  // namespace db
