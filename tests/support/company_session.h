#pragma once

#include "database/database.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <memory>

namespace testing_support {

// A company directory of its own, a session on one of its branches and the
// scripted Ui port: where the tests of one workstation start.
struct CompanySession {
    explicit CompanySession(int branch = 1);

    TempCompany company;
    session::SessionContext session;
    ScriptedUi ui;
};

// Another workstation on the same company: its own connection, a copy of
// the given session on it and its own Ui port.
struct OtherWorkstation {
    OtherWorkstation(const TempCompany& company, const session::SessionContext& like);

    std::unique_ptr<db::Database> database;
    session::SessionContext session;
    ScriptedUi ui;
};

}  // namespace testing_support
