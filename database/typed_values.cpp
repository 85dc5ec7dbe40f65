/*
 * Parses text typed into boxes: whole numbers after trimming, with a throwing variant, and date
 * masks that hold only slashes and blanks.
 */
#include "database/typed_values.h"

#include "database/engine_error.h"

namespace db {

std::optional<qlonglong> typedInteger(const QString& typed)
{
    bool ok = false;
    const qlonglong value = typed.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

qlonglong typedIntegerOrThrow(const QString& typed)
{
    const std::optional<qlonglong> value = typedInteger(typed);
    if (!value)
        throw EngineError(engine_text::notAValidInteger(typed));
    return *value;
}

bool typedDateIsBlank(const QString& typed)
{
    // Slashes are removed before trimming, so the bare mask ends up empty.
    return QString(typed).remove(QLatin1Char('/')).trimmed().isEmpty();
}

}  // namespace db
