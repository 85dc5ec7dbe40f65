#include "chart/windows/level_register_window.h"

#include "chart/register_clone.h"
#include "chart/windows/company_picker_dialog.h"
#include "common/ui_port.h"
#include "session/accounting_menu.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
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

LevelRegisterWindow::LevelRegisterWindow(const LevelDefinition& definition, session::SessionContext& session,
                                         Ui& ui, CompanyPicker* picker, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), picker_(picker), register_(definition, session, ui)
{
    setObjectName(QStringLiteral("foCadConNivel%1").arg(definition.level));
    setWindowTitle(definition.caption);
    buildControls();
    try {
        register_.open();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

LevelRegisterWindow::~LevelRegisterWindow() = default;

void LevelRegisterWindow::buildControls()
{
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição"),
                                      QStringLiteral("Classif. Auxiliar")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    cloneAction_ = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), grid_);
    cloneAction_->setObjectName(QStringLiteral("cloneAction"));
    cloneAction_->setEnabled(picker_ != nullptr);
    grid_->addAction(cloneAction_);
    connect(cloneAction_, &QAction::triggered, this, &LevelRegisterWindow::clonar);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { gridRowChanged(); });

    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    description_ = new QLineEdit(panel_);
    description_->setObjectName(QStringLiteral("descriptionEdit"));
    description_->setMaxLength(35);
    auxiliary_ = new QLineEdit(panel_);
    auxiliary_->setObjectName(QStringLiteral("auxiliaryEdit"));
    auxiliary_->setMaxLength(13);
    form->addRow(QStringLiteral("Nome"), description_);
    form->addRow(QStringLiteral("Classif.  Auxiliar"), auxiliary_);
    connect(description_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            register_.setDescription(text);
    });
    connect(auxiliary_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            register_.setAuxiliary(text);
    });

    connect(description_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(auxiliary_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    incluir_ = button(QStringLiteral("Incluir"), "incluirButton", this);
    alterar_ = button(QStringLiteral("Alterar"), "alterarButton", this);
    excluir_ = button(QStringLiteral("Excluir"), "excluirButton", this);
    gravar_ = button(QStringLiteral("Gravar"), "gravarButton", this);
    cancelar_ = button(QStringLiteral("Cancelar"), "cancelarButton", this);
    fechar_ = button(QStringLiteral("Fechar"), "fecharButton", this);
    connect(incluir_, &QPushButton::clicked, this, &LevelRegisterWindow::incluir);
    connect(alterar_, &QPushButton::clicked, this, &LevelRegisterWindow::alterar);
    connect(excluir_, &QPushButton::clicked, this, &LevelRegisterWindow::excluir);
    connect(gravar_, &QPushButton::clicked, this, &LevelRegisterWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &LevelRegisterWindow::cancelar);
    connect(fechar_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {incluir_, alterar_, excluir_, gravar_, cancelar_, fechar_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
    resize(520, 420);
}

template <typename Action>
void LevelRegisterWindow::perform(Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

void LevelRegisterWindow::incluir()
{
    perform([this] { register_.incluir(); });
    if (register_.editing())
        description_->setFocus();
}

void LevelRegisterWindow::alterar()
{
    perform([this] { register_.alterar(); });
    if (register_.editing())
        description_->setFocus();
}

void LevelRegisterWindow::gravar()
{
    perform([this] { register_.gravar(); });
}

void LevelRegisterWindow::cancelar()
{
    perform([this] { register_.cancelar(); });
}

void LevelRegisterWindow::excluir()
{
    perform([this] { register_.excluir(); });
}

void LevelRegisterWindow::clonar()
{
    if (!picker_ || register_.editing())
        return;
    const LevelCloneRequest request = register_.cloneRequest();
    if (request.keyValues.isEmpty())
        return;
    perform([&] {
        cloneRegisterRow(session_, ui_, *picker_, request.keyNames, request.keyValues, request.alwaysAsk,
                         request.forget, request.tableFile);
    });
}

void LevelRegisterWindow::closeEvent(QCloseEvent* event)
{
    try {
        register_.close();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    event->accept();
}

void LevelRegisterWindow::refresh()
{
    filling_ = true;
    const QList<LevelRow>& rows = register_.rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(rows[i].code));
        grid_->setItem(i, 1, new QTableWidgetItem(rows[i].description));
        grid_->setItem(i, 2, new QTableWidgetItem(rows[i].auxiliary));
    }
    if (register_.currentRow() >= 0)
        grid_->setCurrentCell(register_.currentRow(), grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
    filling_ = false;

    const LevelRegister::Controls c = register_.controls();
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

void LevelRegisterWindow::showPanel()
{
    filling_ = true;
    description_->setText(register_.isOpen() ? register_.description() : QString());
    auxiliary_->setText(register_.isOpen() ? register_.auxiliary() : QString());
    filling_ = false;
}

void LevelRegisterWindow::gridRowChanged()
{
    if (filling_ || register_.editing())
        return;
    register_.setCurrentRow(grid_->currentRow());
    showPanel();
}

void registerLevelRegisterWindows(session::FunctionWindowRegistry& registry, CompanyPicker* picker)
{
    for (int level = 1; level <= levelCount; ++level) {
        registry.registerWindow(session::window_keys::nivel(level),
                                [level, picker](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                    auto* window =
                                        new LevelRegisterWindow(levelDefinition(level), session, ui, picker, parent);
                                    if (!window->isOpen()) {
                                        delete window;
                                        return nullptr;
                                    }
                                    return window;
                                });
    }
}

void registerLevelRegisterWindows(session::FunctionWindowRegistry& registry)
{
    registerLevelRegisterWindows(registry, &programCompanyPicker());
}

} // namespace chart
