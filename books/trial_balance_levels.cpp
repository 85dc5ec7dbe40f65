/*
 * Holds helpers for the chart's level structure. LevelTexts loads the description and auxiliary
 * text of every code of levels 1 to 8 for a branch, with one query per level register. The free
 * functions name the Nivel fields and join level codes or typed classification boxes.
 */
#include "books/trial_balance_levels.h"

#include "chart/chart_listing.h"
#include "chart/level_definitions.h"
#include "database/query.h"
#include "database/table.h"

namespace books {

LevelTexts::LevelTexts(db::Database& database, int branch)
{
    for (int level = 1; level <= groupLevels; ++level) {
        const chart::LevelDefinition& definition = chart::levelDefinition(level);
        // The column names come from each level's definition and are aliased, so one reading loop
        // serves all eight registers. If a code appears twice, the last row read is kept.
        db::Query q(database, QStringLiteral("Select %1 as Codigo, %2 as Descricao, %3 as Auxiliar from Conniv%4 "
                                             "where Filial = :Filial")
                                  .arg(definition.codeField, definition.descriptionField, definition.auxiliaryField)
                                  .arg(level));
        q.bind(QStringLiteral("Filial"), branch);
        for (q.open(); !q.eof(); q.next())
            byLevel_[level - 1].insert(q.asString(QStringLiteral("Codigo")), {q.asString(QStringLiteral("Descricao")),
                                                                              q.asString(QStringLiteral("Auxiliar"))});
    }
}

const QString& levelField(int level)
{
    // The names are built once, on the first call. The level must be from 1 to 9, since it is used
    // as index level - 1.
    static const std::array<QString, classificationFields> names = [] {
        std::array<QString, classificationFields> n;
        for (int i = 0; i < classificationFields; ++i)
            n[i] = QStringLiteral("Nivel") + QString::number(i + 1);
        return n;
    }();
    return names[level - 1];
}

QString typedClassification(const std::array<QString, classificationFields>& boxes)
{
    QString joined;
    for (int box = 0; box < classificationFields; ++box) {
        const int width = chart::classificationBoxWidth(box);
        // Each box is cut or padded to its width so that positions stay fixed. For example, width
        // 2 turns "1" into "1 " and "123" into "12".
        joined += boxes[box].left(width).leftJustified(width, QLatin1Char(' '));
    }
    return joined;
}

QString joinedLevels(const db::Table& accounts, int count)
{
    QString joined;
    // count must be at most 9, the number of Nivel fields.
    for (int level = 1; level <= count; ++level)
        joined += accounts.asString(levelField(level));
    return joined;
}

}  // namespace books
