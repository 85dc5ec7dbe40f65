#pragma once

#include <QString>
#include <QVariant>

namespace db {
struct RetryPolicy;
}

namespace session {

// The program's own settings, in "contabil.ini" of the home folder (INI
// format). Every built-in value of the original program that an office may
// need to change (access codes, printer port, spool folders, the help site)
// is read from here, with the original value as its default. Each subsystem
// names its keys next to the code that reads them.
class ProgramSettings {
public:
    static constexpr const char* fileName = "contabil.ini";

    explicit ProgramSettings(const QString& homeFolder);

    QString filePath() const { return filePath_; }
    QString text(const QString& key, const QString& defaultValue = {}) const;
    int integer(const QString& key, int defaultValue = 0) const;
    bool flag(const QString& key, bool defaultValue = false) const;
    void setValue(const QString& key, const QVariant& value);

private:
    QString filePath_;
};

// How long a write of the company database waits for another workstation (a
// record it holds, the database while it writes) before giving up: the
// longest wait in all, and the pauses between tries, doubling from the first
// to the longest. In milliseconds; a missing or negative value takes the
// default (30000, 50 and 2000).
namespace retry_settings {
inline const QString boundKey = QStringLiteral("Espera/MaximaMs");
inline const QString firstPauseKey = QStringLiteral("Espera/PrimeiraPausaMs");
inline const QString longestPauseKey = QStringLiteral("Espera/MaiorPausaMs");
}  // namespace retry_settings

db::RetryPolicy retryPolicy(const ProgramSettings& settings);

// The permission a user's group must hold for the command line's sql to
// write (sql --write). A user of level SUP holds every permission and the
// default is held by no group of the demo, so by default only SUP writes.
namespace sql_settings {
inline const QString writePermissionKey = QStringLiteral("Sql/PermissaoGravacao");
inline const QString defaultWritePermission = QStringLiteral("GravarSqlLocal");
}  // namespace sql_settings

// The permission of sql_settings::writePermissionKey; blank: the default.
QString sqlWritePermission(const ProgramSettings& settings);

}  // namespace session
