#pragma once

#include "database/table.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace demo {

using FieldValues = QList<std::pair<QString, QVariant>>;

// Appends rows to one table through the table cursor (texts are cut to their
// field widths there). For the small tables; the journal uses a prepared
// statement.
class RowWriter {
public:
    RowWriter(db::Database& db, const QString& table);
    void append(const FieldValues& values);

private:
    db::Table table_;
};

// Money stored in a Number field: whole cents as the nearest double.
QVariant amount(qint64 cents);

}  // namespace demo
