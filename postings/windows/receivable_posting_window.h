#pragma once

#include "ui/form_window.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace postings {

struct ReceivablePostingFields;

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
class ReceivablePostingWindow : public ui::FormWindow {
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
    QLineEdit* branch_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* entryDate_;
    QLineEdit* counterpart_;
    QLineEdit* customerFrom_;
    QLineEdit* customerTo_;
    QList<QLineEdit*> levels_;
    QComboBox* system_;
    QComboBox* sides_;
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
