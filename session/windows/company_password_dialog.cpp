/*
 * Builds a modal password prompt for the selected company. askPassword clears the field, centres
 * the dialog on the primary screen's available area, runs it and returns the typed text, or
 * nullopt on cancel or close. The field is cleared again after reading, so no password stays in
 * the dialog between uses.
 */
#include "session/windows/company_password_dialog.h"

#include "ui/enter_key.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace session {

CompanyPasswordDialog::CompanyPasswordDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FoSenhaEmpresa"));
    setWindowTitle(QStringLiteral("Verificação de Senha"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Digite a senha da empresa selecionada:"), this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edSenha"));
    password_->setEchoMode(QLineEdit::Password);
    label->setBuddy(password_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("btOk"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("btCancelar"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the field accepts, the same as "OK".
    new ui::EnterKeyAction(password_, [this] { accept(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(password_);
    layout->addLayout(buttons);
    // The size is fixed at the layout's size hint, widened to at least 300 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

std::optional<QString> CompanyPasswordDialog::askPassword()
{
    password_->clear();
    password_->setFocus();
    // Centring is skipped when there is no primary screen, leaving the dialog where it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    const bool accepted = exec() == QDialog::Accepted;
    const QString typed = password_->text();
    password_->clear();
    if (!accepted)
        return std::nullopt;
    // Accepting with an empty field returns an empty string, not nullopt; only cancel or close
    // give nullopt.
    return typed;
}

}  // namespace session
