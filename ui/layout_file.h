#pragma once

#include <QDir>
#include <QString>

namespace ui {

// Grids keep their column layout, and windows their placement, in a file
// named after the grid's or window's name with ".ini", in the session's
// settings folder (the "ini" folder of the program's home).
inline QString layoutFilePath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".ini"));
}

}  // namespace ui
