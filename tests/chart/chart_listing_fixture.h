#pragma once

#include "reporting/report_printer.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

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
