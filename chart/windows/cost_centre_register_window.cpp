#include "chart/windows/cost_centre_register_window.h"

#include "common/ui_port.h"
#include "session/accounting_menu.h"
#include "session/windows/enter_key.h"
#include "session/windows/function_window_registry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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

CostCentreRegisterWindow::CostCentreRegisterWindow(session::SessionContext& session, Ui& ui,
                                                   ReportPrinterSource printer, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer)), register_(session, ui)
{
    setObjectName(QStringLiteral("foCadCentroCusto"));
    setWindowTitle(QStringLiteral("Cadastro de Centros de Custo"));
    buildControls();
    try {
        register_.open();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

CostCentreRegisterWindow::~CostCentreRegisterWindow() = default;

void CostCentreRegisterWindow::buildControls()
{
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { gridRowChanged(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { alterar(); });

    auto* searchGroup = new QGroupBox(QStringLiteral("Pesquisar"), this);
    auto* searchLayout = new QFormLayout(searchGroup);
    searchField_ = new QComboBox(searchGroup);
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->addItems({QStringLiteral("Codigo"), QStringLiteral("Descrição")});
    search_ = new QLineEdit(searchGroup);
    search_->setObjectName(QStringLiteral("searchEdit"));
    searchLayout->addRow(QStringLiteral("Pesquisar Em"), searchField_);
    searchLayout->addRow(search_);
    connect(searchField_, &QComboBox::currentIndexChanged, this, [this](int index) {
        perform([&] {
            register_.setOrder(index == 1 ? CostCentreOrder::Description : CostCentreOrder::Code);
            register_.search(search_->text());
        });
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        perform([&] { register_.search(text); });
    });

    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    name_ = new QLineEdit(panel_);
    name_->setObjectName(QStringLiteral("nameEdit"));
    name_->setMaxLength(40);
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            register_.setName(text);
    });
    location_ = new QComboBox(panel_);
    location_->setObjectName(QStringLiteral("locationList"));
    connect(location_, &QComboBox::activated, this, [this](int item) {
        const QVariant code = location_->itemData(item);
        register_.setLocation(code.isValid() ? std::optional<qint64>(code.toLongLong()) : std::nullopt);
    });
    form->addRow(QStringLiteral("Nome"), name_);
    form->addRow(QStringLiteral("Local"), location_);
    for (QWidget* w : std::initializer_list<QWidget*>{search_, name_, location_})
        session::enterMovesToNextControl(w);

    incluir_ = button(QStringLiteral("Incluir"), "incluirButton", this);
    alterar_ = button(QStringLiteral("Alterar"), "alterarButton", this);
    excluir_ = button(QStringLiteral("Excluir"), "excluirButton", this);
    gravar_ = button(QStringLiteral("Gravar"), "gravarButton", this);
    cancelar_ = button(QStringLiteral("Cancelar"), "cancelarButton", this);
    fechar_ = button(QStringLiteral("Fechar"), "fecharButton", this);
    connect(incluir_, &QPushButton::clicked, this, &CostCentreRegisterWindow::incluir);
    connect(alterar_, &QPushButton::clicked, this, &CostCentreRegisterWindow::alterar);
    connect(excluir_, &QPushButton::clicked, this, &CostCentreRegisterWindow::excluir);
    connect(gravar_, &QPushButton::clicked, this, &CostCentreRegisterWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &CostCentreRegisterWindow::cancelar);
    connect(fechar_, &QPushButton::clicked, this, &CostCentreRegisterWindow::fechar);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {incluir_, alterar_, excluir_, gravar_, cancelar_, fechar_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(searchGroup);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
    setFixedSize(560, 480);
}

template <typename Action>
void CostCentreRegisterWindow::perform(Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

void CostCentreRegisterWindow::incluir()
{
    perform([this] { register_.incluir(); });
    if (register_.editing())
        name_->setFocus();
}

void CostCentreRegisterWindow::alterar()
{
    perform([this] { register_.alterar(); });
    if (register_.editing())
        name_->setFocus();
}

void CostCentreRegisterWindow::gravar()
{
    perform([this] { register_.gravar(); });
}

void CostCentreRegisterWindow::cancelar()
{
    perform([this] { register_.cancelar(); });
}

void CostCentreRegisterWindow::excluir()
{
    perform([this] { register_.excluir(); });
}

void CostCentreRegisterWindow::fechar()
{
    if (register_.editing())
        return;
    if (register_.isOpen())
        register_.fechar(printer_(session_, ui_));
    close();
}

void CostCentreRegisterWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CostCentreRegisterWindow::closeEvent(QCloseEvent* event)
{
    try {
        register_.close();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    event->accept();
}

void CostCentreRegisterWindow::refresh()
{
    filling_ = true;
    const QList<CostCentreRow>& rows = register_.rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(rows[i].code));
        grid_->setItem(i, 1, new QTableWidgetItem(rows[i].description));
    }
    if (register_.currentRow() >= 0)
        grid_->setCurrentCell(register_.currentRow(), grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());

    location_->clear();
    location_->addItem(QString(), QVariant());
    for (const LocationChoice& choice : register_.locations())
        location_->addItem(choice.description, choice.code);
    filling_ = false;

    const CostCentreRegister::Controls c = register_.controls();
    const bool open = register_.isOpen();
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

void CostCentreRegisterWindow::showPanel()
{
    filling_ = true;
    name_->setText(register_.name());
    const std::optional<qint64> code = register_.location();
    const int item = code ? location_->findData(*code) : 0;
    location_->setCurrentIndex(item < 0 ? 0 : item);
    filling_ = false;
}

void CostCentreRegisterWindow::gridRowChanged()
{
    if (filling_ || register_.editing())
        return;
    register_.setCurrentRow(grid_->currentRow());
    showPanel();
}

void registerCostCentreRegisterWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer)
{
    registry.registerWindow(session::window_keys::centrosCusto,
                            [printer](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new CostCentreRegisterWindow(session, ui, printer, parent);
                                if (!window->isOpen()) {
                                    delete window;
                                    return nullptr;
                                }
                                return window;
                            });
}

} // namespace chart
