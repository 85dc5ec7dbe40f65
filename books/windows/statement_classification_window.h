#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace books {

// "Gera Classificação D.R.E": "Origem" [originEdit] and "Destino"
// [destinationEdit] (branch codes, three digits, "000"), the progress line
// [progressLabel] ("Transferindo Contas :" and the code being copied), OK
// [okButton] copies the statement classification and closes the window,
// "Cancelar" [cancelarButton] closes it. A branch code that is no number is
// shown with the conversion error and nothing is copied.
class StatementClassificationWindow : public QWidget {
    Q_OBJECT
public:
    StatementClassificationWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

public slots:
    void ok();

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* origin_ = nullptr;
    QLineEdit* destination_ = nullptr;
    QLabel* progress_ = nullptr;
};

// Registers the window under session::window_keys::gravaClassificacaoDre.
void registerStatementClassificationWindow(session::FunctionWindowRegistry& registry);

}  // namespace books
