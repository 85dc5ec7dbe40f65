#pragma once

#include "session/installation.h"

#include <QString>

#include <optional>

class Ui;

namespace db {
class Database;
}

namespace cli {

// What a command runs with: the installation, the company, branch and user
// asked for on the command line, and the terminal's Ui port. The company
// password and branch access checks will read these same values.
struct CliContext {
    session::Installation installation;
    std::optional<int> companyCode;  // none: the company with the lowest code
    std::optional<int> branch;
    QString user;
    Ui& ui;
};

struct OpenCompany {
    session::CompanyRow company;
    std::unique_ptr<db::Database> db;
};

// Opens the chosen company's database. Throws AppError with the message to
// show when the home is not an installation or the company does not exist.
OpenCompany openChosenCompany(const CliContext& context);

}  // namespace cli
