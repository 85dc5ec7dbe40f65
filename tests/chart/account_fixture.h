#pragma once

#include "database/database.h"
#include "session/access_check.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace account_testing {

// Answers the "Senha de Entrada" prompt with a scripted function password
// (nullopt: cancelled) and records the function numbers asked.
class ScriptedAccessPrompt : public session::AccessPasswordPrompt {
public:
    std::optional<QString> password;
    QList<int> asked;

    std::optional<session::AccessAnswer> askAccessPasswords(int functionNumber, const QString&, bool) override
    {
        asked << functionNumber;
        if (!password)
            return std::nullopt;
        return session::AccessAnswer{*password, {}, {}};
    }
};

// A company directory with the program's home folder beside it, and a
// signed-on session of branch 1 (user "ANA" of level "SUP", who holds every
// permission; the audit log writes without pauses).
class AccountCompany {
public:
    AccountCompany();

    db::Database& db() { return *db_; }
    QString home() const { return home_.path(); }
    std::unique_ptr<db::Database> openAnotherSession() const;

    // A session on `database` (this company's by default).
    session::SessionContext makeSession(db::Database* database = nullptr);

    // An account of `branch`: the given fields over Nome "CONTA <code>".
    void addAccount(int branch, qint64 code, const QVariantMap& fields = {});
    void addLevel(int level, const QString& code, const QString& description, int branch = 1);
    // A password for a guarded function number in Acesso.
    void guardFunction(int functionNumber, const QString& password);

    // The field of an account as text ("<missing>" when there is none).
    QString accountText(int branch, qint64 code, const QString& field);
    bool accountExists(int branch, qint64 code);
    // The audit rows of this month as "action: text".
    QStringList auditEntries();

    ScriptedAccessPrompt prompt;

private:
    QTemporaryDir home_;
    std::unique_ptr<db::Database> db_;
    std::unique_ptr<session::ProgramSettings> settings_;
};

}  // namespace account_testing
