#pragma once

#include "common/text_format.h"
#include "reporting/report_printer.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

// Shared by the logic and window tests of the listings, so defined here.

// A company on branch 1 ("MATRIZ") with a report printer that writes text
// pages to a file, its clock standing at 12/03/2025 14:05:09. The print
// settings are those the print-type dialog would leave for the file: text,
// normal pitch, the lines per page given.
struct ListingFixture {
    testing_support::TempCompany company;
    QTemporaryDir home;
    session::ProgramSettings programSettings{home.path()};
    session::SessionContext session;
    ScriptedUi ui;
    QDateTime moment{QDate(2025, 3, 12), QTime(14, 5, 9)};
    std::unique_ptr<reporting::ReportPrinter> printer;

    explicit ListingFixture(int linesPerPage = 66);

    QString outputPath() const { return home.filePath(QStringLiteral("listagem.txt")); }
    // What the run wrote; "<missing>" when there is no file.
    QByteArray printed() const;
    // The pages of the output, each its lines without CR LF (the pitch
    // byte and ESC "2" stay at the start of the first line).
    QList<QList<QByteArray>> pages() const;

    void expectEmission(bool yes = true) { ui.expectConfirm(QStringLiteral("Confirma Emissao"), yes); }

    void addCostCentre(int branch, const QString& code, const QString& description);
    void addLevel(int level, const QString& code, const QString& description, const QString& auxiliary = {},
                  int branch = 1);
    // An account of branch 1 (unless given) with its level codes "01.001.001.001.0001.000001.000001.000001".
    void addAccount(int code, const QString& name, const QString& levels, const QString& balancete = "S",
                    const QString& auxiliary = {}, int branch = 1);
    void addHistory(int code, const QString& text);
};

// A report line of `width` columns with each text at its column (from 1).
QByteArray reportLine(int width, std::initializer_list<std::pair<int, QByteArray>> texts);

// Definitions.

inline ListingFixture::ListingFixture(int linesPerPage)
{
    session.company = &company.db();
    session.settings = &programSettings;
    session.homeFolder = home.path();
    session.moduleName = QStringLiteral("CONTABILIDADE");
    session.branchName = QStringLiteral("MATRIZ");
    session.branchCode = 1;
    session.printing.pitchCode = reporting::normalPitch;

    reporting::PrinterServices services;
    services.clock = [this] { return moment; };
    printer = std::make_unique<reporting::ReportPrinter>(session, ui, services);
    reporting::PrintSettings& settings = printer->settings();
    settings.mode = reporting::PrintMode::Text;
    settings.target = reporting::PrintTarget::Port;
    settings.orientation = reporting::Orientation::Portrait;
    settings.linesPerPage = linesPerPage;
    settings.printerName = outputPath();
    settings.outputName = outputPath();
}

inline QByteArray ListingFixture::printed() const
{
    QFile file(outputPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline QList<QList<QByteArray>> ListingFixture::pages() const
{
    const QByteArray bytes = printed();
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int pageLength = printer->settings().linesPerPage;
    QList<QList<QByteArray>> result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % pageLength == 0)
            result.append(QList<QByteArray>());
        QByteArray line = lines[i];
        EXPECT_TRUE(line.endsWith('\r')) << "line " << i + 1 << " does not end in CR LF";
        line.chop(1);
        result.last().append(line);
    }
    return result;
}

inline void ListingFixture::addCostCentre(int branch, const QString& code, const QString& description)
{
    testing_support::addRow(company.db(), QStringLiteral("Centcust"),
                            {{"Filial", branch}, {"COD_CCUSTO", code}, {"DESC_CUSTO", description}});
}

inline void ListingFixture::addLevel(int level, const QString& code, const QString& description,
                                     const QString& auxiliary, int branch)
{
    testing_support::addRow(company.db(), QStringLiteral("Conniv%1").arg(level),
                            {{"Filial", branch},
                             {QStringLiteral("Nivel%1").arg(level), code},
                             {QStringLiteral("Descric%1").arg(level), description},
                             {QStringLiteral("Classif_Aux%1").arg(level), auxiliary}});
}

inline void ListingFixture::addAccount(int code, const QString& name, const QString& levels, const QString& balancete,
                                       const QString& auxiliary, int branch)
{
    const QStringList codes = levels.split(QLatin1Char('.'));
    testing_support::FieldValues values{
        {"Filial", branch},       {"Cod_Reduz", code},        {"Nome", name},
        {"Balancete", balancete}, {"Classif_Aux", auxiliary}, {"Nivel9", textFormat(QStringLiteral("%6.6d"), {code})}};
    for (int level = 1; level <= 8; ++level)
        values.append({QStringLiteral("Nivel%1").arg(level), codes.value(level - 1)});
    testing_support::addRow(company.db(), QStringLiteral("Contas"), values);
}

inline void ListingFixture::addHistory(int code, const QString& text)
{
    testing_support::addRow(company.db(), QStringLiteral("Histcon"), {{"HCodigo", code}, {"HNome", text}});
}

inline QByteArray reportLine(int width, std::initializer_list<std::pair<int, QByteArray>> texts)
{
    QByteArray line(width, ' ');
    for (const auto& [column, text] : texts)
        line.replace(column - 1, text.size(), text);
    return line.left(width);
}
