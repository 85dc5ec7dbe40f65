/*
 * Builds the monthly-depreciation form and runs MonthlyDepreciation from it. The constructor lays
 * out the launch date, the batch type and a progress bar. Each click of "Calcular" reaches act(),
 * which makes a fresh MonthlyDepreciation, feeds its progress into the bar and passes the typed
 * texts on unchanged. The registry function lets the session create the window by its key.
 */
#include "assets/windows/depreciation_window.h"

#include "assets/monthly_depreciation.h"
#include "common/ui_port.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/run_showing_error.h"
#include "ui/window_centring.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace assets {

DepreciationWindow::DepreciationWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(session::window_keys::depreciacao, QStringLiteral("Cálculo da Depreciação Mensal"), parent),
      session_(session), ui_(ui)
{
    date_ = addDateBox(QStringLiteral("Data Lançamento"), QStringLiteral("meData"));
    type_ = addTextBox(QStringLiteral("Tipo de Lote"), QStringLiteral("Edit1"));
    // Allows up to five digits, or nothing at all; the text goes to run() as typed, and run()
    // decides whether it is accepted.
    type_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), type_));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgBar1"));
    progress_->setTextVisible(false);
    addWidgetRow(QString(), progress_);
    addButtons(QStringLiteral("Calcular"), QStringLiteral("Fechar"));
    ui::centreOnFirstShow(this);
}

void DepreciationWindow::showEvent(QShowEvent* event)
{
    progress_->setValue(0);
    FormWindow::showEvent(event);
    date_->setFocus();
}

void DepreciationWindow::act()
{
    MonthlyDepreciation depreciation(session_, ui_);
    depreciation.setProgressObserver([this](int position, int total) {
        // A maximum of 0 would turn the bar into Qt's busy indicator, so a run with no asset
        // accounts still gets a range of 0 to 1.
        progress_->setMaximum(total > 0 ? total : 1);
        progress_->setValue(position);
        // Lets the bar repaint during the run while keyboard and mouse input stay queued, so the
        // fields cannot be edited mid-run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // "Calcular" is disabled for the whole run so a second batch cannot be started; it is enabled
    // again once runShowingError returns.
    actionButton()->setEnabled(false);
    bool written = false;
    ui::runShowingError(ui_, [&] { written = depreciation.run({date_->text(), type_->text()}); });
    actionButton()->setEnabled(true);
    // Only a written batch moves the focus to "Fechar"; after a refusal the focus stays put so the
    // fields can be corrected.
    if (written) {
        if (auto* close = findChild<QPushButton*>(QStringLiteral("closeButton")))
            close->setFocus();
    }
}

void registerDepreciationWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::depreciacao,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new DepreciationWindow(session, ui, parent);
                            });
}

}  // namespace assets
