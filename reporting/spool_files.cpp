/*
 * Builds spool-file names from a moment, deletes earlier days' spool files from a folder, and
 * turns a terminal-server client's folder text into a local path below the client-drive root.
 * generalDecimal feeds spoolFileName. removeOldSpoolFiles keys on the first eight characters of
 * such a name. readClientFolder reads its folder from a file and checks it through clientPath,
 * which refuses any ".." part.
 */
#include "reporting/spool_files.h"

#include "common/cp1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace reporting {

QString generalDecimal(double value)
{
    QString text = QString::number(value, 'g', 15);
    // 'g' switches to an exponent for tiny or huge values. The decimals are then set from the
    // exponent to keep about 15 significant digits: 0.00001 has exponent -5, so 19 decimals,
    // trimmed to "0.00001".
    if (text.contains(QLatin1Char('e'))) {
        // Plain digits for very small or very large values.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        const int decimals = std::max(0, 14 - exponent);
        text = QString::number(value, 'f', decimals);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

QString spoolFileName(const QDateTime& now)
{
    static const QDate dayZero(1899, 12, 30);
    // Day 45728 at noon gives "TMP45728" plus "0.5", and removing the point leaves "TMP4572805".
    const qint64 dayNumber = dayZero.daysTo(now.date());
    const double dayFraction = now.time().msecsSinceStartOfDay() / 86400000.0;
    QString name = QStringLiteral("TMP") + QString::number(dayNumber) + generalDecimal(dayFraction);
    name.remove(QLatin1Char('.'));
    name.remove(QLatin1Char(','));
    return name;
}

void removeOldSpoolFiles(const QString& folder, const QString& spoolName)
{
    // With a five-digit day number these eight characters are "TMP" and the day.
    const QString sameDay = spoolName.left(8);
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("Tmp*.IMP")}, QDir::Files);
    for (const QString& file : files) {
        if (file.left(8).compare(sameDay, Qt::CaseInsensitive) != 0)
            QFile::remove(dir.filePath(file));
    }
}

std::optional<QString> clientPath(const QString& clientRoot, const QString& folder)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QStringList parts;
    // Empty parts from doubled or leading separators are skipped, so "\D\Temp" and "D/Temp" both
    // give the root followed by "/D/Temp".
    for (const QString& part : folder.split(separators, Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts.append(part);
    }
    QString path = QDir::cleanPath(clientRoot);
    for (const QString& part : parts)
        path += QLatin1Char('/') + part;
    return path;
}

QString readClientFolder(const QString& clientRoot)
{
    const std::optional<QString> file = clientPath(clientRoot, QStringLiteral("C/ImpTmp.txt"));
    QFile impTmp(*file);
    if (!impTmp.open(QIODevice::ReadOnly))
        return {};
    QString line = fromCp1252(impTmp.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        line.remove(colon, 1);
    if (!clientPath(clientRoot, line))
        return {};
    return line;
}

}  // namespace reporting
