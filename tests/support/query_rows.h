#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace testing_support {

// The rows a SELECT returns, each as its values joined by "|".
QStringList queryRows(db::Database& database, const QString& statement);

}  // namespace testing_support
