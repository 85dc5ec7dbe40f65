#pragma once

#include "session/installation.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Ui;

namespace db {
class Database;
}

namespace session {

class ProgramSettings;
struct SessionContext;

// The choice of the company: what the company window does, without the
// window. It keeps the installation's company table (Empresa.db in the home
// folder) and the database of the chosen company directory, and fills the
// company values of the session context.
//
// The window calls, in this order: prepare() each time it is shown;
// positionOnCode() for "Os_Exec <code>"; timerStep() two seconds later;
// positionOnLastLogin() before the list comes into sight; choose() on "OK".
class CompanySelection {
public:
    // The directory the company connection points at before any company is
    // chosen (and for good when Empresa.db is missing); default: the data root.
    static constexpr const char* aliasPathKey = "VELKOR/PATH";

    CompanySelection(SessionContext& session, const Installation& installation, const ProgramSettings& settings,
                     Ui& ui);
    ~CompanySelection();
    CompanySelection(const CompanySelection&) = delete;
    CompanySelection& operator=(const CompanySelection&) = delete;

    // Showing the company window: opens Empresa.db (which brings the company
    // table up to this program's schema version), deletes the stale "*.lck"
    // and "_qsq*.*" files of the home folder, clears the print-file
    // directory and reads the companies (through the group chosen earlier,
    // if any). A home folder that does not exist or holds an unfinished
    // demo, and an Empresa.db that exists but cannot be opened (empty, not a
    // database, of a newer version), are reported once and refused: choose()
    // then fails without a further message and nothing is created.
    void prepare();
    bool refused() const { return refused_; }

    const QList<CompanyRow>& companies() const { return companies_; }
    int companyCount() const { return static_cast<int>(companies_.size()); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    const CompanyRow* currentCompany() const;
    bool companyTableOpened() const { return companyTableOpened_; }
    bool alreadySelected() const { return alreadySelected_; }

    // "Os_Exec <code>": stands on the company whose Codigo is the trimmed
    // code. When none has it the current row stays (the first one) and
    // false is returned.
    bool positionOnCode(const QString& code);

    enum class TimerStep {
        ShowList,      // bring the list into sight and let the user choose
        ChooseAtOnce,  // one company or none: perform "OK" now
        EndProgram,    // the choice is over (or access was denied): close the window
    };
    // The company window's timer. With several companies of different
    // groups it asks the group ("Grupo", "Codigo") and keeps only that
    // group's companies; a group with no company, or a text that is not a
    // group, shows "Acesso negado" and ends.
    TimerStep timerStep();

    // Stands on the company named in Login.ini ("BaseDadosUltLogin", "Base"),
    // when there is one; errors are ignored.
    void positionOnLastLogin();

    enum class Choice {
        Chosen,         // the session's company is set: open the branch window
        WrongPassword,  // "Senha invalida" was shown: the program ends
        Failed,         // a message was shown; nothing changed
    };
    // Asks the company password (nullopt: cancelled, compared as empty).
    using PasswordAsker = std::function<std::optional<QString>(const CompanyRow&)>;
    // "OK": checks the current company's password, fills the company values
    // of the session and points the company connection at its directory.
    // A directory that does not exist is reported and nothing is created;
    // after a refusal of prepare() nothing is shown and Failed returned.
    Choice choose(const PasswordAsker& askPassword);

private:
    void deleteStaleFiles();
    void readCompanies();
    bool applyGroup(const QString& typed);
    bool openCompanyDirectory(const QString& directory);
    QString configuredAliasPath() const;

    SessionContext& session_;
    Installation installation_;
    const ProgramSettings& settings_;
    Ui& ui_;

    std::unique_ptr<db::Database> installationDb_;
    std::unique_ptr<db::Database> companyDb_;
    QList<CompanyRow> companies_;
    std::optional<double> group_;  // the group chosen at the group question
    int current_ = 0;
    bool companyTableOpened_ = false;
    bool alreadySelected_ = false;
    bool refused_ = false;  // the home or its company table was refused (and said so)
};

}  // namespace session
