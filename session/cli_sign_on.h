#pragma once

#include "session/access_check.h"
#include "session/company_selection.h"
#include "session/installation.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>
#include <optional>

class Ui;

namespace session {

// The environment variables the command line reads passwords from, so that
// a script need not type them. A password never comes from an argument.
namespace sign_on_environment {
inline constexpr const char* companyPassword = "CONTABIL_SENHA_EMPRESA";         // Empresa.PWD
inline constexpr const char* functionPassword = "CONTABIL_SENHA_FUNCAO";         // Acesso.Conteudo of any function...
inline constexpr const char* functionPasswordPrefix = "CONTABIL_SENHA_FUNCAO_";  // ...or of function N: ..._N
inline constexpr const char* userPassword = "CONTABIL_SENHA_USUARIO";            // Usuarios.Senha of --user
inline constexpr const char* branchAccessCode = "CONTABIL_CODIGO_ACESSO";        // the access code of variant 75
}  // namespace sign_on_environment

// The access check's prompt on the terminal: each password from its
// environment variable when set, else asked through the Ui port without
// echo; the user code from --user, else asked.
class TerminalAccessPrompt : public AccessPasswordPrompt {
public:
    TerminalAccessPrompt(Ui& ui, QString userCode, QProcessEnvironment environment);
    std::optional<AccessAnswer> askAccessPasswords(int functionNumber, const QString& caption, bool withUser) override;
    // Only the user panel: the user code and the user's password.
    std::optional<AccessAnswer> askUser(const QString& caption);

private:
    std::optional<QString> secret(const QString& variable, const QString& caption, const QString& prompt);

    Ui& ui_;
    QString userCode_;
    QProcessEnvironment environment_;
};

struct CliSignOnRequest {
    std::optional<int> companyCode;  // --company; without it the company of the lowest code
    std::optional<int> branchCode;   // --branch; without it the branch of the lowest code
    QString userCode;                // --user, for the functions that ask for the user
};

// A session signed on from the command line. It owns the databases, the
// settings and the terminal prompt the session context points at.
class CliSession {
public:
    CliSession(const Installation& installation, Ui& ui, const QString& userCode,
               const QProcessEnvironment& environment);
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    SessionContext& context() { return context_; }
    // The user sign-on of the access check for a command that only a known
    // user may run: the user of --user (else asked) with the password of
    // CONTABIL_SENHA_USUARIO (else asked without echo), recorded in the
    // access log under `function`. True at once when the sign-on of the
    // branch already signed a user on. False after the refusal's message.
    bool signOnUser(Ui& ui, const QString& function);
    CompanySelection& companySelection() { return selection_; }

private:
    ProgramSettings settings_;
    SessionContext context_;
    TerminalAccessPrompt prompt_;
    CompanySelection selection_;
};

// Signs on as the desktop program does: the company (with its password),
// the branch (with access check 40, the access code of variant 75 and the
// account-code repair). Null after the refusal's message; an unknown
// company or branch code is refused (the command line never falls back on
// another company). Without an Empresa.db the configured company directory
// is used, as the desktop program does.
std::unique_ptr<CliSession>
signOnFromCommandLine(const Installation& installation, const CliSignOnRequest& request, Ui& ui,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The company password of the command line: from CONTABIL_SENHA_EMPRESA,
// else asked without echo. True when the company has none or it matches
// (exactly); no message is shown.
bool companyPasswordAccepted(const CompanyRow& company, Ui& ui,
                             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The environment variables above, as the command line's help lists them.
QString signOnEnvironmentHelp();

}  // namespace session
