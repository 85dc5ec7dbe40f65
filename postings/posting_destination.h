#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Ui;

namespace db {
class Database;
}

namespace session {
struct CompanyRow;
struct SessionContext;
}  // namespace session

namespace postings {

// The company a posting writes into ("Destino"): the session's own, or
// another company of the installation, opened for the run.
class PostingDestination {
public:
    // The session's company.
    explicit PostingDestination(db::Database& sessionCompany) : database_(&sessionCompany) {}
    explicit PostingDestination(std::unique_ptr<db::Database> other);
    ~PostingDestination();
    PostingDestination(PostingDestination&&) noexcept;
    PostingDestination& operator=(PostingDestination&&) noexcept;

    db::Database& database() const { return *database_; }

private:
    std::unique_ptr<db::Database> owned_;
    db::Database* database_;
};

// Asks the password of a company that has one (nullopt: cancelled).
using DestinationPasswordAsker = std::function<std::optional<QString>(const session::CompanyRow&)>;

// The destination company of code `companyCode` in the session's
// installation. Another company than the session's is written into only
// with its password, when it has one, as choosing it at the start would ask.
// nullopt after telling why: the installation has no such company, its
// folder holds no database, or the password was wrong or not given.
std::optional<PostingDestination> openPostingDestination(session::SessionContext& session, int companyCode, Ui& ui,
                                                         const DestinationPasswordAsker& askPassword);

}  // namespace postings
