/*
 * Button helpers: one makes a button with a caption and object name under a parent; the other puts
 * buttons in a row after a stretch, so they sit at the right end.
 */
#include "ui/named_button.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

QPushButton* namedButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QHBoxLayout* buttonsAtRight(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

}  // namespace ui
