/*
 * Resolves the company database a posting writes into. The session's own company is used when the
 * chosen company's folder is the session's folder. Otherwise a database is opened for the run
 * after the checks, and PostingDestination owns it.
 */
#include "postings/posting_destination.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/database_presence.h"
#include "session/installation.h"
#include "session/password_match.h"
#include "session/session_context.h"

#include <QDir>

namespace postings {

// database_ points to the object that owned_ holds. Moving the unique_ptr keeps that object where
// it is, so the defaulted moves keep the pointer valid.
PostingDestination::PostingDestination(std::unique_ptr<db::Database> other)
    : owned_(std::move(other)), database_(owned_.get())
{
}

PostingDestination::~PostingDestination() = default;
PostingDestination::PostingDestination(PostingDestination&&) noexcept = default;
PostingDestination& PostingDestination::operator=(PostingDestination&&) noexcept = default;

std::optional<PostingDestination> openPostingDestination(session::SessionContext& session, int companyCode, Ui& ui,
                                                         const DestinationPasswordAsker& askPassword)
{
    if (session.installation == nullptr) {
        ui.error(QStringLiteral("A tabela de empresas da instalação não foi encontrada."));
        return std::nullopt;
    }
    const auto row = session::readCompany(*session.installation, companyCode);
    if (!row) {
        ui.error(QStringLiteral("Empresa não cadastrada: %1").arg(companyCode));
        return std::nullopt;
    }
    const QString directory = session::Installation(session.homeFolder).companyDirectory(row->diretorio);
    // Paths are compared after cleanPath, so "a/b/" and "a/./b" name the same folder. The
    // session's company is returned without asking for a password.
    if (QDir::cleanPath(directory) == QDir::cleanPath(session.companyDirectory))
        return PostingDestination(*session.company);
    if (!db::companyDatabaseExists(directory)) {
        ui.error(QStringLiteral("A empresa %1 não tem banco de dados em %2").arg(row->nome, directory));
        return std::nullopt;
    }
    // A password is asked only when the company stores one. A cancelled prompt fails just like a
    // wrong password.
    if (!row->pwd.isEmpty()) {
        const std::optional<QString> typed = askPassword(*row);
        if (!typed || !session::passwordMatches(row->pwd, *typed, session::PasswordRule::Exact)) {
            ui.error(QStringLiteral("Senha invalida"));
            return std::nullopt;
        }
    }
    return PostingDestination(db::Database::openCompany(directory));
}

}  // namespace postings
