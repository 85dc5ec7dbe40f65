/*
 * Reads one value from an INI file by scanning its lines in order. Section headers switch whether
 * later keys count, and the first matching key inside a matching section wins. The whole file is
 * decoded at once before scanning.
 */
#include "database/ini_values.h"

#include "common/cp1252.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString decodedText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // One decoder runs over the whole buffer, so a single invalid byte anywhere sends all of the
    // text to the Windows-1252 reading.
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

QString withoutEnclosingQuotes(const QString& value)
{
    // Only a matching pair is dropped: "\"a'" stays as it is, and so does a one-character value.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

QString readIniValue(const QString& fileName, const QString& section, const QString& key)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = decodedText(file.readAll());

    bool inSection = false;
    // Splitting on '\n' alone leaves the '\r' of Windows line ends; trimmed() removes it.
    for (QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            // A header without ']' turns the section off. A section that appears again turns
            // matching back on, so keys in both copies are searched.
            inSection = end > 0 && line.mid(1, end - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // Only the first '=' splits the line, so "a=b=c" gives "b=c".
        return withoutEnclosingQuotes(line.mid(equals + 1).trimmed().toString());
    }
    return QString();
}
