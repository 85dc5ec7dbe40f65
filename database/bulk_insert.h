#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

class Database;
class EngineStatement;

// Many rows into one table through one statement prepared once, bound value
// by value in the order of `columns` and run once per row: what a generator
// of a million rows needs, where binding through Qt would cost more than the
// insert itself. Values are storage values as the cursor would store them
// (texts already cut to their width). Runs inside the caller's transaction.
class BulkInsert {
public:
    BulkInsert(Database& db, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    void null();
    void integer(qint64 value);
    void real(double value);
    void text(QByteArrayView utf8);
    void date(const QDate& date);
    // A storage value of any kind (EngineBackend::toStorage).
    void stored(const QVariant& value);

    // Inserts the row bound since the last one; throws EngineError ("Key
    // violation." on a duplicate key) and then stands ready for the next row.
    void insertRow();

private:
    std::unique_ptr<EngineStatement> statement_;
    int columns_;
    int position_ = 0;
};

}  // namespace db
