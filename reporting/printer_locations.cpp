/*
 * Reads the report printer's locations from the program settings. Each value falls back to its
 * default when the session has no settings object or the stored value is empty.
 */
#include "reporting/printer_locations.h"

#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDir>

namespace reporting {

namespace {

QString setting(const session::SessionContext& session, const QString& key, const QString& defaultValue)
{
    if (!session.settings)
        return defaultValue;
    const QString value = session.settings->text(key, defaultValue);
    // An empty stored value counts as unset, so the key cannot be cleared to an empty text.
    return value.isEmpty() ? defaultValue : value;
}

}  // namespace

QString defaultPort(const session::SessionContext& session)
{
    return setting(session, defaultPortKey, defaultPortValue);
}

QString spoolFolder(const session::SessionContext& session)
{
    return setting(session, spoolFolderKey, session.homeFolder);
}

QString clientDriveRoot(const session::SessionContext& session)
{
    return setting(session, clientDriveRootKey, QDir(session.homeFolder).filePath(QStringLiteral("tsclient")));
}

QString portPath(const session::SessionContext& session, const QString& port)
{
    // An absolute port stays as it is; a relative one such as "LPT1" becomes a path in the home
    // folder.
    return QDir(session.homeFolder).absoluteFilePath(port);
}

}  // namespace reporting
