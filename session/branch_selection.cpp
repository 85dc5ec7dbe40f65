/*
 * Lists the company's branches and enters one into the session. branchItems builds the list texts;
 * choose maps a list text back to its branch by name, and chooseCode finds it by code. Both use
 * findBranch, which reads the Filial table, and then enter. enter checks access, copies the branch
 * into the session, asks the access code for one branch variant, and repairs account codes. Engine
 * errors are shown and end as no branch.
 */
#include "session/branch_selection.h"

#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/table.h"
#include "session/access_check.h"
#include "session/account_code_repair.h"
#include "session/password_match.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>

namespace session {

namespace {

const QString moduleName = QStringLiteral("CONTABILIDADE");
const QString cashCompanyName = QStringLiteral("CAIXA");
// The branch variant code (FatModNf) for which enter asks the access code.
constexpr int variantAskingAccessCode = 75;
constexpr QChar normalPitch(18);

}  // namespace

BranchSelection::BranchSelection(SessionContext& session, Ui& ui, AccessCodeAsker askAccessCode)
    : session_(session), ui_(ui), askAccessCode_(std::move(askAccessCode))
{
    if (!askAccessCode_) {
        // The default asker shows the "Senha de acesso" input box; tests can pass their own.
        askAccessCode_ = [this] {
            return ui_.input(QStringLiteral("Senha de acesso"), QStringLiteral("senha"), QString(), true);
        };
    }
}

QStringList BranchSelection::branchItems()
{
    QStringList items;
    if (!session_.company)
        return items;
    try {
        db::Table filial(*session_.company, QStringLiteral("Filial"));
        filial.open();
        for (filial.first(); !filial.eof(); filial.next()) {
            // "%3.3d" pads the code to at least three digits: branch 7 with name "Matriz" gives
            // "007-Matriz".
            items << textFormat(QStringLiteral("%3.3d"), {filial.asInteger(QStringLiteral("Filial"))}) +
                         QLatin1Char('-') + filial.asString(QStringLiteral("Nome"));
        }
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        // On error the list is emptied rather than shown partly filled.
        items.clear();
    }
    return items;
}

QString BranchSelection::branchNameOfItem(const QString& itemText)
{
    // The code has three digits or more: the name starts after its "-".
    const qsizetype dash = itemText.indexOf(QLatin1Char('-'), 1);
    if (dash < 0)
        return QString();
    // The name is at most 40 characters: "007-Matriz" gives "Matriz". A text with no dash yields
    // an empty name, which findBranch then looks up as a name.
    return itemText.mid(dash + 1, 40);
}

QString BranchSelection::expectedAccessCode() const
{
    // Used when the session has no settings or the key is missing.
    const QString fallback = QString::fromLatin1(variant75AccessCodeDefault);
    if (!session_.settings)
        return fallback;
    return session_.settings->text(QString::fromLatin1(variant75AccessCodeKey), fallback);
}

BranchSelection::Outcome BranchSelection::choose(const QString& itemText)
{
    if (!session_.company)
        return Outcome::NoBranch;
    if (itemText.isEmpty()) {
        ui_.info(QStringLiteral("Nenhuma filial cadastrada nesta empresa."));
        return Outcome::NoBranch;
    }
    // The branch is found by its name alone; the code part of the text is not used.
    const std::optional<BranchRow> branch = findBranch(branchNameOfItem(itemText), 0);
    return branch ? enter(*branch) : Outcome::NoBranch;
}

BranchSelection::Outcome BranchSelection::chooseCode(int branchCode)
{
    if (!session_.company)
        return Outcome::NoBranch;
    const std::optional<BranchRow> branch = findBranch(std::nullopt, branchCode);
    return branch ? enter(*branch) : Outcome::NoBranch;
}

std::optional<BranchSelection::BranchRow> BranchSelection::findBranch(const std::optional<QString>& name, int code)
{
    try {
        db::Table filial(*session_.company, QStringLiteral("Filial"));
        filial.open();
        // With a name, Nome is searched; without one, the code is looked up through the table key.
        const bool found = name ? filial.locate({QStringLiteral("Nome")}, {*name}) : filial.findKey({code});
        if (!found)
            return std::nullopt;
        BranchRow row;
        row.code = static_cast<int>(filial.asInteger(QStringLiteral("Filial")));
        row.variant = static_cast<int>(filial.asInteger(QStringLiteral("FatModNf")));
        row.name = filial.asString(QStringLiteral("Nome"));
        row.terminalServer = filial.asBool(QStringLiteral("TermServ"));
        row.legacyDirectory = filial.asString(QStringLiteral("DirCobol"));
        return row;
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return std::nullopt;
    }
}

BranchSelection::Outcome BranchSelection::enter(const BranchRow& branch)
{
    // The access check comes before any change, so a refusal leaves the session untouched.
    if (!checkAccess(session_, ui_, accessFunction))
        return Outcome::AccessRefused;

    // These fields are set before the access code is asked, so AccessCodeRefused returns with the
    // branch already in the session.
    listEnabled_ = false;
    session_.branchCode = branch.code;
    session_.branchVariant = branch.variant;
    session_.branchName = branch.name;
    session_.legacyDirectory = branch.legacyDirectory;
    session_.printing.terminalServer = branch.terminalServer;
    session_.printing.clientFolder = branch.legacyDirectory;

    // The exemption needs an exact match with the company name "CAIXA".
    if (session_.companyName != cashCompanyName && session_.branchVariant == variantAskingAccessCode) {
        const std::optional<QString> typed = askAccessCode_();
        // A cancelled box (no value) and a wrong code both refuse; the code must match exactly.
        if (!typed || !passwordMatches(expectedAccessCode(), *typed, PasswordRule::Exact))
            return Outcome::AccessCodeRefused;
    }

    // A Servidor.txt file in the home folder overrides the branch's TermServ flag to false.
    if (QFileInfo::exists(QDir(session_.homeFolder).filePath(QStringLiteral("Servidor.txt"))))
        session_.printing.terminalServer = false;
    session_.moduleName = moduleName;
    session_.branchModuleName = moduleName;
    session_.printing.pitchCode = QString(normalPitch);

    // Runs on every successful entry, as the last step, for the branch just entered.
    repairAccountCodes(*session_.company, session_.branchCode, ui_);
    return Outcome::Entered;
}

}  // namespace session
