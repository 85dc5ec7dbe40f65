#pragma once

#include <QString>

namespace session {
struct SessionContext;
}

namespace reporting {

// Program settings of the report printer, with their defaults.
//  - the port text goes to when the chosen printer entry has none;
inline const QString defaultPortKey = QStringLiteral("Impressao/PortaPadrao");
inline const QString defaultPortValue = QStringLiteral("LPT1");
//  - the folder of the view spool files (default: the home folder);
inline const QString spoolFolderKey = QStringLiteral("Impressao/PastaSpool");
//  - where the terminal-server client's drives are reached (default: the
//    folder "tsclient" of the home folder).
inline const QString clientDriveRootKey = QStringLiteral("Impressao/RaizClienteTS");

QString defaultPort(const session::SessionContext& session);
QString spoolFolder(const session::SessionContext& session);
QString clientDriveRoot(const session::SessionContext& session);

// A port as a local path: a relative one is taken in the home folder.
QString portPath(const session::SessionContext& session, const QString& port);

}  // namespace reporting
