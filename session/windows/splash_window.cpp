/*
 * Builds the startup splash: a fixed-size, frameless, always-on-top window holding a painted
 * ledger picture and two raised bold labels. showNow centres it on the primary screen's available
 * area and forces an immediate paint, so it appears before the main event loop runs.
 */
#include "session/windows/splash_window.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace session {

namespace {

// A ledger page: ruled lines and two money columns on a blue ground.
QPixmap ledgerPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(18, 52, 96));
    ground.setColorAt(1, QColor(40, 98, 160));
    // The gradient covers the whole pixmap, so its uninitialised contents never show.
    painter.fillRect(picture.rect(), ground);
    // The page is inset 60 px on each side, 24 px at the top and 16 px at the bottom; the 385x240
    // picture from the constructor gives a 265x200 page.
    const QRect page = picture.rect().adjusted(60, 24, -60, -16);
    painter.fillRect(page, QColor(250, 248, 238));
    painter.setPen(QColor(170, 200, 225));
    // Ruled lines every 14 px, starting 22 px below the page top.
    for (int y = page.top() + 22; y < page.bottom(); y += 14)
        painter.drawLine(page.left(), y, page.right(), y);
    painter.setPen(QColor(200, 80, 80));
    // Three red verticals: a margin 24 px in from the left, and two money columns 90 and 45 px
    // from the right edge.
    for (const int x : {page.left() + 24, page.right() - 90, page.right() - 45})
        painter.drawLine(x, page.top(), x, page.bottom());
    return picture;
}

QLabel* panel(const QString& text, int pointSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FoSplash"));
    setFixedSize(windowWidth, windowHeight);
    auto* picture = new QLabel(this);
    // 397 - 12 = 385 px, which fills the width between the 6 px layout margins.
    picture->setPixmap(ledgerPicture(QSize(windowWidth - 12, 240)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(picture);
    layout->addWidget(panel(QStringLiteral("CONTABILIDADE"), 16, this));
    layout->addWidget(panel(QStringLiteral("Velkor Sistemas"), 10, this));
}

void SplashWindow::showNow()
{
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    // repaint() paints at once; processEvents then flushes the showing without delivering user
    // input during startup.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace session
