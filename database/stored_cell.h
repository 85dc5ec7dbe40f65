#pragma once

#include <QByteArray>
#include <QDate>
#include <QVariant>

namespace db {

// One cell of a fetched row, as the engine holds it. Text and blob bytes
// are kept by the caller (see EngineStatement::readRow).
struct StoredCell {
    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    int length = 0;
    union {
        qint64 integer;
        double real;
        qint64 offset;  // of Text and Blob bytes in the caller's block
    };
    StoredCell() : integer(0) {}
};

// A cell as a storage value: an integer as qlonglong, a real as double, a
// text as QString, a blob as QByteArray, null as an invalid QVariant.
QVariant storedCellValue(const StoredCell& cell, const QByteArray& bytes);

// "yyyy-MM-dd" read digit by digit; an invalid date for any other text.
// Both engines hand dates over in that form.
QDate isoDateOf(const char* text, qsizetype length);

}  // namespace db
