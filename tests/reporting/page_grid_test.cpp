/*
 * Checks PageGrid, a page of 5000 lines by 300 columns of cells, both counted from 1. write()
 * fills cells from a position and throws PageRangeError at the first character that falls outside,
 * keeping those already placed. appendLine() renders one line up to a width as Windows-1252 bytes,
 * and clear() sets every cell to a space.
 */
#include "reporting/page_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using reporting::PageGrid;
using reporting::PageRangeError;

namespace {

// One write() call: line, column and text.
struct Write {
    int line;
    int column;
    QString text;
};

// Renders one line into a fresh string, as appendLine appends it to an output.
std::string sentLine(const PageGrid& grid, int line, int width)
{
    std::string out;
    grid.appendLine(out, line, width);
    return out;
}

}  // namespace

TEST(PageGrid, LineAsSent)
{
    struct Case {
        const char* what;
        std::vector<Write> writes;
        int width;
        std::string expected;
    };
    // A line holding nothing but spaces is sent as a single space; any other line sends every cell
    // up to the width, trailing spaces included. A text that starts with a control byte is kept
    // whole in one cell, while a control byte later in a text takes a cell of its own. Characters
    // outside the code page become '?', one per character, even for a pair of UTF-16 units.
    const std::vector<Case> cases = {
        {"untouched line", {}, 10, " "},
        {"only spaces written", {{1, 1, QStringLiteral("    ")}}, 10, " "},
        {"trailing spaces kept", {{1, 1, QStringLiteral("AB")}}, 5, "AB   "},
        {"cells past the width not sent", {{1, 4, QStringLiteral("ABCD")}}, 5, "   AB"},
        {"text past the width only: blank", {{1, 6, QStringLiteral("XYZ")}}, 5, " "},
        {"overwrite keeps the cells around", {{1, 1, QStringLiteral("ABCD")}, {1, 2, QStringLiteral("xy")}}, 4, "AxyD"},
        {"empty text stores nothing", {{1, 1, QStringLiteral("AB")}, {1, 1, QString()}}, 2, "AB"},
        {"one control byte in one cell",
         {{1, 1, QStringLiteral("\x0F")}, {1, 2, QStringLiteral("A")}},
         3,
         "\x0F"
         "A "},
        {"control text whole in one cell",
         {{1, 1,
           QStringLiteral("\x1B"
                          "E")},
          {1, 2, QStringLiteral("A")}},
         3,
         "\x1B"
         "EA "},
        {"control text overwritten by a character",
         {{1, 2,
           QStringLiteral("\x1B"
                          "E")},
          {1, 2, QStringLiteral("Z")}},
         3,
         " Z "},
        {"control text later in a text is a character per cell",
         {{1, 1,
           QStringLiteral("A\x1B"
                          "E")}},
         3,
         "A\x1B"
         "E"},
        {"Windows-1252 bytes", {{1, 1, QStringLiteral("ção€")}}, 4, "\xE7\xE3o\x80"},
        {"outside the code page: '?' per character",
         {{1, 1, QStringLiteral("a✓b")}, {1, 4, QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("c")}},
         5,
         "a?b?c"},
    };
    // Each case uses a grid of its own, cleared first.
    for (const Case& c : cases) {
        PageGrid grid;
        grid.clear();
        for (const Write& w : c.writes)
            grid.write(w.line, w.column, w.text);
        EXPECT_EQ(sentLine(grid, 1, c.width), c.expected) << c.what;
    }
}

TEST(PageGrid, WritesOutsideTheGridAreRefusedAfterTheCharactersThatFit)
{
    struct Case {
        Write write;
        const char* message;
    };
    // Writing "ABC" at column 299 places A there and B at 300, and C would go to 301, so the
    // message names column 301. A lone control text at column 301 is refused too.
    const std::vector<Case> cases = {
        {{1, 299, QStringLiteral("ABC")}, "Posicao fora da pagina (5000 linhas x 300 colunas): linha 1, coluna 301"},
        {{5001, 1, QStringLiteral("A")}, "Posicao fora da pagina (5000 linhas x 300 colunas): linha 5001, coluna 1"},
        {{0, 5, QStringLiteral("A")}, "Posicao fora da pagina (5000 linhas x 300 colunas): linha 0, coluna 5"},
        {{2, 0, QStringLiteral("A")}, "Posicao fora da pagina (5000 linhas x 300 colunas): linha 2, coluna 0"},
        {{2, 301, QStringLiteral("\x0F")}, "Posicao fora da pagina (5000 linhas x 300 colunas): linha 2, coluna 301"},
    };
    for (const Case& c : cases) {
        PageGrid grid;
        try {
            grid.write(c.write.line, c.write.column, c.write.text);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const PageRangeError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }

    // The characters before the refused one stay written, and cell 5000, 300 is the last one
    // accepted.
    PageGrid grid;
    EXPECT_THROW(grid.write(1, 299, QStringLiteral("ABC")), PageRangeError);
    EXPECT_EQ(grid.cellText(1, 299), QStringLiteral("A"));
    EXPECT_EQ(grid.cellText(1, 300), QStringLiteral("B"));
    EXPECT_NO_THROW(grid.write(5000, 300, QStringLiteral("Z")));
}

TEST(PageGrid, ClearLeavesEveryCellASpace)
{
    PageGrid grid;
    grid.write(1, 1, QStringLiteral("ABC"));
    grid.write(4999, 290,
               QStringLiteral("\x1B"
                              "E"));
    grid.write(5000, 300, QStringLiteral("Z"));
    grid.clear();
    // After clear, each of these lines is sent as a single space, including the one that held a
    // control text.
    for (int line : {1, 4999, 5000}) {
        EXPECT_EQ(sentLine(grid, line, 300), " ") << line;
    }
    EXPECT_EQ(grid.cellText(4999, 290), QStringLiteral(" "));
    EXPECT_TRUE(grid.cellIsSpace(5000, 300));

    // The grid keeps working after a clear.
    grid.write(1, 2, QStringLiteral("Q"));
    EXPECT_EQ(sentLine(grid, 1, 3), " Q ");
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Q"));
}
