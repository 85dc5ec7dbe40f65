#include "chart/windows/history_register_window.h"

#include "chart/register_clone.h"
#include "chart/windows/company_picker_dialog.h"
#include "common/ui_port.h"
#include "reporting/windows/pick_list_dialog.h"
#include "session/accounting_menu.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace chart {

namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

HistoryRegisterWindow::HistoryRegisterWindow(session::SessionContext& session, Ui& ui, CompanyPicker* picker,
                                             QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), picker_(picker), register_(session, ui)
{
    setObjectName(QStringLiteral("foCadHistoricos"));
    setWindowTitle(QStringLiteral("Cadastro de Historicos"));
    buildControls();
    try {
        register_.open();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

HistoryRegisterWindow::~HistoryRegisterWindow() = default;

void HistoryRegisterWindow::buildControls()
{
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Conta Contabil")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    cloneAction_ = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), grid_);
    cloneAction_->setObjectName(QStringLiteral("cloneAction"));
    cloneAction_->setEnabled(picker_ != nullptr);
    grid_->addAction(cloneAction_);
    connect(cloneAction_, &QAction::triggered, this, &HistoryRegisterWindow::clonar);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { gridRowChanged(); });

    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    text_ = new QLineEdit(panel_);
    text_->setObjectName(QStringLiteral("textEdit"));
    text_->setMaxLength(60);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            register_.setText(text);
    });
    account_ = new QLineEdit(panel_);
    account_->setObjectName(QStringLiteral("accountEdit"));
    account_->setReadOnly(true);
    accountSearch_ = new QToolButton(panel_);
    accountSearch_->setObjectName(QStringLiteral("accountSearchButton"));
    accountSearch_->setText(QStringLiteral("..."));
    connect(accountSearch_, &QToolButton::clicked, this, &HistoryRegisterWindow::pickAccount);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(account_);
    accountRow->addWidget(accountSearch_);
    form->addRow(QStringLiteral("Nome"), text_);
    form->addRow(QStringLiteral("Conta Contabil"), accountRow);

    connect(text_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    incluir_ = button(QStringLiteral("Incluir"), "incluirButton", this);
    alterar_ = button(QStringLiteral("Alterar"), "alterarButton", this);
    excluir_ = button(QStringLiteral("Excluir"), "excluirButton", this);
    gravar_ = button(QStringLiteral("Gravar"), "gravarButton", this);
    cancelar_ = button(QStringLiteral("Cancelar"), "cancelarButton", this);
    fechar_ = button(QStringLiteral("Fechar"), "fecharButton", this);
    connect(incluir_, &QPushButton::clicked, this, &HistoryRegisterWindow::incluir);
    connect(alterar_, &QPushButton::clicked, this, &HistoryRegisterWindow::alterar);
    connect(excluir_, &QPushButton::clicked, this, &HistoryRegisterWindow::excluir);
    connect(gravar_, &QPushButton::clicked, this, &HistoryRegisterWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &HistoryRegisterWindow::cancelar);
    connect(fechar_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {incluir_, alterar_, excluir_, gravar_, cancelar_, fechar_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
    resize(640, 440);
}

template <typename Action>
void HistoryRegisterWindow::perform(Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

void HistoryRegisterWindow::incluir()
{
    perform([this] { register_.incluir(); });
    if (register_.editing())
        text_->setFocus();
}

void HistoryRegisterWindow::alterar()
{
    perform([this] { register_.alterar(); });
    if (register_.editing())
        text_->setFocus();
}

void HistoryRegisterWindow::gravar()
{
    perform([this] { register_.gravar(); });
}

void HistoryRegisterWindow::cancelar()
{
    perform([this] { register_.cancelar(); });
}

void HistoryRegisterWindow::excluir()
{
    perform([this] { register_.excluir(); });
}

void HistoryRegisterWindow::clonar()
{
    if (!picker_ || register_.editing())
        return;
    const HistoryCloneRequest request = register_.cloneRequest();
    if (request.keyValues.isEmpty())
        return;
    perform([&] {
        cloneRegisterRow(session_, ui_, *picker_, request.keyNames, request.keyValues, request.alwaysAsk,
                         request.forget, request.tableFile);
    });
}

void HistoryRegisterWindow::pickAccount()
{
    if (!register_.editing())
        return;
    const std::optional<QString> picked = reporting::PickListDialog::choose(
        register_.accountPickList(), account_->text(), ui_, session_.iniFolder, this);
    if (!picked)
        return;
    register_.setAccount(*picked);
    showPanel();
}

void HistoryRegisterWindow::closeEvent(QCloseEvent* event)
{
    try {
        register_.close();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    event->accept();
}

void HistoryRegisterWindow::refresh()
{
    filling_ = true;
    const QList<HistoryRow>& rows = register_.rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].code)));
        grid_->setItem(i, 1, new QTableWidgetItem(rows[i].text));
        grid_->setItem(i, 2, new QTableWidgetItem(rows[i].account));
    }
    if (register_.currentRow() >= 0)
        grid_->setCurrentCell(register_.currentRow(), grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
    filling_ = false;

    const HistoryRegister::Controls c = register_.controls();
    grid_->setEnabled(c.grid);
    panel_->setEnabled(c.editPanel);
    incluir_->setEnabled(c.incluir && register_.isOpen());
    alterar_->setEnabled(c.alterar && register_.isOpen());
    excluir_->setEnabled(c.excluir && register_.isOpen());
    gravar_->setEnabled(c.gravar);
    cancelar_->setEnabled(c.cancelar);
    fechar_->setEnabled(c.fechar);
    showPanel();
}

void HistoryRegisterWindow::showPanel()
{
    filling_ = true;
    text_->setText(register_.isOpen() ? register_.text() : QString());
    account_->setText(register_.isOpen() ? register_.account() : QString());
    filling_ = false;
}

void HistoryRegisterWindow::gridRowChanged()
{
    if (filling_ || register_.editing())
        return;
    register_.setCurrentRow(grid_->currentRow());
    showPanel();
}

void registerHistoryRegisterWindow(session::FunctionWindowRegistry& registry, CompanyPicker* picker)
{
    registry.registerWindow(session::window_keys::historicos,
                            [picker](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new HistoryRegisterWindow(session, ui, picker, parent);
                                if (!window->isOpen()) {
                                    delete window;
                                    return nullptr;
                                }
                                return window;
                            });
}

void registerHistoryRegisterWindow(session::FunctionWindowRegistry& registry)
{
    registerHistoryRegisterWindow(registry, &programCompanyPicker());
}

} // namespace chart
