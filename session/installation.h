#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
}

namespace session {

// One row of the installation's company table.
struct CompanyRow {
    int codigo = 0;
    QString nome;
    QString diretorio;  // as stored: relative to the data root, '\' separators allowed
    int loja = 0;
    QString pwd;       // empty: the company has no password
    double grupo = 0;  // group of companies; compared as text ("1", "2")

    QString grupoText() const;
};

// The program's home folder and the files it holds.
//
// The home folder is, in this order: the folder given with --home, the
// environment variable VELKOR_HOME, or ~/.local/share/contabil (the per-user
// data folder of the desktop). It holds the company table (Empresa.db),
// Login.ini, Printers.txt, Servidor.txt, the ini/ folder of window and grid
// layouts and the program's settings file contabil.ini.
//
// Company directories live under the data root: the setting "DataRoot" of
// contabil.ini (an absolute folder, or one relative to the home folder),
// by default the home folder itself.
class Installation {
public:
    static constexpr const char* homeEnvironmentVariable = "VELKOR_HOME";
    static constexpr const char* settingsFileName = "contabil.ini";
    static constexpr const char* dataRootKey = "DataRoot";
    // Written in the home folder when the demo generator starts and removed
    // when it ends: while it is there the installation is not complete.
    static constexpr const char* demoMarkerFileName = "DemoIncompleta.txt";

    // The home folder chosen by an explicit option (may be empty), the
    // environment and the per-user default, as an absolute path.
    static QString resolveHome(const QString& homeOption);
    static QString defaultHome();

    explicit Installation(const QString& homeFolder);

    QString home() const { return home_; }
    QString settingsFilePath() const;
    QString dataRoot() const;
    // Stores the setting; an empty folder removes it (back to the home folder).
    void setDataRoot(const QString& folder);

    // The folder of a company: data root + Diretorio, with '\' read as '/'
    // and a leading drive ("C:") dropped. Diretorio is relative to the data
    // root even when it starts with a separator.
    QString companyDirectory(const QString& diretorio) const;

    // True when the home folder holds the company table.
    bool isInstallation() const;
    QString demoMarkerPath() const;
    // True while the demo generator's marker is in the home folder: the demo
    // is being written, or its writing was interrupted.
    bool demoUnfinished() const;
    static QString demoUnfinishedText(const QString& home);
    // Throws AppError with the message to show when the home folder cannot
    // be worked on: it does not exist, or it holds an unfinished demo.
    void refuseUnusableHome() const;
    QString empresaFilePath() const;
    QString loginIniPath() const;
    QString printersFilePath() const;
    QString servidorFilePath() const;
    QString iniDirectory() const;

    // Opens the company table's database; throws db::EngineError when the
    // home is not an installation.
    std::unique_ptr<db::Database> openCompanyTable() const;

private:
    QString home_;
};

// Reading the company table.
QList<CompanyRow> readCompanies(db::Database& installationDb);  // in code order
std::optional<CompanyRow> readCompany(db::Database& installationDb, int codigo);

}  // namespace session
