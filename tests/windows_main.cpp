#include <QApplication>
#include <gtest/gtest.h>

#include "support/test_engine.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The engine switch, before any test opens a database.
    testing_support::testEngine();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
