#pragma once

#include <QString>

class QWidget;

namespace ui {

// A window's position and size, kept in the file "<name>.ini" of `folder`
// (see layout_file.h).

// Puts the window where its file says; false (the window unchanged) when
// there is no file or it holds no usable placement.
bool restoreWindowPlacement(QWidget* window, const QString& folder, const QString& name);

// Writes the window's placement to its file, creating the folder when
// missing; false when the file could not be written.
bool saveWindowPlacement(const QWidget* window, const QString& folder, const QString& name);

}  // namespace ui
