/*
 * Parses a dotted classification such as "01.001.001" into the leading boxes of a
 * ClassificationBoxes; boxes past the last part keep what they held.
 */
#include "app/cli/classification_option.h"

#include "common/option_reader.h"

#include <QRegularExpression>

namespace cli {

void takeClassification(const QString& option, const QString& value, chart::ClassificationBoxes& boxes)
{
    // The pattern also matches an empty part, so "01..001" stores an empty second box instead of
    // being refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    const QStringList parts = value.split(QLatin1Char('.'));
    if (parts.size() > chart::classificationBoxCount)
        throw invalidOptionValue(option, value, QStringLiteral("até 9 níveis"));
    for (int box = 0; box < parts.size(); ++box) {
        const QString part = parts[box].trimmed();
        if (part.size() > chart::classificationBoxWidth(box) || !digits.match(part).hasMatch())
            throw invalidOptionValue(
                option, value,
                QStringLiteral("nível %1 com até %2 dígitos").arg(box + 1).arg(chart::classificationBoxWidth(box)));
        boxes[static_cast<size_t>(box)] = part;
    }
}

}  // namespace cli
