#include "session/access_check.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/table.h"
#include "session/access_log.h"
#include "session/password_match.h"
#include "session/session_context.h"

namespace session {

namespace {

const QString invalidPassword = QStringLiteral("Senha invalida");
const QString unknownUser = QStringLiteral("Usuário não cadastrado!");
const QString invalidUserPassword = QStringLiteral("A senha do usuário é inválida!");

// The branch variant that shows the function's Inf_Usuario before asking.
constexpr int variantShowingSignOnFlag = 164;

// Clears the log context in its destructor, so an early return or an exception leaves no table,
// record or operation behind for the next check.
class LogContextClearer {
public:
    explicit LogContextClearer(LogContext& context) : context_(context) {}
    ~LogContextClearer() { context_.clear(); }
    LogContextClearer(const LogContextClearer&) = delete;
    LogContextClearer& operator=(const LogContextClearer&) = delete;

private:
    LogContext& context_;
};

}  // namespace

AccessPasswordPrompt::~AccessPasswordPrompt() = default;

AccessCheck::AccessCheck(SessionContext& session, Ui& ui, AccessPasswordPrompt& prompt, Clock clock)
    : session_(session), ui_(ui), prompt_(prompt), clock_(std::move(clock))
{
    // An empty clock falls back to the local current time; a caller may pass its own clock to fix
    // the time written to the log.
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
}

bool AccessCheck::check(int functionNumber)
{
    // Declared outside the try, so the context is also cleared after an engine error has been
    // caught and shown.
    const LogContextClearer clearer(session_.logContext);
    try {
        return run(functionNumber);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
}

bool AccessCheck::run(int functionNumber)
{
    // Without an open company there is no Acesso table, so the function is refused with a message
    // that names its number.
    if (!session_.company) {
        ui_.error(QStringLiteral("Nenhuma empresa aberta: a senha da função %1 não pode ser verificada.")
                      .arg(functionNumber));
        return false;
    }
    db::Database& company = *session_.company;

    db::Table acesso(company, QStringLiteral("Acesso"));
    acesso.open();
    // A function with no Acesso row, or with a password that is blank after trimming, runs without
    // any prompt.
    if (!acesso.findKey({functionNumber}))
        return true;
    const QString storedPassword = acesso.asString(QStringLiteral("Conteudo"));
    if (storedPassword.trimmed().isEmpty())
        return true;

    // The time is read once, before the prompt, so the log ensured here and the timestamp written
    // by signOnUser fall in the same month.
    const QDateTime now = clock_();
    const QString signOnFlag = acesso.asString(QStringLiteral("Inf_Usuario"));
    if (session_.branchVariant == variantShowingSignOnFlag)
        ui_.info(signOnFlag);
    // Only "S" or "s" asks for the user; any other value, including blank or " S", asks for the
    // function password alone.
    const bool withUser = signOnFlag.toUpper() == QLatin1String("S");
    if (withUser)
        ensureAccessLog(company, now.date());  // the month's log exists from the first sign-on asked

    const std::optional<AccessAnswer> answer = prompt_.askAccessPasswords(
        functionNumber, QStringLiteral("Entre com a senha %1").arg(functionNumber), withUser);
    // A cancelled prompt refuses without a message.
    if (!answer)
        return false;

    // The function password is compared with TrimmedCaseFree, and the user password later with
    // CaseFree.
    if (!passwordMatches(storedPassword, answer->functionPassword, PasswordRule::TrimmedCaseFree)) {
        ui_.error(invalidPassword);
        return false;
    }
    if (!withUser)
        return true;

    // Acesso.Descricao names the function in the log row.
    return signOnUser(session_, ui_, *answer, acesso.asString(QStringLiteral("Descricao")), now);
}

bool signOnUser(SessionContext& session, Ui& ui, const AccessAnswer& answer, const QString& function,
                const QDateTime& when)
{
    // Dereferences the company without a check, so the caller must have an open company, as run
    // ensures.
    db::Database& company = *session.company;
    db::Table usuarios(company, QStringLiteral("Usuarios"));
    usuarios.open();
    // An empty user code is refused before the lookup and gets the same message as an unknown
    // code.
    if (answer.userCode.isEmpty() || !usuarios.findKey({answer.userCode})) {
        ui.info(unknownUser);
        return false;
    }
    if (!passwordMatches(usuarios.asString(QStringLiteral("Senha")), answer.userPassword, PasswordRule::CaseFree)) {
        ui.info(invalidUserPassword);
        return false;
    }

    // The code comes from the row that was found, not from the typed text, so the log and the
    // session hold the stored form.
    const QString userCode = usuarios.asString(QStringLiteral("Codigo"));
    AccessLogEntry entry;
    entry.when = when;
    entry.table = session.logContext.table;
    entry.function = function;
    entry.record = session.logContext.record;
    entry.operation = session.logContext.operation;
    entry.user = userCode;
    // If the log row is refused, the sign-on fails and the session's user code and level stay as
    // they were.
    if (!appendAccessLog(company, entry, ui))
        return false;

    session.userCode = userCode;
    session.userLevel = usuarios.asString(QStringLiteral("Nivel"));
    return true;
}

namespace {
// Stands in when the session has no way to ask: a free function still
// passes, one with a password is refused with a message.
class NoAccessPrompt : public AccessPasswordPrompt {
public:
    explicit NoAccessPrompt(Ui& ui) : ui_(ui) {}
    std::optional<AccessAnswer> askAccessPasswords(int functionNumber, const QString&, bool) override
    {
        ui_.error(QStringLiteral("Não há como pedir a senha da função %1.").arg(functionNumber));
        return std::nullopt;
    }

private:
    Ui& ui_;
};
}  // namespace

bool checkAccess(SessionContext& session, Ui& ui, int functionNumber)
{
    if (!session.accessPrompt) {
        NoAccessPrompt none(ui);
        return AccessCheck(session, ui, none).check(functionNumber);
    }
    return AccessCheck(session, ui, *session.accessPrompt).check(functionNumber);
}

bool checkAccess(SessionContext& session, Ui& ui, int functionNumber, const LogContext& context)
{
    // The context is stored in the session, where run and signOnUser read it; check clears it
    // afterwards.
    session.logContext = context;
    return checkAccess(session, ui, functionNumber);
}

}  // namespace session
