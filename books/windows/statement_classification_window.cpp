/*
 * Offers a dialog that copies the statement classification from one branch code to another. The
 * constructor builds the two three-digit code boxes, a progress label and the OK/Cancel row. ok()
 * converts both codes, wraps the label in a ProgressLineUi and calls copyStatementClassification
 * on the session's company. The window closes only when no exception left the try block.
 */
#include "books/windows/statement_classification_window.h"

#include "books/statement_classification.h"
#include "books/windows/trial_balance_window_parts.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "reporting/listing_page.h"
#include "reporting/windows/listing_window_parts.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace books {

StatementClassificationWindow::StatementClassificationWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("foGravaClassDRE"));
    setWindowTitle(QStringLiteral("Gera Classificação D.R.E"));
    origin_ = maskedBox(QStringLiteral("originEdit"), QStringLiteral("999; "), QStringLiteral("000"), this);
    destination_ = maskedBox(QStringLiteral("destinationEdit"), QStringLiteral("999; "), QStringLiteral("000"), this);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    const reporting::OkCancelRow buttons = reporting::makeOkCancelRow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &StatementClassificationWindow::ok);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Origem"), origin_);
    form->addRow(QStringLiteral("Destino"), destination_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addLayout(buttons.layout);
}

void StatementClassificationWindow::ok()
{
    try {
        // Both codes are converted before the copy starts, so a destination that is no number
        // stops the operation before anything is copied.
        const int origin = reporting::listingNumber(origin_->text().trimmed());
        const int destination = reporting::listingNumber(destination_->text().trimmed());
        // The progress wrapper lives only for the duration of the copy and writes into progress_.
        ui::ProgressLineUi progress(ui_, progress_);
        copyStatementClassification(*session_.company, progress, origin, destination);
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
        return;
    }
    close();
}

void registerStatementClassificationWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::gravaClassificacaoDre,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new StatementClassificationWindow(session, ui, parent);
                            });
}

}  // namespace books
