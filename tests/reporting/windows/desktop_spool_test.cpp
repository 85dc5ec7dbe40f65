/*
 * Checks how DesktopSpool shows a spooled print file and its progress window. The first test hands
 * the file to a replaceable desktopOpener and expects the built-in SpoolViewerWindow only when
 * that opener returns false. The second drives the progress window through open, caption and
 * close.
 */
#include "reporting/windows/desktop_spool.h"
#include "reporting/windows/spool_viewer_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporting;

TEST(DesktopSpool, OwnViewerWhenNoProgramAnswers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TMP4572805.IMP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Everything before CONTABILIDADE must be absent from the viewer text checked below. CRLF line
    // ends must come out as LF, and the two non-ASCII bytes as the letters of "Ação".
    file.write("\x12\x1B"
               "2CONTABILIDADE:MATRIZ\r\n \r\nA\xE7\xE3o\r\n");
    file.close();

    DesktopSpool desktop;
    QStringList asked;
    // The opener records each URL as a local path and refuses it, so openSpoolFile has to fall
    // back to its own viewer.
    desktop.desktopOpener = [&](const QUrl& url) {
        asked.append(url.toLocalFile());
        return false;
    };
    desktop.openSpoolFile(path);
    EXPECT_EQ(asked, QStringList{path});

    SpoolViewerWindow* viewer = nullptr;
    // The viewer is found by scanning the top-level widgets for the SpoolViewerWindow type.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<SpoolViewerWindow*>(window))
            viewer = candidate;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), path);
    EXPECT_EQ(viewer->text(), QStringLiteral("CONTABILIDADE:MATRIZ\n \nAção\n"));
    viewer->close();

    // A program that answers: no viewer.
    desktop.desktopOpener = [](const QUrl&) { return true; };
    desktop.openSpoolFile(path);
    QApplication::processEvents();
    // No SpoolViewerWindow may remain among the top-level widgets at all, so the one closed above
    // must be gone as well.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<SpoolViewerWindow*>(window), nullptr);
}

TEST(DesktopSpool, ProgressWindow)
{
    DesktopSpool desktop;
    // The path passed in is the window title until setProgressCaption replaces it.
    desktop.openProgress(QStringLiteral("/client/C/TMP4572805.IMP"));
    QWidget* window = desktop.progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(300, 32));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("/client/C/TMP4572805.IMP"));
    desktop.setProgressCaption(QStringLiteral("Pagina: 1   Linha: 2"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pagina: 1   Linha: 2"));
    // After closeProgress the accessor returns null, not a hidden window.
    desktop.closeProgress();
    EXPECT_EQ(desktop.progressWindow(), nullptr);
}
