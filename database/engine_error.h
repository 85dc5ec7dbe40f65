#pragma once

#include "common/errors.h"

#include <QString>

namespace db {

// An error raised by the table engine, carrying the engine's own text.
// Callers show that text (the common data services react to "Key violation.").
// It is an AppError, so the top levels report it with every other failure.
class EngineError : public AppError {
public:
    // What the failure is about: one row or statement, or the database as a
    // whole, which cannot take any write until someone acts (its file cannot
    // be written, or another process kept it busy past the retry policy's
    // bound). A batch job stops at the first failure of the database.
    enum class Scope { Row, Database };

    explicit EngineError(const QString& message, Scope scope = Scope::Row) : AppError(message), scope_(scope) {}
    bool concernsTheDatabase() const { return scope_ == Scope::Database; }

private:
    Scope scope_;
};

namespace engine_text {
inline const QString keyViolation = QStringLiteral("Key violation.");
inline const QString recordLocked = QStringLiteral("Record locked by another user.");
inline const QString recordDeleted = QStringLiteral("Record/Key deleted.");
inline const QString tableBusy = QStringLiteral("Table is busy.");
inline const QString notEditing = QStringLiteral("Dataset not in edit or insert mode.");
inline const QString tableClosed = QStringLiteral("Cannot perform this operation on a closed dataset.");
inline QString tableDoesNotExist(const QString& t)
{
    return QStringLiteral("Table does not exist: %1").arg(t);
}
inline QString fieldNotFound(const QString& f)
{
    return QStringLiteral("Field '%1' not found.").arg(f);
}
inline QString indexDoesNotExist(const QString& i)
{
    return QStringLiteral("Index does not exist: %1").arg(i);
}
// The conversion messages of a typed value the engine cannot take.
inline QString notAValidInteger(const QString& typed)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(typed);
}
inline QString notAValidDate(const QString& typed)
{
    return QStringLiteral("'%1' is not a valid date").arg(typed);
}
inline QString notAValidFieldValue(const QString& value, const QString& field)
{
    return QStringLiteral("'%1' is not a valid value for field %2.").arg(value, field);
}
inline QString databaseReadOnly(const QString& file)
{
    return QStringLiteral("Banco de dados somente para leitura: %1").arg(file);
}
inline QString databaseBusy(const QString& file, const QString& waited)
{
    return QStringLiteral("Banco de dados ocupado por outro processo há mais de %1: %2").arg(waited, file);
}
inline QString textTooLong(const QString& f, int size)
{
    return QStringLiteral("Texto maior que o campo %1 (%2 caracteres).").arg(f).arg(size);
}
}  // namespace engine_text

}  // namespace db
