/*
 * Chooses the company from the installation's company table. prepare() opens the table once,
 * deletes stale lock files and reads the rows. timerStep() may narrow the rows to one group, and
 * choose() checks the password and opens the chosen company's directory. The SessionContext is
 * written along the way: settings, folders, store, name, and the installation and company database
 * pointers. The destructor clears the pointers to databases this object owns. Once refused_ is set
 * it stays set: prepare() stops early and choose() returns Failed without a message.
 */
#include "session/company_selection.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/ini_values.h"
#include "session/password_match.h"
#include "session/permissions.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace session {

namespace {

const QString invalidPassword = QStringLiteral("Senha invalida");
const QString groupNotFound = QStringLiteral("Grupo não cadastrado");
const QString accessDenied = QStringLiteral("Acesso negado");

}  // namespace

CompanySelection::CompanySelection(SessionContext& session, const Installation& installation,
                                   const ProgramSettings& settings, Ui& ui)
    : session_(session), installation_(installation), settings_(settings), ui_(ui)
{
    // The context keeps a pointer to settings_, so the ProgramSettings passed in must outlive the
    // session's use of it.
    session_.settings = &settings_;
    loadPermissionSettings(session_, settings_);
    session_.homeFolder = installation_.home();
    session_.iniFolder = installation_.iniDirectory();
}

CompanySelection::~CompanySelection()
{
    // The pointers are cleared only when they still point at this object's databases; a context
    // already repointed elsewhere is left alone.
    if (session_.company == companyDb_.get())
        session_.company = nullptr;
    if (session_.installation == installationDb_.get())
        session_.installation = nullptr;
}

void CompanySelection::prepare()
{
    // Both flags are reset before each show, so a failed read leaves companyTableOpened false in
    // the context.
    companyTableOpened_ = false;
    companies_.clear();
    session_.printing.printFileDirectory.clear();
    session_.companyTableOpened = false;

    // Opening is tried only while no database is held and no refusal happened, so after a refusal
    // it is never retried by this object.
    if (!installationDb_ && !refused_) {
        try {
            installation_.refuseUnusableHome();
            // Opening upgrades the company table to this program's version.
            if (installation_.isInstallation())
                installationDb_ = installation_.openCompanyTable();
        } catch (const AppError& e) {
            ui_.error(e.message());
            refused_ = true;
        }
    }
    // The pointer is set even when null: after a refusal, or when no Empresa.db exists, the
    // context holds no installation database.
    session_.installation = installationDb_.get();
    if (refused_)
        return;
    // Runs on every prepare(), not just the first.
    deleteStaleFiles();
    if (installationDb_)
        readCompanies();
    // Brings the current row back to 0 when the list shrank below it; with no rows it is also 0.
    if (current_ >= companyCount())
        current_ = 0;
    session_.companyTableOpened = companyTableOpened_;
}

