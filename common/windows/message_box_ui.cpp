/*
 * Shows each message or question as a modal QMessageBox built by showBox, with the icon of its
 * MessageKind, the caption or the application name, and the text with its line breaks normalised.
 * The button pressed is compared with Yes or Ok. input goes through QInputDialog, and progress
 * hands the text to the handler and then processes pending events except user input. The parent is
 * looked up on every call, so a destroyed parent falls back to the active window.
 */
#include "common/windows/message_box_ui.h"

#include "common/text_helpers.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QString captionOrAppName(const QString& caption)
{
    return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton showBox(QWidget* parent, MessageKind kind, const QString& text, const QString& caption,
                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(iconOf(kind), captionOrAppName(caption), normalizedLineBreaks(text), buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

MessageBoxUi::MessageBoxUi(QWidget* parent) : parent_(parent) {}

void MessageBoxUi::setProgressHandler(std::function<void(const QString&)> handler)
{
    progressHandler_ = std::move(handler);
}

void MessageBoxUi::setProgressLabel(QLabel* label)
{
    // QPointer becomes null when the label is destroyed, so later texts are skipped instead of
    // written to a deleted widget.
    setProgressHandler([guarded = QPointer<QLabel>(label)](const QString& text) {
        if (guarded)
            guarded->setText(text);
    });
}

void MessageBoxUi::info(const QString& text, const QString& caption)
{
    showBox(parentWidget(), MessageKind::Info, text, caption, QMessageBox::Ok);
}

void MessageBoxUi::warning(const QString& text, const QString& caption)
{
    showBox(parentWidget(), MessageKind::Warning, text, caption, QMessageBox::Ok);
}

void MessageBoxUi::error(const QString& text, const QString& caption)
{
    showBox(parentWidget(), MessageKind::Error, text, caption, QMessageBox::Ok);
}

bool MessageBoxUi::confirm(const QString& text, const QString& caption, MessageKind kind)
{
    return showBox(parentWidget(), kind, text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxUi::okCancel(const QString& text, const QString& caption)
{
    // An OK/Cancel box always carries the warning icon.
    return showBox(parentWidget(), MessageKind::Warning, text, caption, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

std::optional<QString> MessageBoxUi::input(const QString& caption, const QString& prompt, const QString& defaultValue,
                                           bool password)
{
    bool accepted = false;
    const QString value =
        QInputDialog::getText(parentWidget(), captionOrAppName(caption), normalizedLineBreaks(prompt),
                              password ? QLineEdit::Password : QLineEdit::Normal, defaultValue, &accepted);
    // Only a rejected dialog is a cancel; an accepted empty text is returned as a value.
    if (!accepted)
        return std::nullopt;
    return value;
}

void MessageBoxUi::progress(const QString& text)
{
    if (progressHandler_)
        progressHandler_(text);
    // Events are processed even when no handler is set.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QWidget* MessageBoxUi::parentWidget() const
{
    // The active window may itself be null, and the box then has no parent.
    return parent_ ? parent_.data() : QApplication::activeWindow();
}
