/*
 * Builds ListingFixture: a session on branch 1 "MATRIZ" with a report printer whose clock is fixed
 * at the fixture's moment and whose text output goes to a file in the temporary home folder. The
 * add helpers seed the cost-centre, level, account and history tables of the company. printed and
 * pages read that file back, and pages splits it into pages of the configured length.
 */
#include "chart_listing_fixture.h"

#include "common/text_format.h"
#include "support/sign_on_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::addRow;

ListingFixture::ListingFixture(int linesPerPage)
{
    session.company = &company.db();
    session.settings = &programSettings;
    session.homeFolder = home.path();
    session.moduleName = QStringLiteral("CONTABILIDADE");
    session.branchName = QStringLiteral("MATRIZ");
    session.branchCode = 1;
    session.printerPitchCode = reporting::normalPitch;

    reporting::PrinterServices services;
    // The lambda reads moment on each call, so a test can move the clock before printing; the
    // printer is a member, so the captured fixture outlives it.
    services.clock = [this] { return moment; };
    printer = std::make_unique<reporting::ReportPrinter>(session, ui, services);
    reporting::PrintSettings& settings = printer->settings();
    settings.mode = reporting::PrintMode::Text;
    settings.target = reporting::PrintTarget::Port;
    settings.orientation = reporting::Orientation::Portrait;
    settings.linesPerPage = linesPerPage;
    // The printer name and the output name are the same file, so port output lands where printed
    // reads.
    settings.printerName = outputPath();
    settings.outputName = outputPath();
}

QByteArray ListingFixture::printed() const
{
    QFile file(outputPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QList<QList<QByteArray>> ListingFixture::pages() const
{
    const QByteArray bytes = printed();
    // A final LF leaves an empty last piece, which is dropped so it does not start a spurious line
    // or page.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int pageLength = printer->settings().linesPerPage;
    QList<QList<QByteArray>> result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A new page starts every linesPerPage lines: with 66, line index 66 begins page 2;
        // linesPerPage must not be zero.
        if (i % pageLength == 0)
            result.append(QList<QByteArray>());
        QByteArray line = lines[i];
        // chop removes the last byte even when it is not CR, so a failing line also loses its last
        // character.
        EXPECT_TRUE(line.endsWith('\r')) << "line " << i + 1 << " does not end in CR LF";
        line.chop(1);
        result.last().append(line);
    }
    return result;
}

void ListingFixture::addCostCentre(int branch, const QString& code, const QString& description)
{
    addRow(company.db(), QStringLiteral("Centcust"),
           {{"Filial", branch}, {"COD_CCUSTO", code}, {"DESC_CUSTO", description}});
}

void ListingFixture::addLevel(int level, const QString& code, const QString& description, const QString& auxiliary,
                              int branch)
{
    addRow(company.db(), QStringLiteral("Conniv%1").arg(level),
           {{"Filial", branch},
            {QStringLiteral("Nivel%1").arg(level), code},
            {QStringLiteral("Descric%1").arg(level), description},
            {QStringLiteral("Classif_Aux%1").arg(level), auxiliary}});
}

void ListingFixture::addAccount(int code, const QString& name, const QString& levels, const QString& balancete,
                                const QString& auxiliary, int branch)
{
    // Levels not given in the dotted text come back from value() as empty strings.
    const QStringList codes = levels.split(QLatin1Char('.'));
    testing_support::FieldValues values{{"Filial", branch},
                                        {"Cod_Reduz", code},
                                        {"Nome", name},
                                        {"Balancete", balancete},
                                        {"Classif_Aux", auxiliary},
                                        {"Nivel9", textFormat(QStringLiteral("%6.6d"), {code})}};
    for (int level = 1; level <= 8; ++level)
        values.append({QStringLiteral("Nivel%1").arg(level), codes.value(level - 1)});
    addRow(company.db(), QStringLiteral("Contas"), values);
}

void ListingFixture::addHistory(int code, const QString& text)
{
    addRow(company.db(), QStringLiteral("Histcon"), {{"HCodigo", code}, {"HNome", text}});
}

// Columns count from 1; replace overwrites as many bytes as the text has, and left cuts any
// overflow: width 10 with {9, "ABC"} grows the line to 11 bytes and returns 8 spaces followed by
// "AB".
QByteArray reportLine(int width, std::initializer_list<std::pair<int, QByteArray>> texts)
{
    QByteArray line(width, ' ');
    for (const auto& [column, text] : texts)
        line.replace(column - 1, text.size(), text);
    return line.left(width);
}
