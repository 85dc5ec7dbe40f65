#include "books/book_text.h"

#include "common/dates.h"
#include "common/month.h"
#include "common/text_format.h"
#include "database/engine_error.h"

namespace books {

QString amount17(Money amount)
{
    return formatNumberBr(amount).rightJustified(17, QLatin1Char(' '));
}

QDate typedDate(const QString& typed)
{
    const std::optional<QDate> date = parseDate(typed);
    if (!date)
        throw db::EngineError(db::engine_text::notAValidDate(typed));
    return *date;
}

QString typedMonth(const QString& typed)
{
    const std::optional<QString> key = monthKeyFromTyped(typed.trimmed());
    if (!key)
        throw db::EngineError(db::engine_text::notAValidDate(typed));
    return *key;
}

}  // namespace books
