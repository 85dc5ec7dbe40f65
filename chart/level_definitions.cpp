/*
 * Holds the fixed shape of each of the eight account-code levels and looks one up by number. make
 * fills a LevelDefinition, deriving window class, caption and code field from the level number.
 * definitions builds the whole table once, on first use, as a function-local static, so the
 * references levelDefinition returns stay valid for the rest of the program. levelDefinition
 * checks the range before indexing.
 */
#include "chart/level_definitions.h"

#include "common/text_format.h"

#include <array>
#include <stdexcept>

namespace chart {

namespace {

LevelDefinition make(int level, const char* tableFile, int width, const char* format, int largest,
                     const char* description, const char* auxiliary)
{
    LevelDefinition d;
    d.level = level;
    // E.g. level 3 gives "TFoCadConNivel3", caption "Cadastro de Nivel 3" and code field "Nivel3".
    d.windowClass = QStringLiteral("TFoCadConNivel%1").arg(level);
    d.caption = QStringLiteral("Cadastro de Nivel %1").arg(level);
    d.tableFile = QString::fromLatin1(tableFile);
    d.codeField = QStringLiteral("Nivel%1").arg(level);
    d.codeWidth = width;
    d.codeFormat = QString::fromLatin1(format);
    d.largestCode = largest;
    d.descriptionField = QString::fromLatin1(description);
    d.auxiliaryField = QString::fromLatin1(auxiliary);
    return d;
}

const std::array<LevelDefinition, levelCount>& definitions()
{
    // Width, format and largest code agree for each level: width 4 gives "%4.4d" and 9999. File
    // and field names keep their mixed case.
    static const std::array<LevelDefinition, levelCount> all{
        make(1, "CONNIV1.DB", 2, "%2.2d", 99, "DESCRIC1", "Classif_Aux1"),
        make(2, "CONNIV2.DB", 3, "%3.3d", 999, "DESCRIC2", "Classif_Aux2"),
        make(3, "CONNIV3.DB", 3, "%3.3d", 999, "DESCRIC3", "Classif_Aux3"),
        make(4, "Conniv4.DB", 3, "%3.3d", 999, "DESCRIC4", "Classif_Aux4"),
        make(5, "CONNIV5.DB", 4, "%4.4d", 9999, "DESCRIC5", "Classif_Aux5"),
        make(6, "Conniv6.DB", 6, "%6.6d", 999999, "Descric6", "Classif_aux6"),
        make(7, "Conniv7.DB", 6, "%6.6d", 999999, "Descric7", "Classif_aux7"),
        make(8, "Conniv8.DB", 6, "%6.6d", 999999, "Descric8", "Classif_aux8"),
    };
    return all;
}

}  // namespace

QString LevelDefinition::cloneKeyNames() const
{
    return QStringLiteral("Filial|") + codeField;
}

QString LevelDefinition::cloneTableFile() const
{
    // Built from the level number, so it may differ in case from tableFile: level 4 opens
    // "Conniv4.DB" and clones "CONNIV4.DB".
    return QStringLiteral("CONNIV%1.DB").arg(level);
}

QString LevelDefinition::formatCode(int code) const
{
    // With level 2's "%3.3d", code 7 gives "007".
    return textFormat(codeFormat, {code});
}

const LevelDefinition& levelDefinition(int level)
{
    if (level < 1 || level > levelCount)
        throw std::out_of_range("level must be 1 to 8");
    // Level 1 is element 0 of the array.
    return definitions()[static_cast<size_t>(level - 1)];
}

}  // namespace chart
