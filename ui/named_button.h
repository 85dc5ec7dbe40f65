#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace ui {

// A push button with its caption and object name.
QPushButton* namedButton(const QString& text, const char* name, QWidget* parent);

} // namespace ui
