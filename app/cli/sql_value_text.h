#pragma once

#include <QString>
#include <QVariant>

namespace cli {

// One field of a query result as contabil-cli prints it, machine-friendly:
//   NULL            empty
//   Date            dd/mm/yyyy; Timestamp dd/mm/yyyy hh:mm:ss; Time hh:mm:ss
//   whole numbers   plain digits ("-12")
//   Number (REAL)   C-locale decimal point, shortest exact form, no exponent
//                   ("1234.5", "0.1", "1000000")
//   Logical         True / False
//   text            as stored, with '\' written "\\", '|' written "\|" and
//                   line breaks written "\n" and "\r"
//   binary          "[N bytes]"
QString sqlValueText(const QVariant& value);

// A command-line parameter value as it is bound: a plain whole number (no
// leading zeros) as an integer, dd/mm/yyyy as a date, anything else as text.
QVariant sqlParameterValue(const QString& text);

}  // namespace cli
