#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;
class Ui;

namespace db {
class Database;
}

namespace postings {

// The boxes of the posting windows read as their fields: a text that is
// not what the box holds is shown with the engine's conversion message and
// gives nullopt, so that nothing is written.
std::optional<qint64> typedNumber(const QLineEdit* box, Ui& ui);
// A date box with '/' or '.' between day, month and year.
std::optional<QDate> typedPostingDate(const QLineEdit* box, Ui& ui);

// A box of digits with its default ("000000"), Enter moving on.
QLineEdit* digitsBox(QWidget* parent, const QString& objectName, int width, const QString& preset = {});

// The account lists of the factoring window: "" (none) and then each
// account of the branch as "NNNNNN - Nome", the reduced code as data.
void fillAccountList(QComboBox* list, db::Database& company, int branch);
// The standard histories (Histcon) by name, the code as data, after "".
void fillStandardHistoryList(QComboBox* list, db::Database& company);

}  // namespace postings
