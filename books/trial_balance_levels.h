#pragma once

#include <QHash>
#include <QString>

#include <array>

namespace db {
class Database;
class Table;
}  // namespace db

namespace books {

inline constexpr int groupLevels = 8;
inline constexpr int classificationFields = 9;  // Nivel1 .. Nivel9

// The description and auxiliary classification of a level code.
struct LevelText {
    QString description;
    QString auxiliary;
};

// The level registers Conniv1 .. Conniv8 of a branch, read once.
class LevelTexts {
public:
    LevelTexts(db::Database& database, int branch);
    // Empty texts for a code the register lacks.
    LevelText text(int level, const QString& code) const { return byLevel_[level - 1].value(code); }

private:
    std::array<QHash<QString, LevelText>, groupLevels> byLevel_;
};

// "Nivel1" .. "Nivel9".
const QString& levelField(int level);

// The nine typed classification boxes joined, each as its masked field
// holds it (filled with blanks to its width).
QString typedClassification(const std::array<QString, classificationFields>& boxes);

// The level codes of an account from 1 to `count`, joined.
QString joinedLevels(const db::Table& accounts, int count);

}  // namespace books
