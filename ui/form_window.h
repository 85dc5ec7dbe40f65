#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class Ui;

namespace ui {

// A small function window: typed boxes one under the other, an optional
// progress line "Andamento:", and a row of buttons where the first runs the
// window's action and the last closes it. Enter moves from box to box.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(const QString& objectName, const QString& caption, QWidget* parent);
    ~FormWindow() override;

public slots:
    // The first button: the window's own action.
    void run();

protected:
    virtual void act() = 0;

    QLineEdit* addDateBox(const QString& label, const QString& objectName);
    QLineEdit* addTextBox(const QString& label, const QString& objectName, const QString& preset = {},
                          int maxLength = 0);
    void addWidgetRow(const QString& label, QWidget* widget);
    QLabel* addProgressLine();
    // Adds the buttons, first the action, last the one that closes.
    void addButtons(const QString& actionText, const QString& closeText);
    // Adds a button after those of addButtons.
    QPushButton* addButton(const QString& text, const QString& objectName);

    // The date typed in a box; a text that is not a date is shown with the
    // engine's conversion message and gives nullopt.
    static std::optional<QDate> typedDate(const QLineEdit* box, Ui& ui);

    QPushButton* actionButton() const { return action_; }

private:
    QFormLayout* form_ = nullptr;
    QLabel* progress_ = nullptr;
    QPushButton* action_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace ui
