#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates are shown and typed "dd/mm/yyyy" and stored as ISO text.

// "dd/mm/yyyy"; empty for a null or invalid date.
QString formatDate(const QDate& date);
// "dd/mm" and "dd/mm/yy", as some report lines print dates.
QString formatDayMonth(const QDate& date);
QString formatDateShortYear(const QDate& date);

// A typed date: day and month of one or two digits and a four-digit year,
// separated by '/' ("31/01/2005", "1/2/2005"), blanks around ignored. Two-
// digit years are refused (their century would be a guess), and so is any
// date that does not exist (31/02/2025).
std::optional<QDate> parseDate(const QString& text);

int dayOf(const QDate& date);
int monthOf(const QDate& date);
int yearOf(const QDate& date);

// The eight digits "yyyymmdd" of a date written to `out`, without building
// a QString, for paths that write one per row of a large file; false, and
// nothing written, for a null date or a year outside 1 to 9999.
bool writeDateDigits(const QDate& date, char* out);

// "YYYY-MM-DD" as stored; a null date gives a null QString (stored as NULL).
QString toIsoDate(const QDate& date);
// Stored text back to a date: empty text is a null date; any text that is
// not a valid "YYYY-MM-DD" date throws AppError.
QDate fromIsoDate(const QString& text);
