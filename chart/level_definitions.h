#pragma once

#include <QString>

namespace chart {

// One member of the family of level registers: the level table of one of
// the eight levels of the account code, its window and the shape of its code.
struct LevelDefinition {
    int level = 0;
    QString windowClass;       // "TFoCadConNivel1"
    QString caption;           // "Cadastro de Nivel 1"
    QString tableFile;         // the file the window opens: "CONNIV1.DB", "Conniv4.DB"...
    QString codeField;         // "Nivel1"
    int codeWidth = 0;         // 2, 3, 3, 3, 4, 6, 6, 6
    QString codeFormat;        // "%2.2d"
    int largestCode = 0;       // 99, 999, ... 999999
    QString descriptionField;  // "DESCRIC1" ... "Descric8"
    QString auxiliaryField;    // "Classif_Aux1" ... "Classif_aux8"

    // What the clone facility receives: "Filial|Nivel1" and "CONNIV1.DB".
    QString cloneKeyNames() const;
    QString cloneTableFile() const;

    // The code written with leading zeros to the level's width.
    QString formatCode(int code) const;
};

inline constexpr int levelCount = 8;

// The definition of level 1 to 8; throws std::out_of_range otherwise.
const LevelDefinition& levelDefinition(int level);

}  // namespace chart
