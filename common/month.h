#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Months are six-character keys "YYYYMM" (year 0001 to 9999, month 01 to
// 12), compared as text. Functions taking a key throw AppError for a key that
// is not valid.

bool isValidMonthKey(const QString& key);

QString makeMonthKey(int year, int month);
// The month of a valid date; a null or invalid date throws AppError.
QString monthKeyOf(const QDate& date);

int yearOfMonthKey(const QString& key);
int monthOfMonthKey(const QString& key);

// The month before January is December of the year before.
QString previousMonth(const QString& key);
QString nextMonth(const QString& key);
QString addMonths(const QString& key, int months);

// "MM/YYYY" as typed in a masked field, exactly two digits, '/', four
// digits; any other text or a month outside 1 to 12 gives nullopt.
std::optional<QString> monthKeyFromTyped(const QString& typed);
QString typedFromMonthKey(const QString& key);

QDate firstDayOfMonthKey(const QString& key);
QDate lastDayOfMonthKey(const QString& key);
