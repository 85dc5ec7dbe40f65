#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Ui;

namespace session {

struct SessionContext;

// The choice of the branch: what the branch window ("Menu Empresa") does,
// without the window. Works on the session's company database.
class BranchSelection {
public:
    // The access code asked when a branch of variant 75 is entered; a setting
    // of contabil.ini whose default is the code the program always had (it may
    // also hold a hash made by hashedPassword with the exact rule).
    static constexpr const char* variant75AccessCodeKey = "Acesso/CodigoVariante75";
    static constexpr const char* variant75AccessCodeDefault = "tavrel582";
    // The function number whose access check guards entering a branch.
    static constexpr int accessFunction = 40;

    // Asks the access code ("Senha de acesso", "senha"); nullopt when cancelled.
    using AccessCodeAsker = std::function<std::optional<QString>()>;

    // The access check is asked through the session's prompt
    // (SessionContext::accessPrompt). Without an access-code asker the code
    // is asked through the Ui port, as a password.
    BranchSelection(SessionContext& session, Ui& ui, AccessCodeAsker askAccessCode = {});

    // One item per Filial row in key order: the code in three digits, "-",
    // the name ("001-MATRIZ"). Empty after a message when Filial cannot be read.
    QStringList branchItems();

    enum class Outcome {
        NoBranch,           // no branch of that name (or no branch at all): nothing happened
        AccessRefused,      // the access check said no: nothing happened
        AccessCodeRefused,  // wrong access code: the session holds the branch, the list stays disabled
        Entered,            // the session is filled and the chart repaired: open the menu
    };
    // "OK" with the list's selected item text.
    Outcome choose(const QString& itemText);
    // The same for the branch of that code (the command line names branches
    // by code, so a branch whose name repeats another's can be entered).
    Outcome chooseCode(int branchCode);

    // False once a branch passed the access check (the window disables its list).
    bool listEnabled() const { return listEnabled_; }

    // The branch name an item text stands for: the text after the code and
    // its "-", at most 40 characters.
    static QString branchNameOfItem(const QString& itemText);

private:
    struct BranchRow {
        int code = 0;
        int variant = 0;
        QString name;
        bool terminalServer = false;
        QString legacyDirectory;
    };
    // Finds the branch by name or code; nullopt after a message or when none.
    std::optional<BranchRow> findBranch(const std::optional<QString>& name, int code);
    Outcome enter(const BranchRow& branch);
    QString expectedAccessCode() const;

    SessionContext& session_;
    Ui& ui_;
    AccessCodeAsker askAccessCode_;
    bool listEnabled_ = true;
};

}  // namespace session
