#pragma once

#include "ui/form_window.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace postings {

// "Gravacao dos descontos e juros contabilidade" (TfoGravaDescontoJuros):
// the settlements of the chosen history posted on the typed account against
// their banks, into the settlement day batches of the branch typed.
// Object names: [destinationBranch], [startDate], [endDate], [entryDate],
// [account], [customerFrom], [customerTo], [level1]..[level5], [system],
// [sides], [history], [progressLabel], [actionButton], [closeButton].
class DiscountPostingWindow : public ui::FormWindow {
    Q_OBJECT
public:
    DiscountPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* branch_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* entryDate_;
    QLineEdit* account_;
    QLineEdit* customerFrom_;
    QLineEdit* customerTo_;
    QList<QLineEdit*> levels_;
    QComboBox* system_;
    QComboBox* sides_;
    QComboBox* history_;
    QLabel* progress_;
};

void registerDiscountPostingWindow(session::FunctionWindowRegistry& registry);

}  // namespace postings
