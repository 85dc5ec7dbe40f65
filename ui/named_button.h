#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

// A push button with its caption and object name.
QPushButton* namedButton(const QString& text, const char* name, QWidget* parent);

// A row of buttons at its right end, in the order given.
QHBoxLayout* buttonsAtRight(std::initializer_list<QPushButton*> buttons);

}  // namespace ui
