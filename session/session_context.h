#pragma once

#include "reporting/print_settings.h"

#include <QString>

namespace db {
class Database;
}

namespace session {

class AccessPasswordPrompt;
class ProgramSettings;

// What a guarded operation is about, written into the access log by the
// access check and cleared after every check.
struct LogContext {
    QString table;
    QString record;
    QString operation;
    void clear() { *this = {}; }
};

// The values of the signed-on session that every function reads. One object
// per session, passed explicitly (two sessions can run side by side in tests).
struct SessionContext {
    // Databases: the company's tables (the connection named by the alias) and
    // the installation's company table (null when Empresa.db is missing).
    db::Database* company = nullptr;
    db::Database* installation = nullptr;

    // Installation folders and the program's settings.
    const ProgramSettings* settings = nullptr;
    QString homeFolder;  // the program's folder: Login.ini, Printers.txt, Servidor.txt
    QString iniFolder;   // window placement and grid layouts

    // Company selection.
    QString companyName;       // Empresa.Nome in upper case
    int companyStore = 0;      // Empresa.Loja
    QString companyDirectory;  // data root + Empresa.Diretorio
    bool companyTableOpened = false;

    // Branch selection.
    int branchCode = 0;        // Filial.Filial: every key, filter and new row uses it
    QString branchName;        // Filial.Nome
    int branchVariant = 0;     // Filial.FatModNf
    QString legacyDirectory;   // Filial.DirCobol
    QString moduleName;        // "CONTABILIDADE" for the report headers
    QString branchModuleName;  // "CONTABILIDADE" for the branch register

    // User sign-on (access check). The prompt is the "Senha de Entrada"
    // dialog on the desktop and the terminal on the command line.
    AccessPasswordPrompt* accessPrompt = nullptr;
    QString userCode;
    QString userLevel;
    LogContext logContext;

    // Group permissions: an action is refused only when both flags are true
    // and the permission is missing. Not set by the session start.
    bool permissionControl = false;
    bool permissionControlEnforced = false;
    QString permissionDatabaseName;

    // How reports come out: the report printer's settings, which the branch
    // selection starts and the report printer keeps from run to run.
    reporting::PrintSettings printing;
};

}  // namespace session
