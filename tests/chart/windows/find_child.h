#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The window's control of that object name; a missing one fails the test.
template <typename T>
T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
