/*
 * Test fixtures for sign-on: a temporary program home with an installation database that takes
 * company rows and folders, and a prompt that replays queued answers. TempHome writes the server
 * setting when it is built and opens the installation database the first time it is needed.
 * addCompany stores its row through addRow, which opens the table, inserts, sets each field and
 * posts. ScriptedAccessPrompt records each question before it takes the front answer off its
 * queue.
 */
#include "support/sign_on_fixture.h"

#include "database/table.h"
#include "support/test_engine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

void addRow(db::Database& database, const QString& table, const FieldValues& values)
{
    // The fields are set only after insert opens the new row, and post then stores them in the
    // order given.
    db::Table t(database, table);
    t.open();
    t.insert();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    t.post();
}

TempHome::TempHome()
{
    // Runs before any database is opened, so programs started on this home find the server
    // database; with file engines it does nothing.
    writeServerSetting(dir_.path());
}

db::Database& TempHome::installation()
{
    // Opened once and kept, so later calls return the same database.
    if (!installation_)
        installation_ = db::Database::openInstallation(dir_.path(), true);
    return *installation_;
}

void TempHome::addCompany(int codigo, const QString& nome, const QString& diretorio, const QString& pwd, double grupo,
                          bool createDirectory)
{
    // Loja gets the company code as well.
    FieldValues values{
        {"Codigo", codigo}, {"Nome", nome}, {"Diretorio", diretorio}, {"Loja", codigo}, {"Grupo", grupo}};
    // An empty password leaves the PWD field out of the row.
    if (!pwd.isEmpty())
        values.append({"PWD", pwd});
    addRow(installation(), QStringLiteral("Empresa"), values);
    if (createDirectory)
        QDir(dir_.path()).mkpath(QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

std::unique_ptr<db::Database> TempHome::openCompany(const QString& diretorio) const
{
    const QString relative = QString(diretorio).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The folder is made first so that the company database has somewhere to be created.
    QDir(dir_.path()).mkpath(relative);
    return db::Database::openCompany(dir_.filePath(relative));
}

void TempHome::writeFile(const QString& name, const QByteArray& content) const
{
    QFile file(dir_.filePath(name));
    // A file that cannot be opened fails the test but does not stop it; the write that follows
    // then writes nothing.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << name.toStdString();
    file.write(content);
}

std::optional<session::AccessAnswer> ScriptedAccessPrompt::askAccessPasswords(int functionNumber,
                                                                              const QString& caption, bool withUser)
{
    // The question is recorded before the queue is checked, so an unanswered question still shows
    // in asked().
    asked_.append({functionNumber, caption, withUser});
    if (answers_.empty()) {
        ADD_FAILURE() << "access prompt asked for function " << functionNumber << " with no answer queued";
        return std::nullopt;
    }
    // A queued nullopt is returned unchanged, and the caller takes it as a cancel.
    std::optional<session::AccessAnswer> next = answers_.front();
    answers_.pop_front();
    return next;
}

}  // namespace testing_support
