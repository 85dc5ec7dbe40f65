/*
 * Opens spool files with the desktop's program, falling back to the program's own viewer, and owns
 * the single progress window of terminal-server spooling.
 */
#include "reporting/windows/desktop_spool.h"

#include "reporting/windows/spool_progress_window.h"
#include "reporting/windows/spool_viewer_window.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace reporting {

DesktopSpool::DesktopSpool(QWidget* parent)
    : desktopOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }), parent_(parent)
{
}

DesktopSpool::~DesktopSpool()
{
    closeProgress();
}

void DesktopSpool::openSpoolFile(const QString& path)
{
    if (desktopOpener && desktopOpener(QUrl::fromLocalFile(path)))
        return;
    auto* viewer = new SpoolViewerWindow(path, parent_);
    viewer->show();
}

void DesktopSpool::openProgress(const QString& caption)
{
    closeProgress();
    progress_ = new SpoolProgressWindow(caption, parent_);
    progress_->show();
    // Lets the new window paint before the caller's work blocks, while user input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DesktopSpool::setProgressCaption(const QString& caption)
{
    if (progress_)
        progress_->setWindowTitle(caption);
}

void DesktopSpool::closeProgress()
{
    if (progress_) {
        progress_->close();
        // The QPointer goes null on delete, so a second close and the destructor do nothing.
        delete progress_;
    }
}

QWidget* DesktopSpool::progressWindow() const
{
    return progress_;
}

}  // namespace reporting
