/*
 * Each written character is stored as one Windows-1252 byte in a flat, line-major array. A
 * multi-byte control text is kept whole in a side list keyed by cell index, and a per-line flag
 * spares lines without controls from searching that list. Each write widens its line's extent and
 * the count of touched lines. clear blanks only those extents. appendLine copies a plain line
 * straight from the array, and on a line with controls puts each control's bytes in place of its
 * cell.
 */
#include "reporting/page_grid.h"

#include "common/cp1252.h"

#include <algorithm>
#include <cstring>

namespace reporting {

namespace {

// The Windows-1252 byte of one character; '?' when the code page lacks it.
char cp1252Byte(char32_t codePoint)
{
    // ASCII and U+00A0..U+00FF have the same byte in Windows-1252, so only other characters go
    // through toCp1252.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    return toCp1252(QString::fromUcs4(&codePoint, 1)).at(0);
}

[[noreturn]] void throwOutside(int line, int column)
{
    throw PageRangeError(QStringLiteral("Posicao fora da pagina (%1 linhas x %2 colunas): linha %3, coluna %4")
                             .arg(PageGrid::lineCount)
                             .arg(PageGrid::columnCount)
                             .arg(line)
                             .arg(column));
}

bool insideColumns(int column)
{
    return column >= 1 && column <= PageGrid::columnCount;
}

}  // namespace

PageGrid::PageGrid()
    : cells_(std::size_t(lineCount) * columnCount, ' '), extent_(lineCount + 1, 0), lineHasControl_(lineCount + 1, 0)
{
}

void PageGrid::write(int line, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    if (line < 1 || line > lineCount)
        throwOutside(line, column);

    // A text starting below 32 is a control. A single character is stored as a plain byte; a
    // longer text goes whole into this one cell and takes no further columns.
    if (text.at(0).unicode() < 32) {
        if (!insideColumns(column))
            throwOutside(line, column);
        if (text.size() == 1)
            storeByte(line, column, char(text.at(0).unicode()));
        else
            storeControl(line, column, toCp1252(text));
        return;
    }

    const qsizetype size = text.size();
    const bool lineHasControl = lineHasControl_[line] != 0;
    char* const row = &cells_[indexOf(line, 1)];
    int target = column;
    for (qsizetype i = 0; i < size; ++i, ++target) {
        if (!insideColumns(target)) {
            // The characters already stored are counted in the extent before the throw, so clear
            // still blanks them.
            if (target > column)
                touch(line, target - 1);
            throwOutside(line, target);
        }
        const QChar c = text.at(i);
        char32_t codePoint = c.unicode();
        // A surrogate pair takes one cell, so a character outside the BMP moves target by one
        // while i moves by two.
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        // A control in an overwritten cell is dropped; otherwise appendLine would still emit its
        // bytes.
        if (lineHasControl)
            forgetControl(indexOf(line, target));
        row[target - 1] = codePoint < 0x80 ? char(codePoint) : cp1252Byte(codePoint);
    }
    touch(line, target - 1);
}

void PageGrid::clear()
{
    for (int line = 1; line <= touchedLines_; ++line) {
        if (extent_[line] > 0) {
            // Only columns up to the extent were written, so blanking them restores an all-spaces
            // line.
            std::memset(&cells_[indexOf(line, 1)], ' ', std::size_t(extent_[line]));
            extent_[line] = 0;
        }
        lineHasControl_[line] = 0;
    }
    touchedLines_ = 0;
    controlCells_.clear();
}

QString PageGrid::cellText(int line, int column) const
{
    const int index = indexOf(line, column);
    if (lineHasControl_[line]) {
        if (const ControlCell* control = controlAt(index))
            return fromCp1252(control->bytes);
    }
    return fromCp1252(QByteArray(1, cells_[index]));
}

bool PageGrid::cellIsSpace(int line, int column) const
{
    // A control cell keeps its first byte, below 32, in the cell itself.
    return cells_[indexOf(line, column)] == ' ';
}

void PageGrid::appendLine(std::string& out, int line, int width) const
{
    const int filled = std::min(extent_[line], width);
    const char* row = &cells_[indexOf(line, 1)];
    // Example: a line written only with spaces has an extent above 0 but is still emitted as a
    // single space, not as width spaces.
    const bool blank = std::all_of(row, row + filled, [](char c) { return c == ' '; });
    if (blank) {
        out.push_back(' ');
        return;
    }
    if (!lineHasControl_[line]) {
        // Columns past the extent still hold spaces, so the row is copied as it stands, padded to
        // width.
        out.append(row, std::size_t(width));
        return;
    }
    for (int column = 1; column <= width; ++column) {
        const int index = indexOf(line, column);
        if (const ControlCell* control = controlAt(index))
            out.append(control->bytes.constData(), std::size_t(control->bytes.size()));
        else
            out.push_back(cells_[index]);
    }
}

void PageGrid::storeByte(int line, int column, char byte)
{
    const int index = indexOf(line, column);
    if (lineHasControl_[line])
        forgetControl(index);
    cells_[index] = byte;
    touch(line, column);
}

void PageGrid::storeControl(int line, int column, const QByteArray& bytes)
{
    const int index = indexOf(line, column);
    forgetControl(index);
    controlCells_.push_back({index, bytes});
    lineHasControl_[line] = 1;
    // The control's first byte, below 32, stays in the cell, so cellIsSpace and appendLine's blank
    // test see the cell as used.
    cells_[index] = bytes.at(0);
    touch(line, column);
}

void PageGrid::forgetControl(int index)
{
    const auto found = std::find_if(controlCells_.begin(), controlCells_.end(),
                                    [index](const ControlCell& cell) { return cell.index == index; });
    if (found != controlCells_.end())
        controlCells_.erase(found);
}

const PageGrid::ControlCell* PageGrid::controlAt(int index) const
{
    for (const ControlCell& cell : controlCells_)
        if (cell.index == index)
            return &cell;
    return nullptr;
}

void PageGrid::touch(int line, int column)
{
    extent_[line] = std::max(extent_[line], column);
    touchedLines_ = std::max(touchedLines_, line);
}

}  // namespace reporting
