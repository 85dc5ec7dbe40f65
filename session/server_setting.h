#pragma once

#include "database/server_address.h"

#include <optional>

namespace session {

class ProgramSettings;

// The section of contabil.ini that puts the installation's company table and
// every company on a database server:
//
//   [Servidor]
//   Servico=contabil        ; a service of the client's service file, or:
//   Host=servidor.escritorio
//   Porta=5432
//   Banco=contabil
//   Usuario=contabil
//
// Without the section (or with every key of it empty) the companies stay in
// their folders. A password is never read from here.
namespace server_settings {
inline const QString group = QStringLiteral("Servidor");
inline const QString serviceKey = QStringLiteral("Servidor/Servico");
inline const QString hostKey = QStringLiteral("Servidor/Host");
inline const QString portKey = QStringLiteral("Servidor/Porta");
inline const QString databaseKey = QStringLiteral("Servidor/Banco");
inline const QString userKey = QStringLiteral("Servidor/Usuario");
inline const QString passwordKey = QStringLiteral("Servidor/Senha");
}  // namespace server_settings

// The server of the settings; nullopt when the companies stay in files.
// Throws AppError when the section holds a password (it must not: the
// message says where a password goes) or a port that is not a port number.
std::optional<db::ServerAddress> serverAddress(const ProgramSettings& settings);

// Read once at a program's start, before any database opens: with a server
// in the settings every database from then on lives on it, and the server
// is reached once so that one unreachable at start is refused at once
// (db::EngineError naming it); without one, nothing changes (files).
// Throws AppError as serverAddress does.
void useServerOfSettings(const ProgramSettings& settings);

// Writes the section with the parts of the address that are given, or
// removes it when there is none; never a password. Throws AppError when
// the file cannot be written.
void storeServerAddress(const ProgramSettings& settings, const std::optional<db::ServerAddress>& address);

}  // namespace session
