#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class Ui;

namespace session {

struct SessionContext;

// What the person at the keyboard typed for a guarded function.
struct AccessAnswer {
    QString functionPassword;
    QString userCode;      // only asked with the user panel
    QString userPassword;  // only asked with the user panel
};

// Asks for the passwords of a guarded function: on the desktop the
// "Senha de Entrada" dialog, on the command line the terminal. What is typed
// is returned to the check and nowhere else.
class AccessPasswordPrompt {
public:
    virtual ~AccessPasswordPrompt();
    // caption: "Entre com a senha " + the function number. withUser: the user
    // panel (user code and user password) is asked too. nullopt: cancelled.
    virtual std::optional<AccessAnswer> askAccessPasswords(int functionNumber, const QString& caption,
                                                           bool withUser) = 0;
};

// The access check of a guarded function number. The company's Acesso row
// of the number holds its password (none or blank: the function is free) and
// whether the user must also sign on from Usuarios; a sign-on is recorded
// in the month's access log "Log<YYMM>". The session's log context (table,
// record, operation) goes into that log row and is cleared after every
// check, whatever its outcome.
class AccessCheck {
public:
    using Clock = std::function<QDateTime()>;

    AccessCheck(SessionContext& session, Ui& ui, AccessPasswordPrompt& prompt, Clock clock = {});

    // True when the function may run. A refusal has shown its message
    // ("Senha invalida", "Usuário não cadastrado!", "A senha do usuário é
    // inválida!"), or none when the prompt was cancelled.
    bool check(int functionNumber);

private:
    bool run(int functionNumber);

    SessionContext& session_;
    Ui& ui_;
    AccessPasswordPrompt& prompt_;
    Clock clock_;
};

// The user sign-on of the check: the user code and password typed, checked
// against Usuarios; a sign-on is recorded in the month's access log under
// `function` (Acesso.Descricao) with the session's log context, and becomes
// the session's user (code and level). A refusal has shown its message.
// Throws db::EngineError when the tables cannot be read or written.
bool signOnUser(SessionContext& session, Ui& ui, const AccessAnswer& answer, const QString& function,
                const QDateTime& when);

// The access check with the session's own prompt (SessionContext::accessPrompt),
// for the functions that guard an action by number.
bool checkAccess(SessionContext& session, Ui& ui, int functionNumber);

struct LogContext;

// The same, with what the guarded operation is about written into the
// access log of a sign-on.
bool checkAccess(SessionContext& session, Ui& ui, int functionNumber, const LogContext& context);

}  // namespace session
