#pragma once

#include <QWidget>

namespace session {

// The window shown while the program starts: borderless, centred, a picture
// and two panels, one with "CONTABILIDADE" and one with the maker's name.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int windowWidth = 397;
    static constexpr int windowHeight = 355;

    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows it centred on the screen and paints it at once.
    void showNow();
};

}  // namespace session
