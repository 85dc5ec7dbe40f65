/*
 * Builds one classification box per contract account kind. Each box is labelled from
 * contractAccountKinds() and prefilled with the default classification. On OK the box texts go to
 * ContractAccountGeneration. The generation's progress observer drives the bar, and its text
 * progress is dropped by giving ProgressLineUi no label. Failures are shown through the Ui, and
 * the window closes after every run.
 */
#include "chart/windows/contract_accounts_window.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <exception>

namespace chart {

ContractAccountsWindow::ContractAccountsWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("foGeraContaContratos"));
    setWindowTitle(QStringLiteral("Gera Contas Pelos Contratos"));

    auto* form = new QFormLayout;
    const auto& kinds = contractAccountKinds();
    // Box k gets its label from kinds[k], and ok copies classifications_[k] into
    // classifications[k]; the list order is what ties each box to its kind.
    for (int k = 0; k < contractAccountCount; ++k) {
        auto* edit = new QLineEdit(QString::fromLatin1(ContractAccountsParameters::defaultClassification), this);
        edit->setObjectName(QStringLiteral("classification%1").arg(k));
        edit->setMaxLength(15);
        // The validator accepts 0 to 15 digits, matching the length limit; "1234" is accepted and
        // a letter is rejected.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), edit));
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        form->addRow(kinds[static_cast<size_t>(k)].label, edit);
        classifications_.append(edit);
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
    fechar_->setObjectName(QStringLiteral("fecharButton"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    // The bar shows 0 until the first observer call sets its range.
    progress_->setValue(0);
    connect(ok_, &QPushButton::clicked, this, &ContractAccountsWindow::ok);
    connect(fechar_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(fechar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
}

ContractAccountsWindow::~ContractAccountsWindow() = default;

void ContractAccountsWindow::ok()
{
    ContractAccountsParameters parameters;
    for (int k = 0; k < contractAccountCount; ++k)
        parameters.classifications[static_cast<size_t>(k)] = classifications_[k]->text();
    ok_->setEnabled(false);
    fechar_->setEnabled(false);

    // Progress is the bar's; the run's progress texts are not shown.
    ui::ProgressLineUi ui(ui_, nullptr);
    ContractAccountGeneration generation(session_, ui);
    // Each call resets the range to the total it reports; for example, position 3 with total 40
    // shows 3 of 40. Processing non-input events lets the bar repaint during the run without
    // acting on clicks.
    generation.setProgressObserver([this](int position, int total) {
        progress_->setRange(0, total);
        progress_->setValue(position);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    try {
        generation.run(parameters);
    } catch (const std::exception& e) {
        ui_.error(failureText(e));
    }
    // Closes after both success and a reported failure.
    close();
}

void registerContractAccountsWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::geraContasContratos,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new ContractAccountsWindow(session, ui, parent);
                            });
}

}  // namespace chart
