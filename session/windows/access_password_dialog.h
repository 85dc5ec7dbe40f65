#pragma once

#include "session/access_check.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

namespace session {

// "Senha de Entrada": the password of a guarded function and, when the
// function demands it, the user code and the user's password. Created once
// at program start and reused by every access check; its caption is set at
// each showing. Typed characters are shown as "*".
class AccessPasswordDialog : public QDialog, public AccessPasswordPrompt {
    Q_OBJECT
public:
    explicit AccessPasswordDialog(QWidget* parent = nullptr);

    std::optional<AccessAnswer> askAccessPasswords(int functionNumber, const QString& caption, bool withUser) override;

    QLineEdit* passwordField() const { return password_; }
    QWidget* userPanel() const { return userPanel_; }
    QLineEdit* userCodeField() const { return userCode_; }
    QLineEdit* userPasswordField() const { return userPassword_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void clearFields();

    QLineEdit* password_;
    QWidget* userPanel_;
    QLineEdit* userCode_;
    QLineEdit* userPassword_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace session
