#pragma once

#include "postings/windows/posting_window_fields.h"

class QComboBox;
class QLabel;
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
class DiscountPostingWindow : public ReceivableRangeWindow {
    Q_OBJECT
public:
    DiscountPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QComboBox* history_;
    QLabel* progress_;
};

void registerDiscountPostingWindow(session::FunctionWindowRegistry& registry);

}  // namespace postings
