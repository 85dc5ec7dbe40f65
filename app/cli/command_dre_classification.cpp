/*
 * Copies the statement classification into the session's branch from another branch named by
 * --from-branch, then prints the four counts that copyStatementClassification reports.
 */
#include "app/cli/command_dre_classification.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/named_options.h"

#include "books/statement_classification.h"
#include "common/option_reader.h"

namespace cli {

int runDreClassificationCommand(CliContext& context, const QStringList& arguments)
{
    const QString from = QStringLiteral("--from-branch");
    // The same name is passed as the accepted list and the required list, and its number must lie
    // between 0 and 999.
    auto values = readNamedOptions(QStringLiteral("dre-classification"), arguments, {from}, {from});
    const int origin = parseIntegerInRange(from, values[from], 0, 999);

    auto s = openCommandSession(context);
    const books::ClassificationCopyOutcome outcome =
        books::copyStatementClassification(*s->session.company, context.ui, origin, s->session.branchCode);
    writeLine(QStringLiteral("Linhas do demonstrativo incluídas: %1").arg(outcome.levelRowsAdded));
    writeLine(QStringLiteral("Contas de resultado incluídas: %1").arg(outcome.accountsAdded));
    writeLine(QStringLiteral("Contas classificadas: %1").arg(outcome.accountsCopied));
    writeLine(QStringLiteral("Contas nao cadastradas: %1").arg(outcome.accountsMissing));
    return exitOk;
}

}  // namespace cli
