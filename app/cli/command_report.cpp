/*
 * Runs the report command: it removes the print options from the arguments, picks the named
 * report, parses that report's own options into a run function, and only then opens the session
 * and prints through a ReportPrinter. Each report family offers either a name test plus a run
 * builder, or a builder that returns an empty function for names it does not own, and
 * runReportCommand tries them in a fixed order. PrintOptionsChooser replaces the print-type
 * dialog, and ReportUi answers the report's questions with yes. createCliApplication runs before
 * any command and decides whether the process gets the graphic application that the graphic
 * printer and the worksheet need.
 */
#include "app/cli/command_report.h"
#include "app/cli/command_report_assets.h"
#include "app/cli/command_report_books.h"

#include "app/cli/classification_option.h"
#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/command_report_statements.h"
#include "app/cli/command_report_trial_balances.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "chart/chart_listing.h"
#include "chart/cost_centre_listing.h"
#include "chart/history_listing.h"
#include "common/ui_port.h"
#include "reporting/command_printers.h"
#include "reporting/print_options.h"
#include "reporting/report_printer.h"
#include "reporting/windows/qt_graphic_printer.h"

#include <QGuiApplication>

#include <cstring>

namespace cli {

namespace {

const QString costCentresReport = QStringLiteral("cost-centres");
const QString chartReport = QStringLiteral("chart");
const QString historiesReport = QStringLiteral("histories");

// Joins the names of every report family with commas, for the usage messages that list what report
// accepts.
QString reportNames()
{
    return QStringList{costCentresReport,         chartReport,        historiesReport,
                       trialBalanceReportNames(), booksReportNames(), statementReportNames(),
                       assetsReportNames()}
        .join(QStringLiteral(", "));
}

// The print-type dialog of the command line: the print options.
class PrintOptionsChooser : public reporting::PrintTypeChooser {
public:
    // Keeps the parsed options and a non-owning pointer to the printer list, so the printers must
    // outlive the chooser.
    PrintOptionsChooser(reporting::PrintOptions options, const reporting::SystemPrinters* printers)
        : options_(std::move(options)), printers_(printers)
    {
    }
    // Ignores the session and applies the same stored options whenever the printer asks for a
    // print type, so every listing gets the settings given on the command line.
    void choose(reporting::PrintSettings& settings, session::SessionContext&) override
    {
        reporting::applyPrintOptions(options_, settings, printers_);
    }

private:
    reporting::PrintOptions options_;
    const reporting::SystemPrinters* printers_;
};

// The terminal, answering Yes to the report's questions ("Confirma Emissao").
class ReportUi : public Ui {
public:
    // Holds a reference to the real terminal; messages, input and progress pass straight through
    // to it.
    explicit ReportUi(Ui& terminal) : terminal_(terminal) {}
    void info(const QString& text, const QString& caption) override { terminal_.info(text, caption); }
    void warning(const QString& text, const QString& caption) override { terminal_.warning(text, caption); }
    void error(const QString& text, const QString& caption) override { terminal_.error(text, caption); }
    // Both questions always get yes, so a report never waits for a keyboard answer before
    // printing.
    bool confirm(const QString&, const QString&, MessageKind) override { return true; }
    bool okCancel(const QString&, const QString&) override { return true; }
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultValue,
                                 bool password) override
    {
        return terminal_.input(caption, prompt, defaultValue, password);
    }
    void progress(const QString& text) override { terminal_.progress(text); }
    // Tells callers that questions are answered without asking anyone.
    bool answersAutomatically() const override { return true; }

private:
    Ui& terminal_;
};

// Any value parseChoice accepts other than name orders by code. An unknown argument throws
// UsageError naming it, and with no arguments the defaults of CostCentreListingParameters stay.
chart::CostCentreListingParameters costCentreParameters(const QStringList& arguments)
{
    chart::CostCentreListingParameters p;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--order")))
            p.order = parseChoice(QStringLiteral("--order"), *v, {QStringLiteral("code"), QStringLiteral("name")}) ==
                              QLatin1String("name")
                          ? chart::CostCentreOrder::Description
                          : chart::CostCentreOrder::Code;
        else
            throw UsageError(QStringLiteral("Argumento desconhecido para report cost-centres: %1").arg(reader.peek()));
    }
    return p;
}

