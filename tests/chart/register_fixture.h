#pragma once

#include "session/audit_log.h"
#include "session/program_settings.h"
#include "support/company_session.h"

#include <QStringList>
#include <QTemporaryDir>

// Shared by the logic and window tests of the chart's registers, so defined
// here.

// A company session on branch 1 signed on as "ANA", with program settings
// in a home of their own, whose audit log writes without pauses.
struct AuditedRegisterFixture : testing_support::CompanySession {
    AuditedRegisterFixture()
    {
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        session.settings = &settings;
        session.userCode = QStringLiteral("ANA");
    }

    QTemporaryDir home;
    session::ProgramSettings settings{home.path()};
};

// The codes of a register's grid, in the grid's order.
template <typename Register>
QStringList codesOf(const Register& reg)
{
    QStringList codes;
    for (const auto& row : reg.rows())
        codes << row.code;
    return codes;
}
