/*
 * Turns server failures, known by their SQLSTATE and message text, into the engine layer's
 * messages and EngineError values. engineText chooses a sentence by SQLSTATE and otherwise keeps
 * only the first line of the server's text. engineError builds on engineText and also chooses the
 * error's scope. connectFailure wraps a client-side reason with the server's name.
 */
#include "database/postgres/postgres_errors.h"

#include <QRegularExpression>

namespace db::postgres {

namespace {
bool isConnectionLoss(const QString& sqlState)
{
    // Class 08 (connection exception), and the server shutting down.
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

// The first line of the server's message, without libpq's "ERROR:  ".
QString firstLine(const QString& text)
{
    // Only the first line survives: "ERROR:  syntax error at end of input\nLINE 1: ..." becomes
    // "syntax error at end of input".
    QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Strips only a leading severity word and the whitespace after it; text with no such prefix is
    // returned unchanged.
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    return line.remove(severity);
}
}  // namespace

QString engineText(const QString& sqlState, const QString& serverText)
{
    if (sqlState == QLatin1String("23505"))
        return engine_text::keyViolation;
    if (sqlState == QLatin1String("42P01")) {
        // Drops any schema prefix: 'relation "s.t" does not exist' captures "t". If the text does
        // not match, the code falls through to the first line.
        static const QRegularExpression relation(QStringLiteral("relation \"(?:[^\"]*\\.)?([^\"]+)\" does not exist"));
        const auto match = relation.match(serverText);
        if (match.hasMatch())
            return engine_text::tableDoesNotExist(match.captured(1));
    }
    if (sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01"))
        return QStringLiteral("O servidor desfez a transação por conflito com outra estação; nada foi gravado. "
                              "Repita a operação.");
    // An empty SQLSTATE with "connection" in the text changes only the message; engineError's
    // scope test looks at the SQLSTATE alone.
    if (isConnectionLoss(sqlState) || (sqlState.isEmpty() && serverText.contains(QLatin1String("connection"))))
        return QStringLiteral("A conexão com o servidor de banco de dados foi perdida: %1").arg(firstLine(serverText));
    return firstLine(serverText);
}

EngineError connectFailure(const QString& serverName, const QString& clientText)
{
    return EngineError(QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1: %2")
                           .arg(serverName, firstLine(clientText)),
                       EngineError::Scope::Database);
}

EngineError engineError(const QSqlError& error, const QString& location)
{
    const QString sqlState = error.nativeErrorCode();
    // Prefers the server's own text and falls back to text() when the driver gave none.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString message = engineText(sqlState, text);
    // Only connection-loss codes get Database scope, with the location appended as "message
    // (location)".
    if (isConnectionLoss(sqlState))
        return EngineError(QStringLiteral("%1 (%2)").arg(message, location), EngineError::Scope::Database);
    if (sqlState == QLatin1String("25006"))
        return EngineError(engine_text::databaseReadOnly(location), EngineError::Scope::Database);
    // Built without a scope argument, so the error takes EngineError's default scope.
    return EngineError(message);
}

}  // namespace db::postgres
