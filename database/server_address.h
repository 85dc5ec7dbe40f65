#pragma once

#include <QString>

namespace db {

// Where an installation's databases live when they are on a database server
// instead of in files. Every part is optional: what is left out comes from
// the engine client's own environment and service file, as the server's
// users expect. It never holds a password: the client's password file or
// service file, or its environment, gives that.
struct ServerAddress {
    QString service;   // a service name of the client's service file
    QString host;      // a host name, an address, or the folder of a local socket
    int port = 0;      // 0: the client's default
    QString database;  // the database that holds the installation
    QString user;

    bool operator==(const ServerAddress&) const = default;
};

}  // namespace db
