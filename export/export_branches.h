#pragma once

#include <QList>
#include <QString>

namespace db {
class Database;
}

namespace exporting {

// A branch the export can be limited to.
struct ExportBranch {
    int code = 0;  // Filial
    QString name;  // Nome, without the blanks around it
};

// The company's branches by code.
QList<ExportBranch> exportBranches(db::Database& database);

}  // namespace exporting