chart::ChartListingParameters chartParameters(const QStringList& arguments)
{
    chart::ChartListingParameters p;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--order"))) {
            const QString order =
                parseChoice(QStringLiteral("--order"), *v,
                            {QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("classification"),
                             QStringLiteral("classification-name")});
            // Only classification-name reaches the last branch, because parseChoice rejects
            // anything outside the four listed values.
            p.order = order == QLatin1String("name")             ? chart::ChartListingOrder::Name
                      : order == QLatin1String("code")           ? chart::ChartListingOrder::Code
                      : order == QLatin1String("classification") ? chart::ChartListingOrder::Classification
                                                                 : chart::ChartListingOrder::ClassificationName;
        } else if (auto v = reader.takeValue(QStringLiteral("--from-code"))) {
            p.codeFrom = parseInteger(QStringLiteral("--from-code"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-code"))) {
            p.codeTo = parseInteger(QStringLiteral("--to-code"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--from-name"))) {
            p.nameFrom = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--to-name"))) {
            p.nameTo = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--from-classification"))) {
            // takeClassification writes the parsed value straight into the parameter's
            // classification field.
            takeClassification(QStringLiteral("--from-classification"), *v, p.classificationFrom);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-classification"))) {
            takeClassification(QStringLiteral("--to-classification"), *v, p.classificationTo);
        } else if (reader.takeFlag(QStringLiteral("--aux"))) {
            p.auxiliaryClassification = true;
        } else if (reader.takeFlag(QStringLiteral("--balancete-n"))) {
            p.includeBalanceteN = true;
        } else if (auto v = reader.takeValue(QStringLiteral("--first-page"))) {
            p.firstPage = parseInteger(QStringLiteral("--first-page"), *v);
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para report chart: %1").arg(reader.peek()));
        }
    }
    return p;
}

chart::HistoryListingParameters historyParameters(const QStringList& arguments)
{
    chart::HistoryListingParameters p;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--order"))) {
            p.order = parseChoice(QStringLiteral("--order"), *v, {QStringLiteral("name"), QStringLiteral("code")}) ==
                              QLatin1String("code")
                          ? chart::HistoryListingOrder::Code
                          : chart::HistoryListingOrder::Name;
        } else if (auto v = reader.takeValue(QStringLiteral("--from-code"))) {
            p.codeFrom = parseInteger(QStringLiteral("--from-code"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--to-code"))) {
            p.codeTo = parseInteger(QStringLiteral("--to-code"), *v);
        } else if (auto v = reader.takeValue(QStringLiteral("--from-name"))) {
            p.nameFrom = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--to-name"))) {
            p.nameTo = *v;
        } else if (auto v = reader.takeValue(QStringLiteral("--first-page"))) {
            p.firstPage = parseInteger(QStringLiteral("--first-page"), *v);
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para report histories: %1").arg(reader.peek()));
        }
    }
    return p;
}

// The print options, checked before the sign-on as the dialog would take them.
reporting::PrintOptions readPrintOptions(QStringList& arguments, const reporting::SystemPrinters& printers)
{
    // Applying the options to a throwaway PrintSettings checks them before the session is opened.
    // These settings are then discarded, and the chooser applies the options again when printing.
    try {
        reporting::PrintOptions options = reporting::takePrintOptions(arguments);
        reporting::PrintSettings settings;
        reporting::applyPrintOptions(options, settings, &printers);
        return options;
    } catch (const UsageError&) {
        // A UsageError passes on as it is. Any other AppError from taking or applying the options
        // becomes a UsageError with the same message, so bad print options are reported as misuse
        // of the command.
        throw;
    } catch (const AppError& e) {
        throw UsageError(e.message());
    }
}

// Scans the raw argv before any Qt application exists, so the application type can be chosen
// before construction. The result is true only when report appears anywhere and some argument asks
// for drawing: --mode=graphic, --mode followed by graphic, or depreciation-worksheet. For example,
// report chart --mode graphic gives true and report chart --mode text gives false. A trailing
// --mode is skipped by the i + 1 < argc bound.
bool asksForGraphicMode(int argc, char** argv)
{
    bool report = false;
    bool graphic = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "report") == 0)
            report = true;
        else if (std::strcmp(argument, "--mode=graphic") == 0 || std::strcmp(argument, "depreciation-worksheet") == 0)
            graphic = true;
        else if (std::strcmp(argument, "--mode") == 0 && i + 1 < argc && std::strcmp(argv[i + 1], "graphic") == 0)
            graphic = true;
    }
    return report && graphic;
}

}  // namespace

