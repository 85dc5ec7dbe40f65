/*
 * Drives the Qt dialog user interface by answering its modal boxes from a zero-delay timer. The
 * timer fires once the dialog's own event loop is running. Each test arms whenModalShown before
 * the call that opens the box. The action then records what the box shows and clicks or accepts to
 * close it. Progress text goes to a label that the interface stops using once the label is
 * deleted.
 */
#include "common/windows/message_box_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the modal box once it is shown.
void whenModalShown(std::function<void(QWidget*)> act)
{
    // The timer only fires inside the modal dialog's event loop, so the action must be armed
    // before the blocking call. An ASSERT inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

}  // namespace

TEST(MessageBoxUi, QuestionsShowTheirTextAndReturnTheButton)
{
    MessageBoxUi ui;
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    whenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        box->button(QMessageBox::Yes)->click();
    });
    // The carriage return becomes a newline, the caption becomes the window title, and the Error
    // kind gives the critical icon.
    EXPECT_TRUE(ui.confirm("Impossivel mudar chave:\rtentar novamente", "Erro", MessageKind::Error));
    EXPECT_EQ(shownText, "Impossivel mudar chave:\ntentar novamente");
    EXPECT_EQ(shownTitle, "Erro");
    EXPECT_EQ(shownIcon, QMessageBox::Critical);

    whenModalShown([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Cancel)->click(); });
    // Pressing Cancel in an okCancel box gives false.
    EXPECT_FALSE(ui.okCancel("Existe outro usuário alterando este registro", "Registro bloqueado"));
}

TEST(MessageBoxUi, PasswordInputIsMaskedAndCancelGivesNothing)
{
    MessageBoxUi ui;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        echo = dialog->textEchoMode();
        dialog->setTextValue("segredo");
        // Accepting returns the typed value, and the recorded echo mode shows that the password
        // flag masked the field.
        dialog->accept();
    });
    EXPECT_EQ(ui.input("Empresa", "Senha", {}, true), QStringLiteral("segredo"));
    EXPECT_EQ(echo, QLineEdit::Password);

    whenModalShown([](QWidget* modal) { qobject_cast<QInputDialog*>(modal)->reject(); });
    // Rejecting the dialog gives nullopt rather than an empty text.
    EXPECT_EQ(ui.input("Empresa", "Senha"), std::nullopt);
}

TEST(MessageBoxUi, ProgressGoesToTheLabelWhileItLives)
{
    MessageBoxUi ui;
    auto* label = new QLabel;
    ui.setProgressLabel(label);
    ui.progress("Zerando saldo");
    EXPECT_EQ(label->text(), "Zerando saldo");
    // After the label is deleted, the interface must no longer write to it, so the next progress
    // call is a no-op.
    delete label;
    ui.progress("Lendo saldo anterior...");  // no label any more: nothing happens
}
