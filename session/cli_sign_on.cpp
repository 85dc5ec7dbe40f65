/*
 * Signs a session on from the command line. It first builds a CliSession whose
 * TerminalAccessPrompt takes each password from its environment variable when that is set, and
 * otherwise asks through the Ui port as a password. Company selection then runs before branch
 * selection. signOnFromCommandLine prepares the company table, stands on the requested company,
 * checks that company's password, and then enters the requested branch or the first listed one.
 * Each refusal ends as null after a message. The session context points at the prompt the
 * CliSession owns, so access checks through it are valid only while that CliSession lives.
 */
#include "session/cli_sign_on.h"

#include "common/text_format.h"
#include "common/ui_port.h"
#include "session/branch_selection.h"
#include "session/password_match.h"

#include <QStringList>

namespace session {

namespace env = sign_on_environment;

namespace {

QString codeText(int code)
{
    // Three digits with leading zeros, as the branch items show codes: code 7 reads "007".
    return textFormat(QStringLiteral("%3.3d"), {code});
}

std::optional<QString> companyPassword(Ui& ui, const QProcessEnvironment& environment)
{
    // The variable wins whenever it is present, even when its value is empty, because contains()
    // is tested and not the value. A cancelled input stays nullopt.
    const QString variable = QString::fromLatin1(env::companyPassword);
    if (environment.contains(variable))
        return environment.value(variable);
    return ui.input(QStringLiteral("Verificação de Senha"), QStringLiteral("Digite a senha da empresa selecionada"),
                    QString(), true);
}

}  // namespace

TerminalAccessPrompt::TerminalAccessPrompt(Ui& ui, QString userCode, QProcessEnvironment environment)
    : ui_(ui), userCode_(std::move(userCode)), environment_(std::move(environment))
{
}

std::optional<QString> TerminalAccessPrompt::secret(const QString& variable, const QString& caption,
                                                    const QString& prompt)
{
    // Same rule as for the company password: a present variable, even an empty one, is never asked
    // for; otherwise the Ui asks with the password flag set.
    if (environment_.contains(variable))
        return environment_.value(variable);
    return ui_.input(caption, prompt, QString(), true);
}

std::optional<AccessAnswer> TerminalAccessPrompt::askAccessPasswords(int functionNumber, const QString& caption,
                                                                     bool withUser)
{
    AccessAnswer answer;
    // For function 40, CONTABIL_SENHA_FUNCAO_40 is tried first. The shared CONTABIL_SENHA_FUNCAO
    // is used only when the numbered variable is absent. When neither variable is set, the Ui
    // asks.
    const QString ownVariable = QString::fromLatin1(env::functionPasswordPrefix) + QString::number(functionNumber);
    const QString variable =
        environment_.contains(ownVariable) ? ownVariable : QString::fromLatin1(env::functionPassword);
    std::optional<QString> password = secret(variable, caption, QStringLiteral("Senha"));
    if (!password)
        return std::nullopt;
    if (!withUser) {
        answer.functionPassword = *password;
        return answer;
    }
    // The user panel comes after the function password. Cancelling it drops the function password
    // already obtained and yields nullopt.
    std::optional<AccessAnswer> user = askUser(caption);
    if (user)
        user->functionPassword = *password;
    return user;
}

std::optional<AccessAnswer> TerminalAccessPrompt::askUser(const QString& caption)
{
    // The typed code is trimmed and kept in userCode_, so later askUser calls in this session do
    // not ask for it again; only the password is asked each time.
    if (userCode_.isEmpty()) {
        const std::optional<QString> user = ui_.input(caption, QStringLiteral("Usuário"));
        if (!user)
            return std::nullopt;
        userCode_ = user->trimmed();
    }
    AccessAnswer answer;
    answer.userCode = userCode_;
    const std::optional<QString> userPassword =
        secret(QString::fromLatin1(env::userPassword), caption, QStringLiteral("Senha do usuário %1").arg(userCode_));
    if (!userPassword)
        return std::nullopt;
    answer.userPassword = *userPassword;
    return answer;
}

CliSession::CliSession(const Installation& installation, Ui& ui, const QString& userCode,
                       const QProcessEnvironment& environment)
    : settings_(installation.home()), prompt_(ui, userCode, environment),
      selection_(context_, installation, settings_, ui)
{
    // From here on, every access check made through the context goes through the terminal prompt.
    context_.accessPrompt = &prompt_;
}

bool CliSession::signOnUser(Ui& ui, const QString& function)
{
    // A non-empty user code in the context means a sign-on already happened, for example during
    // the branch's access check.
    if (!context_.userCode.isEmpty())
        return true;
    const std::optional<AccessAnswer> answer = prompt_.askUser(function);
    return answer && session::signOnUser(context_, ui, *answer, function, QDateTime::currentDateTime());
}

std::unique_ptr<CliSession> signOnFromCommandLine(const Installation& installation, const CliSignOnRequest& request,
                                                  Ui& ui, const QProcessEnvironment& environment)
{
    auto session = std::make_unique<CliSession>(installation, ui, request.userCode, environment);
    CompanySelection& companies = session->companySelection();
    // prepare() must come first: it reads the rows that positionOnCode() searches and resets the
    // current row to 0.
    companies.prepare();

    // Without --company the current row stays at index 0, the first row read from Empresa.
    if (request.companyCode && !companies.positionOnCode(QString::number(*request.companyCode))) {
        ui.error(QStringLiteral("Empresa %1 não cadastrada.").arg(codeText(*request.companyCode)));
        return nullptr;
    }
    // The lambda holds references to ui and environment and is only used inside this call.
    const CompanySelection::PasswordAsker askCompanyPassword = [&](const CompanyRow&) {
        return companyPassword(ui, environment);
    };
    // WrongPassword and Failed have both already shown their message.
    if (companies.choose(askCompanyPassword) != CompanySelection::Choice::Chosen)
        return nullptr;

    const BranchSelection::AccessCodeAsker askAccessCode = [&]() -> std::optional<QString> {
        const QString variable = QString::fromLatin1(env::branchAccessCode);
        if (environment.contains(variable))
            return environment.value(variable);
        return ui.input(QStringLiteral("Senha de acesso"), QStringLiteral("senha"), QString(), true);
    };
    BranchSelection branches(session->context(), ui, askAccessCode);
    int branchCode = 0;
    if (request.branchCode) {
        branchCode = *request.branchCode;
    } else {
        const QStringList items = branches.branchItems();
        if (items.isEmpty()) {
            ui.error(QStringLiteral("Nenhuma filial cadastrada nesta empresa."));
            return nullptr;
        }
        // "001-MATRIZ": the text before the first '-' is "001", giving branch code 1.
        branchCode = items.first().section(QLatin1Char('-'), 0, 0).toInt();
    }

    switch (branches.chooseCode(branchCode)) {
    case BranchSelection::Outcome::Entered:
        return session;
    case BranchSelection::Outcome::NoBranch:
        ui.error(QStringLiteral("Filial %1 não cadastrada.").arg(branchCode));
        return nullptr;
    case BranchSelection::Outcome::AccessRefused:
    case BranchSelection::Outcome::AccessCodeRefused:
        ui.error(QStringLiteral("Acesso negado à filial %1.").arg(codeText(branchCode)));
        return nullptr;
    }
    // Reached only for a value outside the four outcomes.
    return nullptr;
}

bool companyPasswordAccepted(const CompanyRow& company, Ui& ui, const QProcessEnvironment& environment)
{
    if (company.pwd.isEmpty())
        return true;
    // A cancelled prompt compares as an empty string. Against a non-empty PWD under the exact
    // rule, that means refusal.
    return passwordMatches(company.pwd, companyPassword(ui, environment).value_or(QString()), PasswordRule::Exact);
}

QString signOnEnvironmentHelp()
{
    const auto line = [](const QString& name, const QString& meaning) {
        // arg(name, -28) left-justifies the name in 28 columns, so the meanings line up.
        return QStringLiteral("  %1 %2\n").arg(name, -28).arg(meaning);
    };
    return QStringLiteral("Senhas: nunca em argumentos; pedidas no terminal sem eco, ou lidas destas variáveis:\n") +
           line(QString::fromLatin1(env::companyPassword), QStringLiteral("senha da empresa")) +
           line(QString::fromLatin1(env::functionPasswordPrefix) + QStringLiteral("<N>"),
                QStringLiteral("senha da função de número N")) +
           line(QString::fromLatin1(env::functionPassword), QStringLiteral("senha de qualquer função sem a sua")) +
           line(QString::fromLatin1(env::userPassword), QStringLiteral("senha do usuário de --user")) +
           line(QString::fromLatin1(env::branchAccessCode), QStringLiteral("código de acesso das filiais que o pedem"));
}

}  // namespace session
