/*
 * Reads and writes contabil.ini through a fresh QSettings on each call, so every read sees the
 * file as it is then and every write is synced at once. The free functions turn particular keys
 * into typed values with their defaults.
 */
#include "session/program_settings.h"

#include "database/retry_policy.h"

#include <QDir>
#include <QSettings>

namespace session {

ProgramSettings::ProgramSettings(const QString& homeFolder)
    : filePath_(QDir(homeFolder).filePath(QString::fromLatin1(fileName)))
{
}

QString ProgramSettings::text(const QString& key, const QString& defaultValue) const
{
    const QSettings s(filePath_, QSettings::IniFormat);
    return s.value(key, defaultValue).toString();
}

int ProgramSettings::integer(const QString& key, int defaultValue) const
{
    const QSettings s(filePath_, QSettings::IniFormat);
    bool ok = false;
    // A stored value that is not a number, such as "abc", gives the default.
    const int v = s.value(key, defaultValue).toInt(&ok);
    return ok ? v : defaultValue;
}

bool ProgramSettings::flag(const QString& key, bool defaultValue) const
{
    const QSettings s(filePath_, QSettings::IniFormat);
    const QVariant v = s.value(key, defaultValue);
    // Accepted words are compared trimmed and in lower case, so "Sim" is true and " N " false; any
    // other word, like "yes", gives the default.
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("s") || t == QLatin1String("sim"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("n") || t == QLatin1String("nao"))
        return false;
    return defaultValue;
}

void ProgramSettings::setValue(const QString& key, const QVariant& value)
{
    QSettings s(filePath_, QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

db::RetryPolicy retryPolicy(const ProgramSettings& settings)
{
    const db::RetryPolicy defaults;
    const auto read = [&settings](const QString& key, int defaultValue) {
        const int value = settings.integer(key, defaultValue);
        // Only negative values are replaced; zero is kept as given.
        return value < 0 ? defaultValue : value;
    };
    db::RetryPolicy policy;
    policy.boundMs = read(retry_settings::boundKey, defaults.boundMs);
    policy.firstPauseMs = read(retry_settings::firstPauseKey, defaults.firstPauseMs);
    policy.longestPauseMs = read(retry_settings::longestPauseKey, defaults.longestPauseMs);
    return policy;
}

QString sqlWritePermission(const ProgramSettings& settings)
{
    const QString name = settings.text(sql_settings::writePermissionKey).trimmed();
    // A blank or all-space value means the default permission.
    return name.isEmpty() ? sql_settings::defaultWritePermission : name;
}

}  // namespace session
