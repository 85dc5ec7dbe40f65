/*
 * Implements RecordLocks with one file descriptor on the lock file and open-file-description locks
 * of one byte each, taken without waiting. setLock is the only path to the kernel; the row and
 * table methods only choose the offset and the lock type.
 */
#include "database/sqlite/record_locks.h"

#include "database/engine_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {
std::int64_t offsetOf(qint64 tableId, qint64 rowId)
{
    // The table id goes above bit 40 and the row id is masked to the low 40 bits: table 3, row 5
    // gives 3·2^40 + 5. Row 0 is the table-wide byte.
    return (static_cast<std::int64_t>(tableId) << 40) | (rowId & ((std::int64_t(1) << 40) - 1));
}
}  // namespace

RecordLocks::RecordLocks(const QString& lockFilePath)
{
    // O_CREAT makes the lock file on first use; O_CLOEXEC keeps the descriptor, and so its locks,
    // out of child processes.
    fd_ = ::open(lockFilePath.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw EngineError(QStringLiteral("Cannot open lock file %1: %2")
                              .arg(lockFilePath, QString::fromLocal8Bit(std::strerror(errno))));
}

RecordLocks::~RecordLocks()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecordLocks::setLock(std::int64_t offset, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    fl.l_pid = 0;
    // F_OFD_SETLK returns at once instead of waiting, and open-file-description locks require
    // l_pid to be 0.
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0)
        return true;
    // These two codes mean another holder has a conflicting lock; any other failure throws.
    if (errno == EAGAIN || errno == EACCES)
        return false;
    throw EngineError(QStringLiteral("Lock failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

bool RecordLocks::lockRow(qint64 tableId, qint64 rowId)
{
    return setLock(offsetOf(tableId, rowId), F_WRLCK);
}
void RecordLocks::unlockRow(qint64 tableId, qint64 rowId)
{
    // The result is discarded, so an unlock never reports a failure.
    setLock(offsetOf(tableId, rowId), F_UNLCK);
}
bool RecordLocks::lockTableShared(qint64 tableId)
{
    return setLock(offsetOf(tableId, 0), F_RDLCK);
}
bool RecordLocks::lockTableExclusive(qint64 tableId)
{
    return setLock(offsetOf(tableId, 0), F_WRLCK);
}
void RecordLocks::unlockTable(qint64 tableId)
{
    setLock(offsetOf(tableId, 0), F_UNLCK);
}

}  // namespace db