int runReportCommand(CliContext& context, const QStringList& arguments)
{
    // This is a copy, because readPrintOptions removes the print options it recognises, leaving
    // the report name first and the report's own options after it.
    QStringList rest = arguments;
    const reporting::CommandPrinters printers;
    const reporting::PrintOptions options = readPrintOptions(rest, printers);
    if (rest.isEmpty())
        throw UsageError(QStringLiteral("report precisa do nome do relatório: %1.").arg(reportNames()));
    const QString name = rest.takeFirst();
    // The worksheet writes its own PDF instead of going through the ReportPrinter, so it gets only
    // the output file from the print options.
    if (isDepreciationWorksheet(name))
        return runDepreciationWorksheetReport(context, rest, options.outputFile);

    // Each branch parses its options right away, in the init-capture or the builder call. A bad
    // option therefore fails with UsageError before the session is opened, and the lambda only
    // runs the listing.
    std::function<reporting::ListingOutcome(reporting::ReportPrinter&)> run;
    if (name == costCentresReport) {
        run = [p = costCentreParameters(rest)](reporting::ReportPrinter& printer) {
            return chart::CostCentreListing(printer).run(p);
        };
    } else if (name == chartReport) {
        run = [p = chartParameters(rest)](reporting::ReportPrinter& printer) {
            return chart::ChartListing(printer).run(p);
        };
    } else if (name == historiesReport) {
        run = [p = historyParameters(rest)](reporting::ReportPrinter& printer) {
            return chart::HistoryListing(printer).run(p);
        };
    } else if (isTrialBalanceReport(name)) {
        run = trialBalanceRun(name, rest, context.ui);
    } else if (auto books = booksReportRun(name, rest, context.ui)) {
        run = std::move(books);
    } else if (isStatementReport(name)) {
        run = statementRun(name, rest, context.ui);
    } else if (auto assets = fixedAssetsRun(name, rest)) {
        run = std::move(assets);
    } else {
        throw UsageError(QStringLiteral("Relatório desconhecido: %1 (use %2).").arg(name, reportNames()));
    }

    // The session stays open for the rest of the function. The printer keeps pointers to the
    // chooser, the graphic printer and the printer list, which are all locals living as long as it
    // does.
    auto s = openCommandSession(context);
    PrintOptionsChooser chooser(options, &printers);
    std::unique_ptr<reporting::QtGraphicPrinter> graphic;
    // Graphic printing is offered only when createCliApplication built a QGuiApplication;
    // otherwise services.graphic gets a null pointer from the empty unique_ptr.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        graphic = std::make_unique<reporting::QtGraphicPrinter>();
    reporting::PrinterServices services;
    services.chooser = &chooser;
    services.graphic = graphic.get();
    services.systemPrinters = &printers;
    ReportUi ui(context.ui);
    reporting::ReportPrinter printer(s->session, ui, services);

    // The listing prints during this call; the page count it reports is echoed as the command's
    // output.
    const reporting::ListingOutcome outcome = run(printer);
    writeLine(QStringLiteral("Paginas: %1").arg(outcome.pages));
    return exitOk;
}

// argc is taken by reference because the Qt application constructors keep a reference to it, so it
// must stay valid while the application lives.
std::unique_ptr<QCoreApplication> createCliApplication(int& argc, char** argv)
{
    if (!asksForGraphicMode(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    // The platform plugin is fixed when QGuiApplication is constructed, so offscreen is set just
    // before construction. A value the user already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace cli
