/*
 * Asks for a destination branch number and runs ChartTransfer for the session toward that branch.
 * Progress texts appear on the "Andamento:" label through a ProgressLineUi. OK disables both
 * buttons, runs the transfer, reports any std::exception through the Ui and then closes the window
 * whatever the outcome; Cancelar just closes it.
 */
#include "chart/windows/chart_transfer_window.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace chart {

ChartTransferWindow::ChartTransferWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("foTransContas"));
    setWindowTitle(QStringLiteral("Transfere Contas"));

    destination_ = new QLineEdit(this);
    destination_->setObjectName(QStringLiteral("destinationEdit"));
    destination_->setMaxLength(6);
    // The 0..999999 validator, together with the six-character limit, keeps the box to at most six
    // digits.
    destination_->setValidator(new QIntValidator(0, 999999, destination_));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("cancelarButton"));
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    connect(ok_, &QPushButton::clicked, this, &ChartTransferWindow::ok);
    connect(cancelar_, &QPushButton::clicked, this, &QWidget::close);
    connect(destination_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa destino"), destination_);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(QStringLiteral("Andamento:"), this));
    progressRow->addWidget(progress_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);
    resize(420, 140);
}

ChartTransferWindow::~ChartTransferWindow() = default;

void ChartTransferWindow::ok()
{
    ChartTransferParameters parameters;
    // A blank or empty box converts to 0 through toInt; OK then returns at once and leaves the
    // window open for another entry.
    parameters.destinationBranch = destination_->text().trimmed().toInt();
    if (parameters.destinationBranch == 0)
        return;
    // The buttons stay disabled for the whole run and are never re-enabled, because the window
    // closes afterwards.
    ok_->setEnabled(false);
    cancelar_->setEnabled(false);
    // Wraps ui_ so that progress texts go to progress_, while errors still go through ui_ below.
    ui::ProgressLineUi ui(ui_, progress_);
    try {
        ChartTransfer(session_, ui).run(parameters);
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
    }
    // Closes after both a finished run and a reported failure.
    close();
}

void registerChartTransferWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::transferePlanoContas,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new ChartTransferWindow(session, ui, parent);
                            });
}

}  // namespace chart
