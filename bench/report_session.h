#pragma once

// The session a report benchmark prints in: branch 1 of a company, text
// pages of 66 lines at compressed pitch written to a file, with the
// balances the reports read brought up to date first.

#include "balances/balance_update.h"
#include "bench/silent_ui.h"
#include "database/database.h"
#include "reporting/report_printer.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDir>
#include <QString>

namespace bench {

class ReportSession {
public:
    ReportSession(db::Database& company, const QString& home) : settings_(home)
    {
        session_.company = &company;
        session_.branchCode = 1;
        session_.settings = &settings_;
        session_.homeFolder = home;
        session_.moduleName = QStringLiteral("CONTABILIDADE");
        session_.branchName = QStringLiteral("MATRIZ");
        session_.printing.pitchCode = reporting::compressedPitch;
    }

    // Months "YYYYMM"; false when the update did not finish.
    bool updateBalances(const QString& firstMonth, const QString& lastMonth)
    {
        return balances::BalanceUpdate(session_, ui_).run(firstMonth, lastMonth);
    }

    // A printer writing its text pages to `fileName` in the home folder.
    std::unique_ptr<reporting::ReportPrinter> printerTo(const QString& fileName)
    {
        auto printer = std::make_unique<reporting::ReportPrinter>(session_, ui_);
        printer->settings().mode = reporting::PrintMode::Text;
        printer->settings().target = reporting::PrintTarget::Port;
        printer->settings().linesPerPage = 66;
        printer->settings().outputName = QDir(session_.homeFolder).filePath(fileName);
        return printer;
    }

    SilentUi& ui() { return ui_; }

private:
    session::ProgramSettings settings_;
    session::SessionContext session_;
    SilentUi ui_{true};
};

}  // namespace bench
