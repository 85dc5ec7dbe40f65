#pragma once

// The installation a benchmark runs on: a demo generated for it, or a copy
// of one given with --home, so that the given one is never written.

#include "bench/silent_ui.h"
#include "database/database.h"
#include "database/query.h"
#include "demo/demo_installation.h"
#include "session/installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Generates the demo in a child process, so that the peak memory of the
// benchmark's own process is its measurement's.
inline bool generateDemo(const QString& home, qint64 lines)
{
    const pid_t child = fork();
    if (child == 0) {
        SilentUi ui(false);
        demo::DemoOptions options;
        options.lines = lines;
        _exit(demo::createDemoInstallation(home, options, ui) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// `home` made ready: the demo of `lines` lines, or a copy of `given`.
inline bool prepareHome(const QString& home, const QString& given, qint64 lines)
{
    return given.isEmpty() ? generateDemo(home, lines) : copyFolder(given, home);
}

// The folder of the installation's company 1, the demo's largest.
inline QString firstCompanyDirectory(const QString& home)
{
    const session::Installation installation(home);
    auto empresa = installation.openCompanyTable();
    const auto company = session::readCompany(*empresa, 1);
    return installation.companyDirectory(company->diretorio);
}

inline std::unique_ptr<db::Database> openFirstCompany(const QString& home)
{
    return db::Database::openCompany(firstCompanyDirectory(home));
}

// The months branch 1's lines span ("YYYYMM") and how many lines it has.
struct BranchMonths {
    QString first;
    QString last;
    QString lines;
};

inline BranchMonths branchOneMonths(db::Database& database)
{
    db::Query range(database, QStringLiteral("Select min(Ano_Mes) as a, max(Ano_Mes) as b, count(*) as n "
                                             "from Loteictb where Filial = 1"));
    range.open();
    return {range.asString(QStringLiteral("a")), range.asString(QStringLiteral("b")),
            range.asString(QStringLiteral("n"))};
}

}  // namespace bench
