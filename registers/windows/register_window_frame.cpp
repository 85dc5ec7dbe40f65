/*
 * Builds the frame shared by register windows (a grid, a field panel and the action buttons) and
 * drives a RegisterActions through it. Each button runs its action through runShowingError and
 * then refresh, which refills the grid from the view, reselects the register's current row and
 * enables controls from actions_.controls(). The filling_ flag marks changes the frame makes
 * itself, so grid and line-edit signals do not echo back into the register. setView must come
 * before layOut or layOutOnPages, because the button row reads view_.ajuda.
 */
#include "registers/windows/register_window_frame.h"

#include "registers/windows/register_grid.h"
#include "ui/named_button.h"
#include "ui/run_showing_error.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace registers {

namespace {

// Runs a step when the window it watches is about to close.
class CloseWatcher : public QObject {
public:
    // Parenting to the window makes the watcher live and die with it.
    CloseWatcher(QWidget& window, std::function<void()> closing) : QObject(&window), closing_(std::move(closing))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the watched window's own close event counts. The base filter returns false, so the
        // close still goes ahead.
        if (watched == parent() && event->type() == QEvent::Close)
            closing_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> closing_;
};

}  // namespace

RegisterWindowFrame::RegisterWindowFrame(QWidget& window, RegisterActions& actions, Ui& ui,
                                         const QStringList& gridHeaders)
    : window_(window), actions_(actions), ui_(ui)
{
    grid_ = makeRegisterGrid(gridHeaders, &window);
    // Every change of the current cell, whether made by the user or by a refill, reaches
    // gridRowChanged, which drops the ones the frame causes itself.
    QObject::connect(grid_, &QTableWidget::currentCellChanged, &window, [this] { gridRowChanged(); });
    panel_ = new QWidget(&window);
    form_ = new QFormLayout(panel_);
    // Closing the window closes the register, which cancels a row still being edited.
    new CloseWatcher(window, [this] { closeRegister(); });
}

void RegisterWindowFrame::setView(View view)
{
    view_ = std::move(view);
}

void RegisterWindowFrame::layOut(const QList<QWidget*>& betweenGridAndPanel)
{
    auto* buttons = new QHBoxLayout;
    addButtons(buttons);
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(grid_, 1);
    for (QWidget* w : betweenGridAndPanel)
        layout->addWidget(w);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
}

void RegisterWindowFrame::layOutOnPages(QLayout* aboveGrid)
{
    auto* listButtons = new QHBoxLayout;
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addStretch(1);
    addButtons(listButtons, recordButtons);

    pages_.stack = new QStackedWidget(&window_);
    pages_.stack->setObjectName(QStringLiteral("pages"));
    pages_.list = new QWidget(pages_.stack);
    pages_.list->setObjectName(QStringLiteral("Lista"));
    auto* listLayout = new QVBoxLayout(pages_.list);
    if (aboveGrid)
        listLayout->addLayout(aboveGrid);
    listLayout->addWidget(grid_, 1);
    listLayout->addLayout(listButtons);

    pages_.record = new QWidget(pages_.stack);
    pages_.record->setObjectName(QStringLiteral("Cadastro"));
    form_->setContentsMargins(0, 0, 0, 0);
    auto* recordLayout = new QVBoxLayout(pages_.record);
    recordLayout->addWidget(panel_);
    recordLayout->addStretch(1);
    recordLayout->addLayout(recordButtons);

    pages_.stack->addWidget(pages_.list);
    pages_.stack->addWidget(pages_.record);
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(pages_.stack);
}

void RegisterWindowFrame::addButtons(QBoxLayout* row, QBoxLayout* editRow)
{
    QWidget* window = &window_;
    Buttons& b = buttons_;
    b.incluir = ui::namedButton(QStringLiteral("Incluir"), "incluirButton", window);
    b.alterar = ui::namedButton(QStringLiteral("Alterar"), "alterarButton", window);
    b.excluir = ui::namedButton(QStringLiteral("Excluir"), "excluirButton", window);
    b.gravar = ui::namedButton(QStringLiteral("Gravar"), "gravarButton", window);
    b.cancelar = ui::namedButton(QStringLiteral("Cancelar"), "cancelarButton", window);
    // The Ajuda button exists only when the view gives a help handler; otherwise it stays nullptr,
    // which the row loop skips.
    QPushButton* ajuda = view_.ajuda ? ui::namedButton(QStringLiteral("Ajuda?"), "ajudaButton", window) : nullptr;
    b.fechar = ui::namedButton(QStringLiteral("Fechar"), "fecharButton", window);
    QObject::connect(b.incluir, &QPushButton::clicked, window, [this] { incluir(); });
    QObject::connect(b.alterar, &QPushButton::clicked, window, [this] { alterar(); });
    QObject::connect(b.excluir, &QPushButton::clicked, window, [this] { perform([this] { actions_.excluir(); }); });
    QObject::connect(b.gravar, &QPushButton::clicked, window, [this] { perform([this] { actions_.gravar(); }); });
    QObject::connect(b.cancelar, &QPushButton::clicked, window, [this] { perform([this] { actions_.cancelar(); }); });
    if (ajuda)
        QObject::connect(ajuda, &QPushButton::clicked, window, [this] { view_.ajuda(); });
    QObject::connect(b.fechar, &QPushButton::clicked, window, [this] {
        // Without a view handler the window is simply closed, and the close watcher then closes
        // the register.
        if (view_.fechar)
            view_.fechar();
        else
            window_.close();
    });
    QList<QPushButton*> inRow{b.incluir, b.alterar, b.excluir, b.gravar, b.cancelar, ajuda, b.fechar};
    // In the paged layout, Gravar and Cancelar go to the record page's row, and the list page
    // keeps the other buttons.
    if (editRow) {
        inRow.removeAll(b.gravar);
        inRow.removeAll(b.cancelar);
        editRow->addWidget(b.gravar);
        editRow->addWidget(b.cancelar);
    }
    for (QPushButton* button : std::as_const(inRow)) {
        if (button)
            row->addWidget(button);
    }
}

