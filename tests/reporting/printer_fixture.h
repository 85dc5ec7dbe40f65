/*
 * Shared setup for the report printer tests: a session whose home folder and program settings live
 * in a temporary directory, a scripted UI, and a fixed moment that every printer built here uses
 * as its clock, so spool names and header times come out the same on each run.
 */
#pragma once

#include "reporting/report_printer.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A session on a temporary home folder with a report printer whose clock
// stands still at 12/03/2025 12:00:00 (day 45728).
struct PrinterFixture {
    QTemporaryDir home;
    session::ProgramSettings programSettings{home.path()};
    session::SessionContext session;
    ScriptedUi ui;
    QDateTime moment{QDate(2025, 3, 12), QTime(12, 0, 0)};

    PrinterFixture()
    {
        session.homeFolder = home.path();
        session.settings = &programSettings;
        session.moduleName = QStringLiteral("CONTABILIDADE");
        session.branchName = QStringLiteral("MATRIZ");
        session.branchCode = 1;
        session.printing.pitchCode = reporting::normalPitch;
    }

    std::unique_ptr<reporting::ReportPrinter> makePrinter(reporting::PrinterServices services = {})
    {
        // The clock is always replaced with the fixed moment, so services passed in by a caller
        // keep their other members but not their own clock.
        services.clock = [this] { return moment; };
        return std::make_unique<reporting::ReportPrinter>(session, ui, services);
    }

    QString path(const QString& name) const { return home.filePath(name); }

    // Returns "<missing>" rather than empty bytes when the file cannot be opened, so an absent
    // file never compares equal to an expected empty file.
    static QByteArray read(const QString& filePath)
    {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }
};
