/*
 * Builds a throwaway company for the account tests. It has a temporary home folder holding an
 * empresa database and the program settings, plus helpers that write and read the Contas, Conniv
 * and Acesso tables and this month's audit log. Every helper works on the database the constructor
 * opens. makeSession points a session at that database or at a second connection to the same
 * folder.
 */
#include "account_fixture.h"

#include "database/schema.h"
#include "database/table.h"
#include "session/audit_log.h"

#include <QDir>

namespace account_testing {

AccountCompany::AccountCompany()
{
    // The company folder must exist before the database is opened in it. It lives inside the
    // QTemporaryDir, so it is removed with it.
    QDir(home_.path()).mkpath(QStringLiteral("empresa"));
    db_ = db::Database::openCompany(QDir(home_.path()).filePath(QStringLiteral("empresa")));
    settings_ = std::make_unique<session::ProgramSettings>(home_.path());
    // Both audit pauses are set to zero, so writing an audit entry does not wait during tests.
    settings_->setValue(session::audit_settings::pauseBeforeKey, 0);
    settings_->setValue(session::audit_settings::pauseAfterKey, 0);
}

std::unique_ptr<db::Database> AccountCompany::openAnotherSession() const
{
    // A separate connection to the same company folder, as a second workstation would have.
    return db::Database::openCompany(QDir(home_.path()).filePath(QStringLiteral("empresa")));
}

session::SessionContext AccountCompany::makeSession(db::Database* database)
{
    session::SessionContext session;
    // A null database falls back to the fixture's own connection.
    session.company = database ? database : db_.get();
    session.settings = settings_.get();
    session.homeFolder = home_.path();
    session.iniFolder = QDir(home_.path()).filePath(QStringLiteral("ini"));
    session.branchCode = 1;
    session.userCode = QStringLiteral("ANA");
    session.userLevel = QStringLiteral("SUP");
    // Every session made here shares the one scripted prompt, so its asked list gathers the calls
    // of all of them.
    session.accessPrompt = &prompt;
    return session;
}

void AccountCompany::addAccount(int branch, qint64 code, const QVariantMap& fields)
{
    db::Table contas(*db_, QStringLiteral("Contas"));
    contas.open();
    contas.append();
    contas.setValue(QStringLiteral("Filial"), branch);
    contas.setValue(QStringLiteral("Cod_Reduz"), code);
    // Nome is set before the loop, so a Nome in fields overrides the default "CONTA <code>". Other
    // fields are written as given.
    contas.setValue(QStringLiteral("Nome"), QStringLiteral("CONTA %1").arg(code));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        contas.setValue(it.key(), it.value());
    contas.post();
}

void AccountCompany::addLevel(int level, const QString& code, const QString& description, int branch)
{
    // Level tables are named by their number, for example Conniv2 for level 2, and their code and
    // description columns carry the same number.
    db::Table table(*db_, QStringLiteral("Conniv%1").arg(level));
    table.open();
    table.append();
    table.setValue(QStringLiteral("Filial"), branch);
    table.setValue(QStringLiteral("Nivel%1").arg(level), code);
    table.setValue(QStringLiteral("Descric%1").arg(level), description);
    table.post();
}

void AccountCompany::guardFunction(int functionNumber, const QString& password)
{
    db::Table acesso(*db_, QStringLiteral("Acesso"));
    acesso.open();
    acesso.append();
    acesso.setValue(QStringLiteral("Codigo"), functionNumber);
    acesso.setValue(QStringLiteral("Conteudo"), password);
    acesso.setValue(QStringLiteral("Descricao"), QStringLiteral("FUNCAO %1").arg(functionNumber));
    acesso.post();
}

QString AccountCompany::accountText(int branch, qint64 code, const QString& field)
{
    db::Table contas(*db_, QStringLiteral("Contas"));
    contas.open();
    // The key is branch and then reduced code. An absent account yields the marker text instead of
    // an empty string, so a missing row and an empty field can be told apart.
    return contas.findKey({branch, code}) ? contas.asString(field) : QStringLiteral("<missing>");
}

bool AccountCompany::accountExists(int branch, qint64 code)
{
    db::Table contas(*db_, QStringLiteral("Contas"));
    contas.open();
    return contas.findKey({branch, code});
}

QStringList AccountCompany::auditEntries()
{
    QStringList entries;
    // Only the table named for today's date is read. If that table does not exist yet, the list is
    // empty.
    const QString name = session::auditLogTableName(QDate::currentDate());
    if (!db_->tableExists(name))
        return entries;
    db::Table log(*db_, name);
    log.open();
    for (; !log.eof(); log.next())
        entries << log.asString(QStringLiteral("Acao")) + QStringLiteral(": ") + log.asString(QStringLiteral("Log"));
    return entries;
}

}  // namespace account_testing
