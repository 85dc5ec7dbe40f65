#pragma once

#include "ui/form_window.h"

#include <functional>
#include <utility>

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

class PostingSummary;

// What the factoring windows share: the period's boxes [startDate] and
// [endDate], the progress line "Progresso" [progressLabel] and the bar
// [progressBar], and how a posting runs from them.
class FactoringWindow : public ui::FormWindow {
    Q_OBJECT
protected:
    FactoringWindow(const QString& objectName, const QString& caption, session::SessionContext& session, Ui& ui,
                    QWidget* parent);

    // The period typed (dots or slashes); nullopt when a box holds no date
    // (told).
    std::optional<std::pair<QDate, QDate>> typedPeriod() const;
    void addProgressRows();
    // Runs the posting with the action button off, the phase on the
    // progress line and the steps on the bar. A period that ends before it
    // starts was refused (told) and leaves the window open; otherwise the
    // summary is shown and the window closes.
    using Run = std::function<PostingSummary(Ui& progress, const std::function<void(int, int)>& steps)>;
    void runAndClose(const std::pair<QDate, QDate>& period, const Run& run);
    // The bar following a run's steps.
    std::function<void(int, int)> barSteps() const;

    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLabel* progress_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

// "Grava Fomento Contabilidade" (TfoGravaFomento): the factoring of a
// period in one batch of type 5; "Progresso" shows the phase and the bar
// the progress within it. Closes after a run.
// Object names: [startDate], [endDate], [bankChargesAccount], [iofAccount],
// [cpmfAccount], [interestAccount], [interestHistory], [progressLabel],
// [progressBar], [actionButton], [closeButton].
class FactoringPostingWindow : public FactoringWindow {
    Q_OBJECT
public:
    FactoringPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    QLineEdit* accounts_[4];
    QLineEdit* interestHistory_;
};

// The client-specific "Grava Fomento Contabilidade" of variant 78
// (TfoGravaFomentoTrevalsa): addendum by addendum, one batch per day in
// branch 3, each addendum's earlier lines replaced.
// Object names: [startDate], [endDate], [addendumFrom], [addendumTo],
// [grossHistory], [bankChargesAccount], [bankChargesHistory], [iofAccount],
// [iofHistory], [iofExtraAccount], [iofExtraHistory], [servicesAccount],
// [servicesHistory], [discountAccount], [discountHistory], [progressLabel],
// [progressBar], [actionButton], [closeButton].
class FactoringByAddendumWindow : public FactoringWindow {
    Q_OBJECT
public:
    FactoringByAddendumWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    QLineEdit* addendumFrom_;
    QLineEdit* addendumTo_;
    QComboBox* grossHistory_;
    QComboBox* chargeAccounts_[5];
    QComboBox* chargeHistories_[5];
};

// "Corrige Lançamentos Contas Receber Factoring"
// (TfoCorrigeLancConRecFactoring): dates typed with dots; stays open after
// a run, with the focus on "Fechar".
// Object names: [startDate], [endDate], [progressBar], [actionButton],
// [closeButton].
class FactoringCorrectionWindow : public FactoringWindow {
    Q_OBJECT
public:
    FactoringCorrectionWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;
};

void registerFactoringPostingWindows(session::FunctionWindowRegistry& registry);

}  // namespace postings
