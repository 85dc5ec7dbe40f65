#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/commands.h"
#include "app/cli/sql_value_text.h"

#include "database/database.h"
#include "database/query.h"

#include <QRegularExpression>

namespace cli {

namespace {

bool isQuery(const QString& statement)
{
    static const QRegularExpression select(QStringLiteral("^\\s*\\(*\\s*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(statement).hasMatch();
}

}  // namespace

int runSqlCommand(CliContext& context, const QStringList& arguments)
{
    QString statement;
    QList<std::pair<QString, QString>> parameters;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--param"))) {
            const qsizetype eq = v->indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw UsageError(QStringLiteral("--param espera NOME=VALOR: \"%1\".").arg(*v));
            parameters.append({v->left(eq).trimmed(), v->mid(eq + 1)});
        } else if (statement.isEmpty() && !reader.peek().startsWith(QLatin1String("--"))) {
            statement = reader.take();
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para sql: %1").arg(reader.peek()));
        }
    }
    if (statement.trimmed().isEmpty())
        throw UsageError(QStringLiteral("O comando sql precisa de uma instrução."));

    OpenCompany company = openChosenCompany(context);
    db::Query query(*company.db, statement);
    for (const auto& [name, value] : parameters)
        query.bind(name, sqlParameterValue(value));

    if (!isQuery(statement)) {
        const int changed = query.exec();
        writeLine(QStringLiteral("%1 linha(s) alterada(s)").arg(changed));
        return exitOk;
    }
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
    return exitOk;
}

}  // namespace cli
