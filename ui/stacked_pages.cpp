/*
 * Builds windows that show one page at a time. newPage makes a named, titled page and hands back
 * its vertical layout through the reference. stackPages puts the pages, in the order given, into
 * one QStackedWidget that fills the window, so the first page given is shown first.
 */
#include "ui/stacked_pages.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {

QWidget* newPage(QWidget* parent, const QString& objectName, const QString& title, QVBoxLayout*& layout)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    page->setWindowTitle(title);
    layout = new QVBoxLayout(page);
    return page;
}

QStackedWidget* stackPages(QWidget* window, std::initializer_list<QWidget*> pages)
{
    auto* layout = new QVBoxLayout(window);
    auto* stack = new QStackedWidget(window);
    stack->setObjectName(QStringLiteral("pages"));
    for (QWidget* page : pages)
        stack->addWidget(page);
    layout->addWidget(stack);
    return stack;
}

}  // namespace ui
