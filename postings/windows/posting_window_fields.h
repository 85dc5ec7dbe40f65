#pragma once

#include "postings/receivable_posting.h"
#include "ui/form_window.h"

#include <QDate>
#include <QList>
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

// A posting window over the receivables module (documents and
// settlements, discounts and interest), with the rows it shares with the
// others. Object names: [destinationBranch], [startDate], [endDate],
// [entryDate], the account box's own, [customerFrom], [customerTo],
// [level1].., [system], [sides].
class ReceivableRangeWindow : public ui::FormWindow {
    Q_OBJECT
protected:
    using FormWindow::FormWindow;

    // Adds the rows, "Codigo Conta" named `accountName` and one
    // "Classificacao" box of digits per level width.
    void addRangeRows(const QString& accountName, const QList<int>& levelWidths);
    // Reads the rows into `fields` and "Codigo Conta" into `account`; false
    // when a box holds what it cannot (told).
    bool readRange(Ui& ui, ReceivableRangeFields& fields, qint64& account) const;

private:
    QLineEdit* branch_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* entryDate_ = nullptr;
    QLineEdit* account_ = nullptr;
    QLineEdit* customerFrom_ = nullptr;
    QLineEdit* customerTo_ = nullptr;
    QList<QLineEdit*> levels_;
    QComboBox* system_ = nullptr;
    QComboBox* sides_ = nullptr;
};

}  // namespace postings