void CompanySelection::deleteStaleFiles()
{
    QDir home(installation_.home());
    // QDir::Hidden also lists hidden files matching "*.lck" or "_qsq*.*".
    const QStringList stale =
        home.entryList({QStringLiteral("*.lck"), QStringLiteral("_qsq*.*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : stale)
        QFile::remove(home.filePath(name));
}

void CompanySelection::readCompanies()
{
    try {
        QList<CompanyRow> rows = session::readCompanies(*installationDb_);
        // The group is compared as a double for exact equality.
        if (group_) {
            QList<CompanyRow> ofGroup;
            for (const CompanyRow& row : rows) {
                if (row.grupo == *group_)
                    ofGroup << row;
            }
            rows = ofGroup;
        }
        companies_ = rows;
        companyTableOpened_ = true;
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        companies_.clear();
        companyTableOpened_ = false;
    }
}

void CompanySelection::setCurrentIndex(int index)
{
    // An out-of-range index is ignored and the current row stays.
    if (index >= 0 && index < companyCount())
        current_ = index;
}

const CompanyRow* CompanySelection::currentCompany() const
{
    if (current_ < 0 || current_ >= companyCount())
        return nullptr;
    return &companies_[current_];
}

bool CompanySelection::positionOnCode(const QString& code)
{
    bool ok = false;
    // " 12 " gives 12. Text that is not a number returns false and leaves the current row
    // unchanged.
    const int wanted = code.trimmed().toInt(&ok);
    if (!ok)
        return false;
    for (int i = 0; i < companyCount(); ++i) {
        if (companies_[i].codigo == wanted) {
            current_ = i;
            return true;
        }
    }
    return false;
}

CompanySelection::TimerStep CompanySelection::timerStep()
{
    // A second timer step after a choice: the list is shown again only when several companies
    // remain.
    if (alreadySelected_)
        return companyCount() > 1 ? TimerStep::ShowList : TimerStep::EndProgram;

    if (companyCount() > 1) {
        const QString firstGroup = companies_.first().grupoText();
        bool sameGroup = true;
        for (const CompanyRow& row : companies_)
            sameGroup = sameGroup && row.grupoText() == firstGroup;
        if (!sameGroup) {
            // A cancelled input box gives its (empty) default.
            QString typed = ui_.input(QStringLiteral("Grupo"), QStringLiteral("Codigo"), QString()).value_or(QString());
            // The check compares strings, not numbers. "12" passes because '1' sorts below '9'.
            // "95" sorts above "9", and empty or letter text sorts outside the range; all of these
            // become "-1". "-1" is then read as group -1, and unless some company has that group
            // the result is "Grupo não cadastrado" followed by "Acesso negado".
            if (typed < QLatin1String("0") || typed > QLatin1String("9"))
                typed = QStringLiteral("-1");
            if (!applyGroup(typed)) {
                ui_.error(accessDenied);
                return TimerStep::EndProgram;
            }
        }
    }
    return companyCount() > 1 ? TimerStep::ShowList : TimerStep::ChooseAtOnce;
}

bool CompanySelection::applyGroup(const QString& typed)
{
    bool ok = false;
    const double group = typed.toDouble(&ok);
    if (!ok) {
        companies_.clear();
        return false;
    }
    // group_ is kept, so every later prepare() reads only this group's companies.
    group_ = group;
    current_ = 0;
    readCompanies();
    // A read error has already shown its message, so no "Grupo não cadastrado" follows.
    if (!companyTableOpened_)
        return false;
    if (companies_.isEmpty()) {
        ui_.info(groupNotFound);
        return false;
    }
    return true;
}

void CompanySelection::positionOnLastLogin()
{
    const QString last =
        readIniValue(installation_.loginIniPath(), QStringLiteral("BaseDadosUltLogin"), QStringLiteral("Base"));
    if (last.isEmpty())
        return;
    for (int i = 0; i < companyCount(); ++i) {
        // Exact name comparison; the first matching row wins, otherwise the current row stays.
        if (companies_[i].nome == last) {
            current_ = i;
            return;
        }
    }
}

CompanySelection::Choice CompanySelection::choose(const PasswordAsker& askPassword)
{
    if (refused_)
        return Choice::Failed;
    const CompanyRow* row = currentCompany();
    // The password is asked only for a row read from an opened table with a non-empty PWD.
    if (companyTableOpened_ && row && !row->pwd.isEmpty()) {
        // Without an asker, or when it is cancelled, the password compares as an empty string.
        const QString typed = askPassword ? askPassword(*row).value_or(QString()) : QString();
        if (!passwordMatches(row->pwd, typed, PasswordRule::Exact)) {
            ui_.error(invalidPassword);
            return Choice::WrongPassword;
        }
    }
    // With zero or one company this is set even if opening the directory then fails, so the next
    // timerStep() ends the program.
    if (companyCount() < 2)
        alreadySelected_ = true;

    if (companyTableOpened_ && row) {
        session_.companyStore = row->loja;
        session_.companyName = row->nome.toUpper();
    }
    // A current row opens its own directory. With no row and no company database yet, the
    // configured alias path is opened. With no row but a database already open, that database is
    // kept.
    if (row) {
        if (!openCompanyDirectory(installation_.companyDirectory(row->diretorio)))
            return Choice::Failed;
    } else if (!companyDb_) {
        // No company table: the connection keeps its configured directory.
        if (!openCompanyDirectory(configuredAliasPath()))
            return Choice::Failed;
    }
    return Choice::Chosen;
}

QString CompanySelection::configuredAliasPath() const
{
    // A relative value is resolved against the home folder, so "dados" becomes <home>/dados; a
    // blank value gives the data root.
    const QString configured = settings_.text(QString::fromLatin1(aliasPathKey)).trimmed();
    if (configured.isEmpty())
        return installation_.dataRoot();
    return QDir::cleanPath(QDir(installation_.home()).absoluteFilePath(configured));
}

bool CompanySelection::openCompanyDirectory(const QString& directory)
{
    // Checked before opening, so a missing directory is reported and never created.
    if (!QFileInfo(directory).isDir()) {
        ui_.error(QStringLiteral("O diretório da empresa não existe: %1").arg(QDir::toNativeSeparators(directory)));
        return false;
    }
    try {
        std::unique_ptr<db::Database> opened = db::Database::openCompany(directory);
        opened->setRetryPolicy(retryPolicy(settings_));
        // The context's pointer is cleared only after the new database opened. On an EngineError
        // the previous database and the context pointer both stay as they were.
        if (session_.company == companyDb_.get())
            session_.company = nullptr;
        companyDb_ = std::move(opened);
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    session_.company = companyDb_.get();
    session_.companyDirectory = directory;
    return true;
}

}  // namespace session
