#include "registers/windows/register_window_frame.h"

#include "ui/named_button.h"
#include "registers/windows/register_grid.h"
#include "ui/run_showing_error.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace registers {

RegisterWindowFrame::RegisterWindowFrame(QWidget& window, RegisterActions& actions, Ui& ui,
                                         const QStringList& gridHeaders)
    : window_(window), actions_(actions), ui_(ui)
{
    grid_ = makeRegisterGrid(gridHeaders, &window);
    QObject::connect(grid_, &QTableWidget::currentCellChanged, &window, [this] { gridRowChanged(); });
    panel_ = new QWidget(&window);
    form_ = new QFormLayout(panel_);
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

void RegisterWindowFrame::addButtons(QBoxLayout* row)
{
    QWidget* window = &window_;
    incluir_ = ui::namedButton(QStringLiteral("Incluir"), "incluirButton", window);
    alterar_ = ui::namedButton(QStringLiteral("Alterar"), "alterarButton", window);
    excluir_ = ui::namedButton(QStringLiteral("Excluir"), "excluirButton", window);
    gravar_ = ui::namedButton(QStringLiteral("Gravar"), "gravarButton", window);
    cancelar_ = ui::namedButton(QStringLiteral("Cancelar"), "cancelarButton", window);
    QPushButton* ajuda = view_.ajuda ? ui::namedButton(QStringLiteral("Ajuda?"), "ajudaButton", window) : nullptr;
    fechar_ = ui::namedButton(QStringLiteral("Fechar"), "fecharButton", window);
    QObject::connect(incluir_, &QPushButton::clicked, window, [this] { incluir(); });
    QObject::connect(alterar_, &QPushButton::clicked, window, [this] { alterar(); });
    QObject::connect(excluir_, &QPushButton::clicked, window, [this] { perform([this] { actions_.excluir(); }); });
    QObject::connect(gravar_, &QPushButton::clicked, window, [this] { perform([this] { actions_.gravar(); }); });
    QObject::connect(cancelar_, &QPushButton::clicked, window, [this] { perform([this] { actions_.cancelar(); }); });
    if (ajuda)
        QObject::connect(ajuda, &QPushButton::clicked, window, [this] { view_.ajuda(); });
    QObject::connect(fechar_, &QPushButton::clicked, window, [this] {
        if (view_.fechar)
            view_.fechar();
        else
            window_.close();
    });
    for (QPushButton* b : {incluir_, alterar_, excluir_, gravar_, cancelar_, ajuda, fechar_}) {
        if (b)
            row->addWidget(b);
    }
}

void RegisterWindowFrame::openRegister()
{
    ui::runShowingError(ui_, [this] { actions_.open(); });
}

void RegisterWindowFrame::closeRegister()
{
    ui::runShowingError(ui_, [this] { actions_.close(); });
}

void RegisterWindowFrame::perform(const std::function<void()>& action)
{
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
    perform([this, action] { (actions_.*action)(); });
    if (actions_.editing() && view_.firstField)
        view_.firstField->setFocus();
}

void RegisterWindowFrame::refresh()
{
    filling_ = true;
    fillGridRows(grid_, view_.gridRows());
    selectGridRow(grid_, actions_.currentRow());
    filling_ = false;

    const RegisterControls c = actions_.controls();
    const bool open = actions_.isOpen();
    grid_->setEnabled(c.grid);
    panel_->setEnabled(c.editPanel);
    incluir_->setEnabled(c.incluir && open);
    alterar_->setEnabled(c.alterar && open);
    excluir_->setEnabled(c.excluir && open);
    gravar_->setEnabled(c.gravar);
    cancelar_->setEnabled(c.cancelar);
    fechar_->setEnabled(c.fechar);
    showPanel();
}

void RegisterWindowFrame::showPanel()
{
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
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* action = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), grid_);
    action->setObjectName(QStringLiteral("cloneAction"));
    action->setEnabled(picker != nullptr);
    grid_->addAction(action);
    QObject::connect(action, &QAction::triggered, &window_, [this, &session, picker, request = std::move(request)] {
        if (!picker || actions_.editing())
            return;
        const RegisterCloneRequest r = request();
        if (r.keyValues.isEmpty())
            return;
        perform([&] {
            cloneRegisterRow(session, ui_, *picker, r.keyNames, r.keyValues, r.alwaysAsk, r.forget, r.tableFile);
        });
    });
}

void RegisterWindowFrame::gridRowChanged()
{
    if (filling_ || actions_.editing())
        return;
    actions_.setCurrentRow(grid_->currentRow());
    showPanel();
}

} // namespace registers
