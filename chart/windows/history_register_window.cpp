/*
 * Drives the register of standard history texts: a grid of code, text and account, with an edit
 * panel for the text and the account. The account box is read-only and changes only through the
 * search button's pick list. Every edit is forwarded to the HistoryRegister, and the panel and
 * grid are filled back from it through the gridRows and showPanel callbacks handed to the frame.
 * The registration functions build the window on request and keep it only if it reports being
 * open.
 */
#include "chart/windows/history_register_window.h"

#include "registers/windows/company_picker_dialog.h"
#include "reporting/windows/pick_list_dialog.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/opened_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

namespace chart {

// The three column titles given to the base are in the same order as the cells gridRows builds for
// each row.
HistoryRegisterWindow::HistoryRegisterWindow(session::SessionContext& session, Ui& ui, registers::CompanyPicker* picker,
                                             QWidget* parent)
    : RegisterWindow(parent, ui, {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Conta Contabil")},
                     session, ui),
      session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("foCadHistoricos"));
    setWindowTitle(QStringLiteral("Cadastro de Historicos"));
    // The controls and the frame's view callbacks are set up before the clone action is added and
    // the register is opened and refreshed.
    buildControls();
    // The clone action asks the register for its clone request each time it is used, so it clones
    // whichever row is current then.
    frame_.addCloneAction(session, picker, [this] { return register_.cloneRequest(); });
    frame_.openRegister();
    frame_.refresh();
}

void HistoryRegisterWindow::buildControls()
{
    // Column 1, the history text, takes up the spare width.
    frame_.grid()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    QWidget* panel = frame_.panel();
    text_ = new QLineEdit(panel);
    text_->setObjectName(QStringLiteral("textEdit"));
    text_->setMaxLength(60);
    // Each edit of the text box is passed straight to the register; the 60-character limit is
    // enforced here in the box.
    frame_.bindText(text_, [this](const QString& text) { register_.setText(text); });
    account_ = new QLineEdit(panel);
    account_->setObjectName(QStringLiteral("accountEdit"));
    account_->setReadOnly(true);
    accountSearch_ = new QToolButton(panel);
    accountSearch_->setObjectName(QStringLiteral("accountSearchButton"));
    accountSearch_->setText(QStringLiteral("..."));
    connect(accountSearch_, &QToolButton::clicked, this, &HistoryRegisterWindow::pickAccount);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(account_);
    accountRow->addWidget(accountSearch_);
    frame_.form()->addRow(QStringLiteral("Nome"), text_);
    frame_.form()->addRow(QStringLiteral("Conta Contabil"), accountRow);

    // Enter in the text box moves focus on to the next control instead of confirming anything.
    connect(text_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    frame_.setView(
        {.gridRows = [this] { return gridRows(); }, .showPanel = [this] { showPanel(); }, .firstField = text_});
    frame_.layOut();
    resize(640, 440);
}

void HistoryRegisterWindow::pickAccount()
{
    // Outside editing the search button does nothing, so the account can change only while a
    // record is being edited.
    if (!register_.editing())
        return;
    // The pick list opens positioned on the account currently shown.
    const std::optional<QString> picked =
        reporting::PickListDialog::choose(register_.accountPickList(), account_->text(), ui_, session_.iniFolder, this);
    // A cancelled pick returns no value and leaves the account as it was.
    if (!picked)
        return;
    register_.setAccount(*picked);
    // After the register takes the new account, the frame redraws the panel so the read-only box
    // shows it.
    frame_.showPanel();
}

QList<QStringList> HistoryRegisterWindow::gridRows() const
{
    QList<QStringList> cells;
    // The code is shown as a decimal number; text and account are shown as stored.
    for (const HistoryRow& row : register_.rows())
        cells.append({QString::number(row.code), row.text, row.account});
    return cells;
}

void HistoryRegisterWindow::showPanel()
{
    text_->setText(register_.text());
    account_->setText(register_.account());
}

void registerHistoryRegisterWindow(session::FunctionWindowRegistry& registry, registers::CompanyPicker* picker)
{
    registry.registerWindow(session::window_keys::historicos,
                            [picker](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new HistoryRegisterWindow(session, ui, picker, parent);
                                // Whether the registry receives the window is decided by its
                                // isOpen() right after construction, through ui::openedOrDeleted.
                                return ui::openedOrDeleted(window, window->isOpen());
                            });
}

void registerHistoryRegisterWindow(session::FunctionWindowRegistry& registry)
{
    // This overload clones through the program-wide company picker.
    registerHistoryRegisterWindow(registry, &registers::programCompanyPicker());
}

}  // namespace chart
