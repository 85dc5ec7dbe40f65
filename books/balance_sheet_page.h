#pragma once

#include <QString>
#include <QStringList>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

inline constexpr int statementWidth = 132;

// What the balance sheet and the income statement print in the first three
// lines of each page.
struct StatementHeading {
    QString title;
    QString date;        // printed as typed
    int firstPage = 1;   // the number of the first page
    QString fieldSpace;  // between "DATA.:" (and "HORA.:", "FOLHA:") and its text
};

// Starts a page of a statement: the first page takes the first page number,
// a later one sends the page before; then the module and branch, the
// system, the title, the date, the time and the page number, and a rule on
// line 4.
void startStatementPage(reporting::ReportPrinter& printer, const StatementHeading& heading);

// The observation lines of a file, one per text line (a trailing line
// break gives no empty last line). Throws AppError with the file's name and
// the reason when it cannot be read.
QStringList loadObservationLines(const QString& path);

// Writes the observation text to a file; throws AppError when it cannot.
void saveObservationLines(const QString& path, const QStringList& lines);

// Each observation line at column 1 of the next line; `placeLine` advances
// the current line with the page check. A line wider than the page is left
// blank and its number (from 1) is shown.
template <typename PlaceLine>
void printObservationLines(reporting::ReportPrinter& printer, Ui& ui, const QStringList& lines, PlaceLine placeLine);

// The message of an observation line wider than the page.
QString observationTooWideMessage(int lineNumber);

// Writes one observation line at the current line, or shows why not.
void writeObservationLine(reporting::ReportPrinter& printer, Ui& ui, const QString& line, int lineNumber);

template <typename PlaceLine>
void printObservationLines(reporting::ReportPrinter& printer, Ui& ui, const QStringList& lines, PlaceLine placeLine)
{
    for (int i = 0; i < lines.size(); ++i) {
        placeLine();
        writeObservationLine(printer, ui, lines[i], i + 1);
    }
}

}  // namespace books

namespace db {
class Database;
}

namespace books {

// Whether the branch has any row in the level registers Conniv1 ..
// Conniv`levels`.
bool hasLevelDescriptions(db::Database& database, int branch, int levels);

// The message of a branch whose level registers are empty.
QString missingLevelDescriptionsMessage();

}  // namespace books
