#pragma once

#include <QChar>
#include <QString>

// The text without any occurrence of the character.
QString removeChar(const QString& text, QChar character);

// 1-based position of the first occurrence of the pattern, 0 when there is
// none. An empty pattern matches at position 1.
int substringPosition(const QString& text, const QString& pattern);

// Message texts end their lines with CR (character 13), CR LF or LF; this
// gives LF only, for a terminal or a message box.
QString normalizedLineBreaks(const QString& text);
