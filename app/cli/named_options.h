#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace cli {

// Reads "--name VALUE" options into a map by name. Every argument must be
// one of `known`, and every name in `required` must be given; otherwise a
// UsageError naming the command.
std::map<QString, QString> readNamedOptions(const QString& command, const QStringList& arguments,
                                            const QStringList& known, const QStringList& required = {});

}  // namespace cli
