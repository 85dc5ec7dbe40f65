#pragma once

#include "common/errors.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace reporting {

// A write outside the grid; it ends the report run.
class PageRangeError : public AppError {
public:
    using AppError::AppError;
};

// The page being composed: 5000 lines of 300 cells, numbered from 1. A cell
// holds one character, or a whole printer control text (a text that begins
// with a character below 32). Cells are kept as Windows-1252 bytes, the
// bytes the page is sent in; a character outside the code page is kept as
// '?'.
//
// The grid is allocated once. Clearing resets only the cells written since
// the last clear (every other cell still holds its space), so it costs in
// proportion to the page composed and allocates nothing.
class PageGrid {
public:
    static constexpr int lineCount = 5000;
    static constexpr int columnCount = 300;

    PageGrid();

    // Stores the text from (line, column): a control text whole in that
    // cell, any other text one character per cell to the right. An empty
    // text stores nothing. A line outside 1..5000, or a character whose
    // column falls outside 1..300, throws PageRangeError; the characters
    // before it stay stored.
    void write(int line, int column, const QString& text);

    // Every cell becomes one space.
    void clear();

    // The text of one cell, for drawing.
    QString cellText(int line, int column) const;
    bool cellIsSpace(int line, int column) const;

    // Appends the cells 1..width of the line, joined; a line that holds only
    // spaces is appended as one space.
    void appendLine(std::string& out, int line, int width) const;

private:
    struct ControlCell {
        int index;
        QByteArray bytes;
    };

    static int indexOf(int line, int column) { return (line - 1) * columnCount + (column - 1); }
    void storeByte(int line, int column, char byte);
    void storeControl(int line, int column, const QByteArray& bytes);
    void forgetControl(int index);
    const ControlCell* controlAt(int index) const;
    void touch(int line, int column);

    std::vector<char> cells_;
    std::vector<int> extent_;           // by line: cells past it hold a space
    std::vector<char> lineHasControl_;  // by line
    int touchedLines_ = 0;              // lines past it hold only spaces
    std::vector<ControlCell> controlCells_;
};

}  // namespace reporting
