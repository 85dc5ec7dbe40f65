/*
 * Reads back the cells that readRow filled: storedCellValue turns a cell plus the shared byte
 * block into a storage QVariant, and isoDateOf parses a date text without building a QString.
 */
#include "database/stored_cell.h"

#include <QString>

namespace db {

QVariant storedCellValue(const StoredCell& cell, const QByteArray& bytes)
{
    switch (cell.kind) {
    case StoredCell::Kind::Integer:
        return QVariant::fromValue<qlonglong>(cell.integer);
    case StoredCell::Kind::Real:
        return QVariant::fromValue<double>(cell.real);
    case StoredCell::Kind::Text:
        // Text and blob cells are slices of the block, starting at offset and running for length
        // bytes.
        return QString::fromUtf8(bytes.constData() + cell.offset, cell.length);
    case StoredCell::Kind::Blob:
        return QByteArray(bytes.constData() + cell.offset, cell.length);
    case StoredCell::Kind::Null:
        break;
    }
    return QVariant();
}

QDate isoDateOf(const char* text, qsizetype length)
{
    // The length and the dash positions are checked first, so every digit read stays inside the
    // text.
    if (length != 10 || text[4] != '-' || text[7] != '-')
        return {};
    const auto digits = [text](int from, int count) {
        int n = 0;
        for (int k = from; k < from + count; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return -1;
            n = n * 10 + (text[k] - '0');
        }
        return n;
    };
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    // Month 13 or day 32 still parse here; QDate's constructor returns an invalid date for them.
    return QDate(year, month, day);
}

}  // namespace db
