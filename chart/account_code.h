#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace chart {

// The account code: the level codes Nivel1 .. Nivel8, 2+3+3+3+4+6+6+6
// characters, then Nivel9, the reduced code as six digits.
inline constexpr std::array<int, 8> accountLevelWidths{2, 3, 3, 3, 4, 6, 6, 6};
// The income-statement grouping NivDemo1 .. NivDemo3: 2+3+3 characters.
inline constexpr std::array<int, 3> statementLevelWidths{2, 3, 3};

// "Nivel1" .. "Nivel9", "NivDemo1" .. "NivDemo4".
QString levelField(int level);
QString statementLevelField(int level);

// The code of an unused level: zeros of its width ("00", "000", "0000", "000000").
QString unusedLevelCode(int level);

// Nivel9 of a reduced code: "%6.6d" (42 gives "000042").
QString reducedCodeLevel(qint64 reducedCode);

// A typed classification cut into level codes by their widths: the first
// `levels` levels, each the characters of its place in the text (possibly
// empty or shorter than the width when the text ends early). "0100201"
// gives "01", "002", "01" and empty texts after it.
QStringList splitClassification(const QString& text, int levels);
// The same for the income-statement grouping (NivDemo1 .. NivDemo3).
QStringList splitStatementGrouping(const QString& text);

}  // namespace chart
