#pragma once

#include "reporting/printer_platform.h"

#include <QPointer>
#include <QUrl>

#include <functional>

class QWidget;

namespace reporting {

class SpoolProgressWindow;

// The desktop side of spool files: a view spool file is opened with the
// desktop's program for its type; when none answers, with the program's own
// read-only viewer. Terminal-server spooling shows the small progress window.
class DesktopSpool : public SpoolDesktop {
public:
    explicit DesktopSpool(QWidget* parent = nullptr);
    ~DesktopSpool() override;

    void openSpoolFile(const QString& path) override;
    void openProgress(const QString& caption) override;
    void setProgressCaption(const QString& caption) override;
    void closeProgress() override;

    // How a file is handed to the desktop (QDesktopServices by default); false
    // when no program answered.
    std::function<bool(const QUrl&)> desktopOpener;

    QWidget* progressWindow() const;

private:
    QPointer<QWidget> parent_;
    QPointer<SpoolProgressWindow> progress_;
};

}  // namespace reporting
