#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

namespace session {

// "Verificação de Senha": asks the password of the chosen company. A tool
// window centred on the screen; what is typed is shown as bullets.
class CompanyPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompanyPasswordDialog(QWidget* parent = nullptr);

    // Shows the dialog modally with an empty field: the typed text after
    // "OK" (or Enter), nullopt after "Cancelar" or Esc.
    std::optional<QString> askPassword();

    QLineEdit* passwordField() const { return password_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace session
