/*
 * Keeps a widget's geometry as bytes under one key in an INI file found by layoutFilePath;
 * restoring needs an existing file, while saving creates the folder first.
 */
#include "ui/window_placement.h"

#include "ui/layout_file.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QWidget>

namespace ui {

namespace {
const QString geometryKey = QStringLiteral("Window/Geometry");
}

bool restoreWindowPlacement(QWidget* window, const QString& folder, const QString& name)
{
    const QString path = layoutFilePath(folder, name);
    if (!QFile::exists(path))
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    // Short-circuits on an empty value, so restoreGeometry is never called when the key is
    // missing.
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

bool saveWindowPlacement(const QWidget* window, const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder))
        return false;
    QSettings settings(layoutFilePath(folder, name), QSettings::IniFormat);
    settings.setValue(geometryKey, window->saveGeometry());
    // Flushing now makes status() report write errors before returning.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace ui
