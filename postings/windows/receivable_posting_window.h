#pragma once

#include "postings/windows/posting_window_fields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace postings {

// "Gravacao das duplicatas na contabilidade" (TfoGravaDuplicatas): the
// documents or settlements of a period posted into day batches of a branch
// (and company) chosen here. "Le Baixas" opens it on "Baixas". The run asks
// before writing a day posted before, tells at the end what it wrote and
// left out, and closes the window.
// Object names: [destination], [destinationBranch], [startDate], [endDate],
// [entryDate], [counterpartAccount], [customerFrom], [customerTo],
// [level1]..[level7], [system], [sides], [documentsOption],
// [settlementsOption], [cashDocuments], [createAccounts], [updateAccounts],
// [counterpartOnly], [progressLabel], [actionButton], [closeButton].
class ReceivablePostingWindow : public ReceivableRangeWindow {
    Q_OBJECT
public:
    ReceivablePostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

    // What "Le Baixas" does after showing the window.
    void chooseSettlements();

protected:
    void act() override;

private:
    std::optional<ReceivablePostingFields> readFields();

    session::SessionContext& session_;
    Ui& ui_;
    QComboBox* destination_;
    QRadioButton* documents_;
    QRadioButton* settlements_;
    QCheckBox* cash_;
    QCheckBox* createAccounts_;
    QCheckBox* updateAccounts_;
    QCheckBox* counterpartOnly_;
    QLabel* progress_;
};

void registerReceivablePostingWindow(session::FunctionWindowRegistry& registry);

}  // namespace postings
