/*
 * Small QString helpers: removing a character, a 1-based search that gives 0 when not found, and
 * turning every line break into LF.
 */
#include "common/text_helpers.h"

QString removeChar(const QString& text, QChar character)
{
    QString result = text;
    result.remove(character);
    return result;
}

int substringPosition(const QString& text, const QString& pattern)
{
    if (pattern.size() > text.size())
        return 0;
    // indexOf gives -1 when not found, which becomes 0.
    return static_cast<int>(text.indexOf(pattern)) + 1;
}

QString normalizedLineBreaks(const QString& text)
{
    QString result = text;
    // CR LF goes first so that it becomes one LF and not two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
