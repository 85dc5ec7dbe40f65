#pragma once

#include <QString>

#include <optional>

namespace db {

// Values typed into boxes, converted as the engine converts them for a field.
// The refusals carry the engine's conversion messages (engine_text).

// A whole number, blanks around it ignored; nullopt when the text is not one
// (an empty text is not one either).
std::optional<qlonglong> typedInteger(const QString& typed);

// The same, or EngineError with "'x' is not a valid integer value".
qlonglong typedIntegerOrThrow(const QString& typed);

// True when a typed date holds nothing but its mask ("  /  /    ").
bool typedDateIsBlank(const QString& typed);

}  // namespace db
