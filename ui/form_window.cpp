/*
 * Base window for small forms. A subclass adds rows with the add methods into a form layout at the
 * top of a vertical layout, calls addButtons to put the button row below them, and implements act.
 * run calls act when the action button is clicked. Text and date boxes move the focus on Enter,
 * and typedDate parses a box and reports a bad date through the given Ui.
 */
#include "ui/form_window.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "ui/enter_key.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

FormWindow::FormWindow(const QString& objectName, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // Rows go into form_; the button row added later sits below it in the same vertical layout.
    form_ = new QFormLayout;
    layout->addLayout(form_);
}

FormWindow::~FormWindow() = default;

void FormWindow::run()
{
    act();
}

QLineEdit* FormWindow::addDateBox(const QString& label, const QString& objectName)
{
    QLineEdit* box = addTextBox(label, objectName);
    // Shows the box as 99/99/9999, digits only, with '_' in the blank places.
    box->setInputMask(QStringLiteral("99/99/9999;_"));
    return box;
}

QLineEdit* FormWindow::addTextBox(const QString& label, const QString& objectName, const QString& preset, int maxLength)
{
    auto* box = new QLineEdit(preset, this);
    box->setObjectName(objectName);
    // Zero or less leaves the line edit's own length limit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // Enter moves to the next control instead of pressing a dialog's default button.
    enterMovesToNextControl(box);
    form_->addRow(label, box);
    return box;
}

void FormWindow::addWidgetRow(const QString& label, QWidget* widget)
{
    form_->addRow(label, widget);
}

QLabel* FormWindow::addProgressLine()
{
    // Each call makes a new label, and progress_ points to the last one.
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    form_->addRow(QStringLiteral("Andamento:"), progress_);
    return progress_;
}

void FormWindow::addButtons(const QString& actionText, const QString& closeText)
{
    action_ = new QPushButton(actionText, this);
    action_->setObjectName(QStringLiteral("actionButton"));
    auto* close = new QPushButton(closeText, this);
    close->setObjectName(QStringLiteral("closeButton"));
    // The action button calls run, which hands over to the subclass's act.
    connect(action_, &QPushButton::clicked, this, &FormWindow::run);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(action_);
    buttons_->addWidget(close);
    // layout() is the QVBoxLayout made in the constructor, so the cast holds; the button row goes
    // below the form rows.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons_);
}

QPushButton* FormWindow::addButton(const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // addButtons must come first, because buttons_ is null until then; the new button goes after
    // the close button.
    buttons_->addWidget(button);
    return button;
}

std::optional<QDate> FormWindow::typedDate(const QLineEdit* box, Ui& ui)
{
    // The text is trimmed before it is parsed, but the message shows it as typed.
    const auto date = parseDate(box->text().trimmed());
    if (!date)
        ui.error(db::engine_text::notAValidDate(box->text()));
    return date;
}

}  // namespace ui
