#pragma once

#include "database/table_def.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// The text of a field in the pipe-separated file, as the export writes it
// and the import reads it back.
namespace exporting {

// A number with decimals in its shortest general form of at most 15
// significant digits, with a comma as decimal separator and no thousands
// separator: 150 -> "150", 150.5 -> "150,5", -0.25 -> "-0,25". Magnitudes
// from 1E15 up and below 1E-5 are written with an exponent ("1,5E20",
// "1E-7").
QString generalNumberText(double value);
// The same text appended to bytes (it is plain ASCII), for writers of many
// records.
void appendGeneralNumber(QByteArray& text, double value);

// The text of a value read from a field of the given type: texts as
// stored, whole numbers in plain decimal, numbers with decimals in the
// general form, dates dd/mm/yyyy, logicals "True" or "False", a null value
// as nothing.
QString fieldText(db::FieldType type, const QVariant& value);

// The texts of logical values in the file.
inline const QString trueText = QStringLiteral("True");
inline const QString falseText = QStringLiteral("False");

}  // namespace exporting
