// contabil-cli: the accounting program's operations without a screen.

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_errors.h"
#include "app/cli/command_balances.h"
#include "app/cli/command_chart_transfer.h"
#include "app/cli/command_close_year.h"
#include "app/cli/command_contract_accounts.h"
#include "app/cli/command_depreciation.h"
#include "app/cli/command_dre_classification.h"
#include "app/cli/command_entries.h"
#include "app/cli/command_export.h"
#include "app/cli/command_fixed_assets.h"
#include "app/cli/command_import.h"
#include "app/cli/command_ledger_inquiry.h"
#include "app/cli/command_migrate.h"
#include "app/cli/command_post.h"
#include "app/cli/command_post_invoices.h"
#include "app/cli/command_report.h"
#include "app/cli/commands.h"

#include "common/errors.h"
#include "common/terminal_ui.h"
#include "database/database_on_engine.h"
#include "session/program_settings.h"
#include "session/server_setting.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Command = std::function<int(cli::CliContext&, const QStringList&)>;

// Built once, on the first call, as a function-local static, and looked up by exact command name.
// The migrate entry is a lambda because its command also needs the database server.
const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table{
        {QStringLiteral("balances"), cli::runBalancesCommand},
        {QStringLiteral("batch"), cli::runBatchCommand},
        {QStringLiteral("chart-transfer"), cli::runChartTransferCommand},
        {QStringLiteral("close-year"), cli::runCloseYearCommand},
        {QStringLiteral("contract-accounts"), cli::runContractAccountsCommand},
        {QStringLiteral("demo"), cli::runDemoCommand},
        {QStringLiteral("depreciation"), cli::runDepreciationCommand},
        {QStringLiteral("dre-classification"), cli::runDreClassificationCommand},
        {QStringLiteral("entries"), cli::runEntriesCommand},
        {QStringLiteral("entry"), cli::runEntryCommand},
        {QStringLiteral("export"), cli::runExportCommand},
        {QStringLiteral("import"), cli::runImportCommand},
        {QStringLiteral("fixed-assets"), cli::runFixedAssetsCommand},
        {QStringLiteral("ledger-inquiry"), cli::runLedgerInquiryCommand},
        {QStringLiteral("migrate"),
         [](cli::CliContext& c, const QStringList& a) {
             // The installation's own server when it has one, else libpq's environment.
             return cli::runMigrateCommand(c, a, db::serverOfProcessOrEnvironment());
         }},
        {QStringLiteral("post"), cli::runPostCommand},
        {QStringLiteral("report"), cli::runReportCommand},
        {QStringLiteral("sql"), cli::runSqlCommand},
        {QStringLiteral("tables"), cli::runTablesCommand},
        {QStringLiteral("sign-on"), cli::runSignOnCommand},
    };
    return table;
}

// Appends the whole usage text after the message and returns exitUsage, not exitFailure.
int usageFailure(Ui& ui, const QString& message)
{
    ui.error(message + QStringLiteral("\n\n") + cli::usageText());
    return cli::exitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto app = cli::createCliApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("contabil-cli"));

    cli::Arguments arguments;
    try {
        arguments = cli::parseArguments(QCoreApplication::arguments().mid(1));
    } catch (const cli::UsageError& e) {
        // Parsing failed before --yes could be read, so a Ui built with false is used only to
        // report the error.
        TerminalUi ui(false);
        return usageFailure(ui, e.message());
    }
    TerminalUi ui(arguments.yes);
    // --help is handled before the command is checked: it prints to standard output and succeeds
    // even when no command is given.
    if (arguments.help) {
        cli::writeLine(cli::usageText());
        return cli::exitOk;
    }
    if (arguments.command.isEmpty())
        return usageFailure(ui, QStringLiteral("Falta o comando."));
    // An unknown command is rejected before the installation or its settings are touched.
    const auto command = commands().find(arguments.command);
    if (command == commands().end())
        return usageFailure(ui, QStringLiteral("Comando desconhecido: %1").arg(arguments.command));

    cli::CliContext context{session::Installation(session::Installation::resolveHome(arguments.home)),
                            arguments.company, arguments.branch, arguments.user, ui};
    try {
        // Where the databases live, before any of them opens.
        session::useServerOfSettings(session::ProgramSettings(context.installation.home()));
        // The command's own return value becomes the process's exit code.
        return command->second(context, arguments.commandArguments);
    } catch (const cli::UsageError& e) {
        // A UsageError thrown from inside a command also gets the usage text and exitUsage.
        // RefusalShown prints nothing, and any other std::exception is printed through
        // failureText; both of those end at exitFailure.
        return usageFailure(ui, e.message());
    } catch (const cli::RefusalShown&) {
        // Its message is on the terminal already.
    } catch (const std::exception& e) {
        ui.error(failureText(e));
    }
    return cli::exitFailure;
}
