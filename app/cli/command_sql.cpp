/*
 * Runs one SQL statement against a company database and prints either its rows or its count of
 * changed rows. readArguments collects the statement, the named --param values and --write.
 * runSqlCommand then opens either a plain company for reading or a signed-on session whose user
 * passed the write-permission check. It binds the parameters and asks the query whether the
 * statement changes data: reading statements are printed as a header line and pipe-separated rows,
 * while changing ones run only with --write.
 */
#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/sql_value_text.h"

#include "database/database.h"
#include "database/query.h"
#include "session/permissions.h"
#include "session/program_settings.h"

namespace cli {

namespace {

// What the access log records of a sign-on for sql --write.
const QString writeFunction = QStringLiteral("SQL LOCAL COM GRAVACAO");

struct SqlArguments {
    QString statement;
    QList<std::pair<QString, QString>> parameters;
    bool write = false;
};

SqlArguments readArguments(const QStringList& arguments)
{
    SqlArguments out;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--param"))) {
            // eq <= 0 rejects both a missing '=' (index -1) and an empty name ("=5" gives 0). Only
            // the first '=' splits, so "id=a=b" binds the name id to the value "a=b"; the name is
            // trimmed but the value keeps its spaces.
            const qsizetype eq = v->indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw UsageError(QStringLiteral("--param espera NOME=VALOR: \"%1\".").arg(*v));
            out.parameters.append({v->left(eq).trimmed(), v->mid(eq + 1)});
        } else if (reader.takeFlag(QStringLiteral("--write"))) {
            out.write = true;
        } else if (out.statement.isEmpty() && !reader.peek().startsWith(QLatin1String("--"))) {
            out.statement = reader.take();
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para sql: %1").arg(reader.peek()));
        }
    }
    // A statement made only of blanks is refused here as well.
    if (out.statement.trimmed().isEmpty())
        throw UsageError(QStringLiteral("O comando sql precisa de uma instrução."));
    return out;
}

// The sign-on of sql --write: company, branch and user as the access check
// signs them on, and the write permission of the settings.
std::unique_ptr<CommandSession> signOnToWrite(CliContext& context)
{
    auto s = openCommandSession(context);
    // The user must identify first; the permission check needs that user's code.
    if (!s->signedOn->signOnUser(context.ui, writeFunction))
        throw AppError(QStringLiteral("Acesso negado: sql --write pede a identificação do usuário."));
    const QString permission = session::sqlWritePermission(*s->session.settings);
    if (!session::sessionHasPermission(s->session, context.ui, permission))
        throw AppError(QStringLiteral("Acesso negado: o usuário %1 não pode gravar pelo comando sql (permissão %2).")
                           .arg(s->session.userCode, permission));
    return s;
}

void printRows(db::Query& query)
{
    query.open();
    QStringList header;
    for (int i = 0; i < query.fieldCount(); ++i)
        header << query.fieldName(i);
    writeLine(header.join(QLatin1Char('|')));
    QStringList fields;
    for (; !query.eof(); query.next()) {
        fields.clear();
        for (int i = 0; i < query.fieldCount(); ++i)
            fields << sqlValueText(query.value(i));
        writeLine(fields.join(QLatin1Char('|')));
    }
}

}  // namespace

// Reading needs only the company; writing needs --write and a user allowed
// to write. A refused statement changes nothing: every check runs before it.
int runSqlCommand(CliContext& context, const QStringList& arguments)
{
    const SqlArguments args = readArguments(arguments);
    std::unique_ptr<CommandSession> writer;
    OpenCompany reader;
    // Exactly one of writer and reader gets opened, and the next line picks that one's database.
    if (args.write)
        writer = signOnToWrite(context);
    else
        reader = openChosenCompany(context);
    db::Database& database = writer ? *writer->session.company : *reader.db;

    db::Query query(database, args.statement);
    // Writes are allowed on the query only when --write was given.
    query.setAccess({.writes = args.write, .passwordFields = false, .spareValues = false});
    for (const auto& [name, value] : args.parameters)
        query.bind(name, sqlParameterValue(value));
    // The query reports whether the statement changes data before anything runs, so a changing
    // statement is never opened as a read.
    if (!query.changesData()) {
        printRows(query);
        return exitOk;
    }
    // Without --write a changing statement is refused before exec, so nothing is altered.
    if (!args.write)
        throw AppError(QStringLiteral("A instrução altera dados: o comando sql só a executa com --write."));
    const int changed = query.exec();
    writeLine(QStringLiteral("%1 linha(s) alterada(s)").arg(changed));
    return exitOk;
}

}  // namespace cli
