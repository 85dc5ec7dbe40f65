#pragma once

#include "common/errors.h"

#include <QString>

namespace db {

// An error raised by the table engine, carrying the engine's own text.
// Callers show that text (the common data services react to "Key violation.").
// It is an AppError, so the top levels report it with every other failure.
class EngineError : public AppError {
public:
    using AppError::AppError;
};

namespace engine_text {
inline const QString keyViolation = QStringLiteral("Key violation.");
inline const QString recordLocked = QStringLiteral("Record locked by another user.");
inline const QString recordDeleted = QStringLiteral("Record/Key deleted.");
inline const QString tableBusy = QStringLiteral("Table is busy.");
inline const QString notEditing = QStringLiteral("Dataset not in edit or insert mode.");
inline const QString tableClosed = QStringLiteral("Cannot perform this operation on a closed dataset.");
inline QString tableDoesNotExist(const QString& t) { return QStringLiteral("Table does not exist: %1").arg(t); }
inline QString fieldNotFound(const QString& f) { return QStringLiteral("Field '%1' not found.").arg(f); }
inline QString indexDoesNotExist(const QString& i) { return QStringLiteral("Index does not exist: %1").arg(i); }
// The conversion messages of a typed value the engine cannot take.
inline QString notAValidInteger(const QString& typed) { return QStringLiteral("'%1' is not a valid integer value").arg(typed); }
inline QString notAValidDate(const QString& typed) { return QStringLiteral("'%1' is not a valid date").arg(typed); }
inline QString notAValidFieldValue(const QString& value, const QString& field)
{
    return QStringLiteral("'%1' is not a valid value for field %2.").arg(value, field);
}
inline QString textTooLong(const QString& f, int size)
{
    return QStringLiteral("Texto maior que o campo %1 (%2 caracteres).").arg(f).arg(size);
}
} // namespace engine_text

} // namespace db
