#pragma once

#include "ui/form_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace postings {

// "Grava Fomento Contabilidade" (TfoGravaFomento): the factoring of a
// period in one batch of type 5; "Progresso" shows the phase and the bar
// the progress within it. Closes after a run.
// Object names: [startDate], [endDate], [bankChargesAccount], [iofAccount],
// [cpmfAccount], [interestAccount], [interestHistory], [progressLabel],
// [progressBar], [actionButton], [closeButton].
class FactoringPostingWindow : public ui::FormWindow {
    Q_OBJECT
public:
    FactoringPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* accounts_[4];
    QLineEdit* interestHistory_;
    QLabel* progress_;
    QProgressBar* bar_;
};

// The client-specific "Grava Fomento Contabilidade" of variant 78
// (TfoGravaFomentoTrevalsa): addendum by addendum, one batch per day in
// branch 3, each addendum's earlier lines replaced.
// Object names: [startDate], [endDate], [addendumFrom], [addendumTo],
// [grossHistory], [bankChargesAccount], [bankChargesHistory], [iofAccount],
// [iofHistory], [iofExtraAccount], [iofExtraHistory], [servicesAccount],
// [servicesHistory], [discountAccount], [discountHistory], [progressLabel],
// [progressBar], [actionButton], [closeButton].
class FactoringByAddendumWindow : public ui::FormWindow {
    Q_OBJECT
public:
    FactoringByAddendumWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* addendumFrom_;
    QLineEdit* addendumTo_;
    QComboBox* grossHistory_;
    QComboBox* chargeAccounts_[5];
    QComboBox* chargeHistories_[5];
    QLabel* progress_;
    QProgressBar* bar_;
};

// "Corrige Lançamentos Contas Receber Factoring"
// (TfoCorrigeLancConRecFactoring): dates typed with dots; stays open after
// a run, with the focus on "Fechar".
// Object names: [startDate], [endDate], [progressBar], [actionButton],
// [closeButton].
class FactoringCorrectionWindow : public ui::FormWindow {
    Q_OBJECT
public:
    FactoringCorrectionWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
    QProgressBar* bar_;
};

void registerFactoringPostingWindows(session::FunctionWindowRegistry& registry);

}  // namespace postings
