#pragma once

#include "database/database.h"
#include "session/access_check.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace testing_support {

using FieldValues = QList<std::pair<QString, QVariant>>;

// Appends one row to a table of the database.
void addRow(db::Database& database, const QString& table, const FieldValues& values);

// A program home folder in a temporary folder: the installation's company
// table (Empresa.db) and company directories under it, created on demand.
class TempHome {
public:
    TempHome();
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // The installation database, created with the first company.
    db::Database& installation();
    // A row of Empresa and its directory below the home (the directory is
    // created unless createDirectory is false); '\' in Diretorio separates folders.
    void addCompany(int codigo, const QString& nome, const QString& diretorio, const QString& pwd = {},
                    double grupo = 1, bool createDirectory = true);
    // Opens (creating) the company database of a directory below the home.
    std::unique_ptr<db::Database> openCompany(const QString& diretorio) const;
    void writeFile(const QString& name, const QByteArray& content = {}) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> installation_;
};

// The prompt of the access check in tests: answers from a queue (nullopt is
// a cancel) and records what was asked. Asked with nothing queued, it fails
// the test and cancels.
class ScriptedAccessPrompt : public session::AccessPasswordPrompt {
public:
    struct Asked {
        int functionNumber;
        QString caption;
        bool withUser;
    };

    void answer(std::optional<session::AccessAnswer> answer) { answers_.push_back(std::move(answer)); }
    void answerPassword(const QString& password) { answer(session::AccessAnswer{password, {}, {}}); }
    void answerSignOn(const QString& password, const QString& user, const QString& userPassword)
    {
        answer(session::AccessAnswer{password, user, userPassword});
    }
    const QList<Asked>& asked() const { return asked_; }
    bool allAnswered() const { return answers_.empty(); }

    std::optional<session::AccessAnswer> askAccessPasswords(int functionNumber, const QString& caption,
                                                            bool withUser) override;

private:
    std::deque<std::optional<session::AccessAnswer>> answers_;
    QList<Asked> asked_;
};

}  // namespace testing_support