void RegisterWindowFrame::openRegister()
{
    // A failure to open is handed to runShowingError for display. The register then reports that
    // it is not open, which RegisterWindow::isOpen passes on.
    ui::runShowingError(ui_, [this] { actions_.open(); });
}

void RegisterWindowFrame::closeRegister()
{
    ui::runShowingError(ui_, [this] { actions_.close(); });
}

void RegisterWindowFrame::perform(const std::function<void()>& action)
{
    // refresh runs whether the action failed, threw or returned false, so the screen follows the
    // register's state after any button.
    ui::runShowingError(ui_, action);
    refresh();
}

void RegisterWindowFrame::incluir()
{
    startEditing(&RegisterActions::incluir);
}

void RegisterWindowFrame::alterar()
{
    startEditing(&RegisterActions::alterar);
}

void RegisterWindowFrame::startEditing(bool (RegisterActions::*action)())
{
    // Focus moves to the first field only when the action really left the register editing, for
    // example not after a refused lock.
    perform([this, action] { (actions_.*action)(); });
    if (actions_.editing() && view_.firstField)
        view_.firstField->setFocus();
}

void RegisterWindowFrame::refresh()
{
    // Refilling the grid and selecting a row emit currentCellChanged. The filling_ flag makes
    // gridRowChanged ignore these, so the display does not move the register's current row.
    filling_ = true;
    fillGridRows(grid_, view_.gridRows());
    selectGridRow(grid_, actions_.currentRow());
    filling_ = false;

    const RegisterControls c = actions_.controls();
    const bool open = actions_.isOpen();
    grid_->setEnabled(c.grid);
    panel_->setEnabled(c.editPanel);
    // These three buttons also need an open register, because registerControls looks only at
    // editing.
    buttons_.incluir->setEnabled(c.incluir && open);
    buttons_.alterar->setEnabled(c.alterar && open);
    buttons_.excluir->setEnabled(c.excluir && open);
    buttons_.gravar->setEnabled(c.gravar);
    buttons_.cancelar->setEnabled(c.cancelar);
    buttons_.fechar->setEnabled(c.fechar);
    if (pages_.stack)
        pages_.stack->setCurrentWidget(actions_.editing() ? pages_.record : pages_.list);
    showPanel();
}

void RegisterWindowFrame::showPanel()
{
    // Filling the panel sets line-edit texts; with filling_ set, the handlers made by bindText do
    // not store them back.
    filling_ = true;
    view_.showPanel();
    filling_ = false;
}

void RegisterWindowFrame::bindText(QLineEdit* edit, std::function<void(const QString&)> store)
{
    QObject::connect(edit, &QLineEdit::textChanged, &window_, [this, store = std::move(store)](const QString& text) {
        if (!filling_)
            store(text);
    });
}

void RegisterWindowFrame::addCloneAction(session::SessionContext& session, CompanyPicker* picker,
                                         std::function<RegisterCloneRequest()> request)
{
    // The copy is offered as the grid's right-click entry, and it is shown disabled when there is
    // no picker.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* action = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), grid_);
    action->setObjectName(QStringLiteral("cloneAction"));
    action->setEnabled(picker != nullptr);
    grid_->addAction(action);
    QObject::connect(action, &QAction::triggered, &window_, [this, &session, picker, request = std::move(request)] {
        // Nothing is copied while a row is being edited, or when the request has no key values,
        // that is, no current row.
        if (!picker || actions_.editing())
            return;
        const RegisterCloneRequest r = request();
        if (r.keyValues.isEmpty())
            return;
        // cloneRegisterRow shows its own messages, so its result is not used; perform refreshes
        // the frame afterwards.
        perform([&] {
            cloneRegisterRow(session, ui_, *picker, r.keyNames, r.keyValues, r.alwaysAsk, r.forget, r.tableFile);
        });
    });
}

void RegisterWindowFrame::gridRowChanged()
{
    if (filling_ || actions_.editing())
        return;
    // Only the panel is redrawn after the register moves; the grid is not refilled.
    actions_.setCurrentRow(grid_->currentRow());
    showPanel();
}

}  // namespace registers
