/*
 * Reads the [Servidor] section of the program's settings into a db::ServerAddress, installs that
 * server for the databases at start, and writes an address back into the section. serverAddress
 * refuses a password in the section or a bad port by throwing AppError, and treats a section whose
 * keys are all empty as no server. useServerOfSettings builds on serverAddress, and
 * storeServerAddress rewrites the whole section, so a read after a store sees only the parts that
 * were written.
 */
#include "session/server_setting.h"

#include "common/errors.h"
#include "database/engine_choice.h"
#include "session/program_settings.h"

#include <QSettings>

namespace session {

std::optional<db::ServerAddress> serverAddress(const ProgramSettings& settings)
{
    using namespace server_settings;
    // The password test comes first, so any non-empty Senha value is refused even when every other
    // key is empty.
    if (!settings.text(passwordKey).isEmpty())
        throw AppError(QStringLiteral("%1: a senha do servidor não pode ficar em [%2]. Apague a chave Senha e "
                                      "guarde a senha no arquivo de senhas do cliente do servidor ou no ambiente "
                                      "(veja o README).")
                           .arg(settings.filePath(), group));
    db::ServerAddress address;
    address.service = settings.text(serviceKey).trimmed();
    address.host = settings.text(hostKey).trimmed();
    address.database = settings.text(databaseKey).trimmed();
    address.user = settings.text(userKey).trimmed();
    const QString port = settings.text(portKey).trimmed();
    // An empty port leaves address.port as ServerAddress sets it; only a written port is parsed.
    if (!port.isEmpty()) {
        bool ok = false;
        address.port = port.toInt(&ok);
        // "abc" fails toInt (ok false), while "0" and "70000" parse but fall outside 1..65535; all
        // three throw.
        if (!ok || address.port < 1 || address.port > 65535)
            throw AppError(QStringLiteral("%1: Porta inválida em [%2]: \"%3\".").arg(settings.filePath(), group, port));
    }
    // With every trimmed key empty and no port, the address equals a default one, which means the
    // companies stay in files.
    if (address == db::ServerAddress{})
        return std::nullopt;
    return address;
}

void useServerOfSettings(const ProgramSettings& settings)
{
    const std::optional<db::ServerAddress> address = serverAddress(settings);
    if (!address)
        return;
    // The server is installed before the reachability check, so the check tries the server just
    // read.
    db::useServer(*address);
    db::checkServerReachable();
}

void storeServerAddress(const ProgramSettings& settings, const std::optional<db::ServerAddress>& address)
{
    using namespace server_settings;
    QSettings file(settings.filePath(), QSettings::IniFormat);
    // Removing the group first drops keys the new address leaves empty, and with nullopt it
    // removes the section entirely.
    file.remove(group);
    if (address) {
        const auto put = [&file](const QString& key, const QString& value) {
            if (!value.isEmpty())
                file.setValue(key, value);
        };
        put(serviceKey, address->service);
        put(hostKey, address->host);
        // A port of zero or less becomes an empty string, which put skips, so no Porta key is
        // written.
        put(portKey, address->port > 0 ? QString::number(address->port) : QString());
        put(databaseKey, address->database);
        put(userKey, address->user);
    }
    // sync writes the file now, so status() reports a failed write here instead of later.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw AppError(QStringLiteral("Não foi possível gravar %1.").arg(settings.filePath()));
}

}  // namespace session
