/*
 * Implements chart-transfer. It reads the destination branch, runs ChartTransfer from the
 * session's branch, and prints how many accounts and level rows were written.
 */
#include "app/cli/command_chart_transfer.h"

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "chart/chart_transfer.h"

namespace cli {

int runChartTransferCommand(CliContext& context, const QStringList& arguments)
{
    std::optional<int> destination;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--to")))
            destination = parseInteger(QStringLiteral("--to"), *v);
        else
            throw UsageError(QStringLiteral("Argumento desconhecido para chart-transfer: %1").arg(reader.peek()));
    }
    // The branch must be given and lie from 1 to 999999; a repeated --to keeps the last value.
    if (!destination || *destination <= 0 || *destination > 999999)
        throw UsageError(QStringLiteral("chart-transfer precisa de --to FILIAL (de 1 a 999999)."));

    auto s = openCommandSession(context);
    chart::ChartTransfer transfer(s->session, context.ui);
    transfer.run(chart::ChartTransferParameters{*destination});
    writeLine(QStringLiteral("Contas gravadas: %1").arg(transfer.accountsWritten()));
    writeLine(QStringLiteral("Niveis gravados: %1").arg(transfer.levelRowsWritten()));
    // Any row left unchanged makes the exit code 1, after the counts have been printed.
    if (transfer.rowsLeftUnchanged() > 0) {
        writeLine(QStringLiteral("Registros nao gravados: %1").arg(transfer.rowsLeftUnchanged()));
        return exitFailure;
    }
    return exitOk;
}

}  // namespace cli
