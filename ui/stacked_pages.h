#pragma once

#include <QString>

#include <initializer_list>

class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace ui {

// A page of a window shown one page at a time: named, titled, laid out
// from top to bottom (its layout is returned through `layout`).
QWidget* newPage(QWidget* parent, const QString& objectName, const QString& title, QVBoxLayout*& layout);

// The window's pages stacked in one widget ("pages") that fills the window.
QStackedWidget* stackPages(QWidget* window, std::initializer_list<QWidget*> pages);

}  // namespace ui
