/*
 * Checks that a grid's column layout and a window's position are saved to, and restored from,
 * per-name files in a temporary ini folder. Each grid test builds a bare QTableView over an empty
 * model with a set number of columns, changes its header and saves through ui::saveGridColumns. It
 * then loads into a fresh grid and inspects the header. Loading deletes a file that does not fit
 * the grid, reset deletes it on request, and saving with false writes nothing.
 */
#include "ui/grid_columns.h"
#include "ui/layout_file.h"
#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// Save and load both find the file through layoutFilePath with this name.
const QString gridName = QStringLiteral("DbGrid_foCadContas");

// A grid as a window builds it: a model with its columns, default widths.
struct Grid {
    // The model has zero rows; the header takes its section count from the model's column count.
    explicit Grid(int columns) : model(0, columns) { view.setModel(&model); }
    QHeaderView* header() { return view.horizontalHeader(); }
    QStandardItemModel model;
    QTableView view;
};

class LayoutPersistence : public ::testing::Test {
protected:
    // A folder inside the temporary dir, removed together with it after each test.
    QString folder() const { return home.filePath("ini"); }
    QString gridFile() const { return ui::layoutFilePath(folder(), gridName); }

    // A three-column layout with the columns moved, one resized and one hidden.
    void saveCustomLayout()
    {
        Grid grid(3);
        // Moves logical column 2 to the front, widens column 1 to 217 and hides column 0, so all
        // three kinds of change are checked after load. The true passed to save asks for a write.
        grid.header()->moveSection(2, 0);
        grid.header()->resizeSection(1, 217);
        grid.header()->hideSection(0);
        ASSERT_TRUE(ui::saveGridColumns(true, &grid.view, folder(), gridName));
    }

    QTemporaryDir home;
};

TEST_F(LayoutPersistence, SavedColumnsComeBackInTheSameGrid)
{
    saveCustomLayout();
    ASSERT_TRUE(QFile::exists(gridFile()));

    // After load, visual position 0 shows logical column 2, and the file stays because it applied.
    Grid grid(3);
    ui::loadGridColumns(&grid.view, folder(), gridName);
    EXPECT_EQ(grid.header()->logicalIndex(0), 2);
    EXPECT_EQ(grid.header()->sectionSize(1), 217);
    EXPECT_TRUE(grid.header()->isSectionHidden(0));
    EXPECT_TRUE(QFile::exists(gridFile()));
}

TEST_F(LayoutPersistence, FileOfAnotherColumnCountIsDeletedAndDefaultsStay)
{
    saveCustomLayout();

    Grid grid(4);  // the window gained a column
    // The default width is read before load so the test can see that it is left unchanged.
    const int defaultWidth = grid.header()->sectionSize(1);
    ui::loadGridColumns(&grid.view, folder(), gridName);
    EXPECT_FALSE(QFile::exists(gridFile()));
    EXPECT_EQ(grid.header()->logicalIndex(0), 0);
    EXPECT_EQ(grid.header()->sectionSize(1), defaultWidth);
    EXPECT_FALSE(grid.header()->isSectionHidden(0));
}

TEST_F(LayoutPersistence, FileThatCannotBeAppliedIsDeleted)
{
    saveCustomLayout();
    {
        // Replaces the stored header state with bytes the header cannot restore, so load has to
        // reject the file.
        QSettings settings(gridFile(), QSettings::IniFormat);
        settings.setValue("Grid/State", QByteArray("not a header state"));
    }

    Grid grid(3);
    ui::loadGridColumns(&grid.view, folder(), gridName);
    EXPECT_FALSE(QFile::exists(gridFile()));
    EXPECT_EQ(grid.header()->logicalIndex(0), 0);
}

TEST_F(LayoutPersistence, ResetDeletesTheFileAndUnsavedCloseKeepsItAway)
{
    saveCustomLayout();
    ASSERT_TRUE(ui::resetGridColumns(folder(), gridName));
    EXPECT_FALSE(QFile::exists(gridFile()));

    Grid grid(3);
    grid.header()->hideSection(1);
    // After a reset, saving with false returns true yet writes no file, so the hidden column does
    // not come back.
    EXPECT_TRUE(ui::saveGridColumns(false, &grid.view, folder(), gridName));
    EXPECT_FALSE(QFile::exists(gridFile()));
    EXPECT_TRUE(ui::resetGridColumns(folder(), gridName));  // nothing left to delete
}

TEST_F(LayoutPersistence, WindowComesBackWhereItWasLeft)
{
    const QString name = QStringLiteral("foMovContabil");
    QWidget missing;
    EXPECT_FALSE(ui::restoreWindowPlacement(&missing, folder(), name));

    {
        QWidget window;
        window.setGeometry(130, 90, 640, 410);
        ASSERT_TRUE(ui::saveWindowPlacement(&window, folder(), name));
    }
    ASSERT_TRUE(QFile::exists(ui::layoutFilePath(folder(), name)));

    QWidget window;
    // The window starts elsewhere, so the size and position checked below can only come from the
    // file.
    window.setGeometry(0, 0, 200, 100);
    ASSERT_TRUE(ui::restoreWindowPlacement(&window, folder(), name));
    EXPECT_EQ(window.size(), QSize(640, 410));
    EXPECT_EQ(window.pos(), QPoint(130, 90));
}

}  // namespace
