#pragma once

#include "ui/form_window.h"

class QLabel;
class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace balances {

struct ClosingFields;

// "Velkor - Encerramento do Balanço :" (foEncerraBalanco): the closing's
// fields, a search button beside each account opening the branch's accounts
// in the pick list, the step and the classification being read, "Gerar",
// "Fechar" and "Ajuda?". Closes when the closing batch is written; keeps its
// placement.
// Object names: [month], [closingDate], [classificationStart],
// [classificationEnd], [resultAccount] with [resultSearch],
// [liabilityAccount] with [liabilitySearch], [stepLabel], [codeLabel],
// [actionButton], [closeButton], [helpButton].
class YearEndClosingWindow : public ui::FormWindow {
    Q_OBJECT
public:
    YearEndClosingWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

    ClosingFields fields() const;

protected:
    void act() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* addAccountBox(const QString& label, const QString& objectName, const QString& searchName);

    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* month_;
    QLineEdit* date_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* result_;
    QLineEdit* liability_;
    QLabel* step_;
    QLabel* code_;
};

void registerYearEndClosingWindow(session::FunctionWindowRegistry& registry);

}  // namespace balances
