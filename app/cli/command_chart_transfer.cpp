#include "app/cli/command_chart_transfer.h"

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/commands.h"

#include "chart/chart_transfer.h"
#include "database/database.h"
#include "database/table.h"

namespace cli {

std::unique_ptr<ChartCommandSession> openChartCommandSession(CliContext& context)
{
    auto s = std::make_unique<ChartCommandSession>();
    s->company = openChosenCompany(context);
    s->settings = std::make_unique<session::ProgramSettings>(context.installation.home());

    db::Table branches(*s->company.db, QStringLiteral("Filial"));
    branches.open();
    const bool found = context.branch ? branches.findKey({*context.branch}) : !branches.eof();
    if (!found) {
        if (context.branch)
            throw AppError(QStringLiteral("Filial %1 não cadastrada.").arg(*context.branch));
        throw AppError(QStringLiteral("Nenhuma filial cadastrada na empresa."));
    }

    session::SessionContext& session = s->session;
    session.company = s->company.db.get();
    session.settings = s->settings.get();
    session.homeFolder = context.installation.home();
    session.iniFolder = context.installation.iniDirectory();
    session.companyName = s->company.company.nome.toUpper();
    session.companyStore = s->company.company.loja;
    session.companyDirectory = context.installation.companyDirectory(s->company.company.diretorio);
    session.branchCode = static_cast<int>(branches.asInteger(QStringLiteral("Filial")));
    session.branchName = branches.asString(QStringLiteral("Nome"));
    session.branchVariant = static_cast<int>(branches.asInteger(QStringLiteral("FatModNf")));
    session.moduleName = QStringLiteral("CONTABILIDADE");
    session.branchModuleName = QStringLiteral("CONTABILIDADE");
    session.userCode = context.user;
    return s;
}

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
    if (!destination || *destination <= 0 || *destination > 999999)
        throw UsageError(QStringLiteral("chart-transfer precisa de --to FILIAL (de 1 a 999999)."));

    auto s = openChartCommandSession(context);
    chart::ChartTransfer transfer(s->session, context.ui);
    transfer.run(chart::ChartTransferParameters{*destination});
    writeLine(QStringLiteral("Contas gravadas: %1").arg(transfer.accountsWritten()));
    writeLine(QStringLiteral("Niveis gravados: %1").arg(transfer.levelRowsWritten()));
    if (transfer.rowsLeftUnchanged() > 0) {
        writeLine(QStringLiteral("Registros nao gravados: %1").arg(transfer.rowsLeftUnchanged()));
        return exitFailure;
    }
    return exitOk;
}

} // namespace cli
