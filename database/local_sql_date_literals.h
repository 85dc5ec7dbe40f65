#pragma once

#include <QString>

#include <optional>

namespace db::local_sql {

// Date literals of the dialect are written day, month and year separated by
// dots ("01.02.2005", "1.2.2005"), optionally followed by a time
// ("01.02.2005 10:30:00"). Stored dates are ISO text, so such a literal
// becomes "2005-02-01" (or "2005-02-01 10:30:00.000", the stored timestamp form).
// Returns nothing for text of another shape; throws LocalSqlError for a
// literal of that shape that is no real date ("31.02.2005").
std::optional<QString> isoFromDateLiteral(const QString& text);

}  // namespace db::local_sql
