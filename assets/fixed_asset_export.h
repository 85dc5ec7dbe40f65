#pragma once

#include "common/money.h"

#include <QString>

#include <functional>

class Ui;

namespace session {
class ProgramSettings;
struct SessionContext;
}  // namespace session

namespace assets {

// The program setting holding the folder export files are written to; its
// default is the program's home folder.
inline const QString exportFolderKey = QStringLiteral("Exportacao/Pasta");
QString defaultExportFolder(const session::SessionContext& session);

// The fields of "Exportação das Contas do Imobilizado".
struct FixedAssetExportParameters {
    QString folder;  // where both files go
    QString accountsFile = QStringLiteral("ContasImob.TXT");
    QString groupsFile = QStringLiteral("GruposImob.TXT");
    int branch = 4;                            // the branch whose accounts are written
    QString month = QStringLiteral("200912");  // "YYYYMM" of the balances written
};

// What the last run wrote.
struct FixedAssetExportOutcome {
    bool accountsWritten = false;
    bool groupsWritten = false;
    int accounts = 0;
    int groups = 0;
};

// The fixed-asset export: a comma-separated file of every account of the
// branch with its asset values at the month (its debits, the credits of
// its ContraP account, the dates of the first and last depreciation lines),
// then a file of every level-5 group of every branch. Each line is written
// with its ASCII letters in capitals, in Windows-1252, ending in CR LF.
//
// An existing file is replaced only when the user says OK to "Regravar". A
// file is written under a temporary name and takes its own name only when
// it is complete, so a failure (a folder that cannot be written, a disk
// that fills, a code that is not a number) is told and leaves no half file
// behind, and any earlier file as it was.
class FixedAssetExport {
public:
    // position: accounts written so far, from 0 to total; code: the account.
    using ProgressObserver = std::function<void(int position, int total, qint64 code)>;

    FixedAssetExport(session::SessionContext& session, Ui& ui);
    void setProgressObserver(ProgressObserver observer) { observer_ = std::move(observer); }

    // True when both files were written.
    bool run(const FixedAssetExportParameters& parameters);

    const FixedAssetExportOutcome& outcome() const { return outcome_; }

private:
    bool mayWrite(const QString& path);

    session::SessionContext& session_;
    Ui& ui_;
    ProgressObserver observer_;
    FixedAssetExportOutcome outcome_;
};

// "1234.5678" as the file writes amounts: the whole part in nine digits, a
// point and two decimals, both cut ("000001234.56").
QString exportAmount(Money amount);
// A rate as "%3.3d" "." "%2.2d", both cut (33.333 gives "033.33").
QString exportRate(double value);
// The cost-centre code written for a ten-digit code.
QString translatedCostCentre(const QString& tenDigits);

}  // namespace assets
