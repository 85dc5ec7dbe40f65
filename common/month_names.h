#pragma once

#include <QString>

// The first `length` characters of the month's name in capitals, padded
// with blanks to nine characters ("MARCO    "): a length above nine gives
// the nine, a month outside 1 to 12 (or a length below one) gives "".
QString monthName(int month, int length);
