#pragma once

#include <QString>

#include <cstdint>

namespace db {

// Record and table locks shared by every process and every session that opens
// the same database. Each lock is a byte-range lock on an open file
// description of a lock file beside the database, so:
//  - two sessions (two RecordLocks objects) conflict even inside one process;
//  - the kernel drops every lock of a process that dies: no stale locks.
// Offsets: table t, row r -> (t << 40) | r; the table-wide lock uses row 0.
class RecordLocks {
public:
    explicit RecordLocks(const QString& lockFilePath);
    ~RecordLocks();
    RecordLocks(const RecordLocks&) = delete;
    RecordLocks& operator=(const RecordLocks&) = delete;

    // Non-blocking; false when another holder has a conflicting lock.
    bool lockRow(qint64 tableId, qint64 rowId);
    void unlockRow(qint64 tableId, qint64 rowId);

    // Table-wide: shared while a table is open, exclusive for an exclusive open.
    bool lockTableShared(qint64 tableId);
    bool lockTableExclusive(qint64 tableId);
    void unlockTable(qint64 tableId);

private:
    bool setLock(std::int64_t offset, short type);
    int fd_ = -1;
};

}  // namespace db
