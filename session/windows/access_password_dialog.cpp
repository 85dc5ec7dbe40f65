/*
 * Builds the "Senha de Entrada" dialog that answers access checks through AccessPasswordPrompt.
 * The constructor lays out a function-password field and a user panel (code and user password)
 * that starts hidden. askAccessPasswords shows or hides that panel, runs the dialog modally and
 * returns the typed values, or nullopt on cancel. Both password fields share one proxy style that
 * shows "*" for every character typed.
 */
#include "session/windows/access_password_dialog.h"

#include "ui/enter_key.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace session {

namespace {

// Password fields of this dialog show "*" for each character typed.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    // Only the password-character hint is overridden; every other hint goes to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A maxLength of 0 or less sets no limit, leaving the field's default maximum length.
QLineEdit* makePasswordField(QWidget* parent, QStyle* style, const QString& name, int maxLength)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    // The same style object is given to each field, so it must outlive all of them.
    field->setStyle(style);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    return field;
}

}  // namespace

AccessPasswordDialog::AccessPasswordDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FoSenha"));
    setWindowTitle(QStringLiteral("Senha de Entrada"));
    setModal(true);
    auto* asterisks = new AsteriskPasswordStyle;
    // Parenting the style to the dialog frees it with the dialog, because setStyle on a widget
    // does not take ownership.
    asterisks->setParent(this);

    password_ = makePasswordField(this, asterisks, QStringLiteral("edSenha"), 0);

    userPanel_ = new QWidget(this);
    userPanel_->setObjectName(QStringLiteral("pnUsuario"));
    userCode_ = new QLineEdit(userPanel_);
    userCode_->setObjectName(QStringLiteral("edUsuario"));
    // The user code takes at most 6 characters and the user password at most 8.
    userCode_->setMaxLength(6);
    userPassword_ = makePasswordField(userPanel_, asterisks, QStringLiteral("edSenhaUsuario"), 8);
    auto* userForm = new QFormLayout(userPanel_);
    userForm->setContentsMargins(0, 0, 0, 0);
    userForm->addRow(QStringLiteral("Usuário"), userCode_);
    userForm->addRow(QStringLiteral("Senha"), userPassword_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("btOk"));
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("btCancelar"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Enter in the function password moves to the user code when the user panel is shown; without
    // the panel it accepts the dialog.
    new ui::EnterKeyAction(password_, [this] {
        if (!userPanel_->isHidden())
            userCode_->setFocus(Qt::TabFocusReason);
        else
            accept();
    });
    // In the user fields Enter moves to the next control instead of accepting.
    ui::enterMovesToNextControl(userCode_);
    ui::enterMovesToNextControl(userPassword_);

    auto* passwordForm = new QFormLayout;
    passwordForm->addRow(QStringLiteral("Senha"), password_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(passwordForm);
    layout->addWidget(userPanel_);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog resizes to fit when the user panel is shown or
    // hidden between showings.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Hidden until a check asks for the user; the Enter action reads this state through isHidden.
    userPanel_->hide();
}

void AccessPasswordDialog::clearFields()
{
    password_->clear();
    userCode_->clear();
    userPassword_->clear();
}

// The function number is not used; the caption and the withUser flag set up each showing.
std::optional<AccessAnswer> AccessPasswordDialog::askAccessPasswords(int, const QString& caption, bool withUser)
{
    setWindowTitle(caption);
    userPanel_->setVisible(withUser);
    // Fields are cleared before the showing so that text from an earlier check is not shown again.
    clearFields();
    password_->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    // The answer is read before the second clear; without withUser the user parts stay empty even
    // if text remained in them.
    AccessAnswer answer{password_->text(), withUser ? userCode_->text() : QString(),
                        withUser ? userPassword_->text() : QString()};
    // Clearing after reading leaves no typed password in the fields while the dialog is kept for
    // reuse.
    clearFields();
    if (!accepted)
        return std::nullopt;
    return answer;
}

}  // namespace session
