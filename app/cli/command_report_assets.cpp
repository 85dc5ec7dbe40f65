/*
 * Builds the two fixed-asset reports of the report command. fixedAssetsRun turns options into a
 * run function for the fixed-asset listing, which defaults to the current month.
 * runDepreciationWorksheetReport reads a month, opens the session itself and writes the
 * depreciation worksheet straight to a PDF file. Both read --month through monthOption, which
 * throws the error from invalidOptionValue for anything monthKeyFromTyped rejects.
 */
#include "app/cli/command_report_assets.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "assets/depreciation_worksheet.h"
#include "assets/fixed_asset_listing.h"
#include "assets/windows/worksheet_document.h"
#include "common/month.h"
#include "common/ui_port.h"

#include <QDate>
#include <QGuiApplication>

namespace cli {

namespace {

const QString fixedAssetsReport = QStringLiteral("fixed-assets");
const QString worksheetReport = QStringLiteral("depreciation-worksheet");

QString monthOption(const QString& value)
{
    // Surrounding blanks are dropped before the typed month is turned into a month key.
    const auto month = monthKeyFromTyped(value.trimmed());
    if (!month)
        throw invalidOptionValue(QStringLiteral("--month"), value, QStringLiteral("use MM/AAAA"));
    return *month;
}

}  // namespace

QString assetsReportNames()
{
    return QStringList{fixedAssetsReport, worksheetReport}.join(QStringLiteral(", "));
}

QString assetsReportUsage()
{
    return QStringLiteral(
        "          fixed-assets [--month MM/AAAA] [--level4 NNN] [--level5 NNNN] [--cost-centre CODIGO]\n"
        "                [--location N] [--select all|fully|remaining]\n"
        "                (bens do imobilizado no mês, padrão o mês corrente; fully: totalmente depreciados,\n"
        "                remaining: com saldo a depreciar)\n"
        "          depreciation-worksheet --month MM/AAAA --output ARQUIVO.pdf\n"
        "                (planilha de lançamentos da depreciação, gravada em PDF)\n");
}

std::function<reporting::ListingOutcome(reporting::ReportPrinter&)> fixedAssetsRun(const QString& name,
                                                                                   const QStringList& arguments)
{
    // Returning an empty function for another name lets runReportCommand try the next family.
    if (name != fixedAssetsReport)
        return {};
    assets::FixedAssetListingParameters p;
    const QDate today = QDate::currentDate();
    // The default reference month is the current one, written as a four-digit year, a slash and a
    // zero-padded two-digit month; --month replaces it.
    p.referenceMonth =
        QStringLiteral("%1/%2").arg(today.year(), 4, 10, QLatin1Char('0')).arg(today.month(), 2, 10, QLatin1Char('0'));
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--month"))) {
            const QString month = monthOption(*v);
            // The key's first four characters and the rest are joined with a slash, giving the
            // same year/month shape as the default.
            p.referenceMonth = month.left(4) + QLatin1Char('/') + month.mid(4);
        } else if (auto v = reader.takeValue(QStringLiteral("--level4"))) {
            p.level4 = v->trimmed();
        } else if (auto v = reader.takeValue(QStringLiteral("--level5"))) {
            p.level5 = v->trimmed();
        } else if (auto v = reader.takeValue(QStringLiteral("--cost-centre"))) {
            p.costCentre = v->trimmed();
        } else if (auto v = reader.takeValue(QStringLiteral("--location"))) {
            // --location must be an integer from 0 to 999999.
            p.location = parseIntegerInRange(QStringLiteral("--location"), *v, 0, 999999);
        } else if (auto v = reader.takeValue(QStringLiteral("--select"))) {
            const QString choice =
                parseChoice(QStringLiteral("--select"), *v,
                            {QStringLiteral("all"), QStringLiteral("fully"), QStringLiteral("remaining")});
            // parseChoice allows only all, fully and remaining, so the last branch means all.
            p.selection = choice == QLatin1String("fully")       ? assets::AssetSelection::FullyDepreciated
                          : choice == QLatin1String("remaining") ? assets::AssetSelection::StillDepreciating
                                                                 : assets::AssetSelection::All;
        } else {
            throw UsageError(
                QStringLiteral("Argumento desconhecido para report %1: %2").arg(fixedAssetsReport, reader.peek()));
        }
    }
    // The parameters are copied into the lambda, and the listing runs later against the printer
    // that runReportCommand builds.
    return [p](reporting::ReportPrinter& printer) { return assets::FixedAssetListing(printer).run(p); };
}

bool isDepreciationWorksheet(const QString& name)
{
    return name == worksheetReport;
}

int runDepreciationWorksheetReport(CliContext& context, const QStringList& arguments, const QString& output)
{
    QString month;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--month")))
            month = typedFromMonthKey(monthOption(*v));
        else
            throw UsageError(
                QStringLiteral("Argumento desconhecido para report %1: %2").arg(worksheetReport, reader.peek()));
    }
    // Unlike the listing, the worksheet has no default month.
    if (month.isEmpty())
        throw UsageError(QStringLiteral("report %1 precisa de --month MM/AAAA.").arg(worksheetReport));
    if (output.isEmpty())
        throw UsageError(QStringLiteral("report %1 precisa de --output ARQUIVO.pdf.").arg(worksheetReport));
    // createCliApplication builds the graphic application whenever report and
    // depreciation-worksheet both appear. This check turns any other case into an AppError before
    // the session is opened.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(QStringLiteral("A planilha precisa do desenho gráfico, que não está disponível."));

    auto s = openCommandSession(context);
    assets::DepreciationWorksheet worksheet(s->session);
    worksheet.setProgressObserver([&context](int position, int total, qint64) {
        // Progress is shown at every multiple of 500 and at the last position; with 1200 accounts,
        // 500, 1000 and 1200 are shown.
        if (position == total || position % 500 == 0)
            context.ui.progress(QStringLiteral("Contas: %1 de %2").arg(position).arg(total));
    });
    const assets::Worksheet sheet = worksheet.build(month);
    // writeWorksheetPdf returns the page count, which is printed after the row count.
    const int pages = assets::writeWorksheetPdf(sheet, output);
    writeLine(QStringLiteral("Linhas: %1").arg(sheet.rows.size()));
    writeLine(QStringLiteral("Paginas: %1").arg(pages));
    return exitOk;
}

}  // namespace cli
