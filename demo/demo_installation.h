#pragma once

#include <QString>
#include <QtGlobal>

class Ui;

namespace demo {

struct DemoOptions {
    static constexpr quint64 defaultSeed = 20250101;
    static constexpr qint64 defaultLines = 20000;

    qint64 lines = defaultLines;  // journal entry lines in the whole installation
    quint64 seed = defaultSeed;   // the same seed gives the same data
    bool force = false;           // replace an earlier demo installation in the home folder
};

// Creates a complete demonstration installation in the home folder: the
// company table with three companies, a company directory per company with
// branches, chart of accounts, registers, a year of journal batches and the
// other modules' records. A home folder that is not empty is refused unless
// options.force is set; then only what the demo itself writes (the company
// table, Login.ini and the demo company directories) is replaced. The
// installation's demo marker (Installation::demoMarkerPath) is written first
// and removed last: a killed demo leaves it, every command then refuses the
// home, and only options.force redoes the demo.
// Returns false after telling the user why (through ui); engine failures
// are thrown as db::EngineError.
bool createDemoInstallation(const QString& home, const DemoOptions& options, Ui& ui);

}  // namespace demo
