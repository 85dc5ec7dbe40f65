#pragma once

#include "ui/form_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace entries {

// "Transfere contabilidade" (TfoTransfereContabilidade): the period's lines
// of branch 1 (or 20) copied into branch 10 (or 21); "Andamento:" shows the
// phase and the date or code being worked on. Closes after a run.
// Object names: [startDate], [endDate], [progressLabel], [actionButton],
// [closeButton].
class EntryTransferWindow : public ui::FormWindow {
    Q_OBJECT
public:
    EntryTransferWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLabel* progress_;
};

// "Le movimento contabil outra empresa" (TfoLeMovOutraEmpresa): chooses a
// company of the installation and a period, and records the chosen
// company's folder as the source location; nothing is read or written and
// the window stays open.
// Object names: [sourceCompany], [startDate], [endDate], [sourceLocation].
class ReadOtherCompanyWindow : public ui::FormWindow {
    Q_OBJECT
public:
    ReadOtherCompanyWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

    QString sourceLocation() const { return sourceLocation_; }

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QComboBox* company_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLabel* location_;
    QString sourceLocation_;
};

void registerEntryTransferWindows(session::FunctionWindowRegistry& registry);

}  // namespace entries
