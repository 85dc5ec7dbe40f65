/*
 * Keeps a grid header's layout in an ini file for each grid. Saving writes the column count and
 * the header's saved state; loading checks that count against the header before restoring the
 * state; reset deletes the file. A file that does not fit the grid is deleted while loading, so
 * the grid keeps its default columns until the next save writes a new one.
 */
#include "ui/grid_columns.h"

#include "ui/layout_file.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

#include <optional>

namespace ui {

namespace {
const QString columnCountKey = QStringLiteral("Grid/ColumnCount");
const QString stateKey = QStringLiteral("Grid/State");

// The column count the file was saved with; nullopt when it cannot be read.
std::optional<int> storedColumnCount(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    bool isNumber = false;
    // A missing key gives a value whose toInt fails, so a file without a count also gives nullopt.
    const int count = settings.value(columnCountKey).toInt(&isNumber);
    if (settings.status() != QSettings::NoError || !isNumber)
        return std::nullopt;
    return count;
}

QByteArray storedState(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return QByteArray();
    return settings.value(stateKey).toByteArray();
}
}  // namespace

void loadGridColumns(QHeaderView* header, const QString& folder, const QString& name)
{
    const QString path = layoutFilePath(folder, name);
    if (QFile::exists(path)) {
        // A file whose column count cannot be read is left to the next step.
        const std::optional<int> count = storedColumnCount(path);
        // For example, a file saved with 7 columns is deleted when the header now has 8.
        if (count && *count != header->count())
            QFile::remove(path);
    }
    // Checked again because the first step may have deleted the file.
    if (QFile::exists(path)) {
        const QByteArray state = storedState(path);
        // A file with no state, or with state that restoreState rejects, is deleted as well.
        if (state.isEmpty() || !header->restoreState(state))
            QFile::remove(path);
    }
}

void loadGridColumns(QTableView* grid, const QString& folder, const QString& name)
{
    loadGridColumns(grid->horizontalHeader(), folder, name);
}

bool saveGridColumns(bool save, QHeaderView* header, const QString& folder, const QString& name)
{
    if (!save)
        return true;
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return false;
    QSettings settings(layoutFilePath(folder, name), QSettings::IniFormat);
    settings.setValue(columnCountKey, header->count());
    settings.setValue(stateKey, header->saveState());
    // sync writes the file now, so the status reflects this write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool saveGridColumns(bool save, QTableView* grid, const QString& folder, const QString& name)
{
    return saveGridColumns(save, grid->horizontalHeader(), folder, name);
}

bool resetGridColumns(const QString& folder, const QString& name)
{
    const QString path = layoutFilePath(folder, name);
    // Having no file already counts as reset.
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace ui
