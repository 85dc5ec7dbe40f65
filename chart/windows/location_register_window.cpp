#include "chart/windows/location_register_window.h"

#include "ui/named_button.h"
#include "ui/opened_window.h"
#include "registers/windows/register_grid.h"
#include "ui/run_showing_error.h"
#include "ui/window_centring.h"
#include "session/accounting_menu.h"
#include "ui/enter_key.h"
#include "session/windows/function_window_registry.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace chart {

LocationRegisterWindow::LocationRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), register_(session, ui)
{
    setObjectName(QStringLiteral("foCadLocais"));
    setWindowTitle(QStringLiteral("Cadastro de Locais"));
    buildControls();
    ui::centreOnFirstShow(this, [this] { codeSearch_->setFocus(); });
    perform([this] { register_.open(); });
}

LocationRegisterWindow::~LocationRegisterWindow() = default;

void LocationRegisterWindow::buildControls()
{
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));

    listPage_ = new QWidget(pages_);
    listPage_->setObjectName(QStringLiteral("Lista"));
    grid_ = registers::makeRegisterGrid({QStringLiteral("Código"), QStringLiteral("Descrição")}, listPage_);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_)
            register_.setCurrentRow(row);
    });

    codeSearch_ = new QLineEdit(listPage_);
    codeSearch_->setObjectName(QStringLiteral("codeSearch"));
    codeSearch_->setMaximumWidth(90);
    descriptionSearch_ = new QLineEdit(listPage_);
    descriptionSearch_->setObjectName(QStringLiteral("descriptionSearch"));
    codeSearch_->installEventFilter(this);
    descriptionSearch_->installEventFilter(this);
    connect(codeSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        perform([&] { register_.searchCode(text); });
    });
    connect(descriptionSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        perform([&] { register_.searchDescription(text); });
    });
    ui::enterMovesToNextControl(codeSearch_);
    ui::enterMovesToNextControl(descriptionSearch_);

    incluir_ = ui::namedButton(QStringLiteral("Incluir"), "incluirButton", listPage_);
    alterar_ = ui::namedButton(QStringLiteral("Alterar"), "alterarButton", listPage_);
    excluir_ = ui::namedButton(QStringLiteral("Excluir"), "excluirButton", listPage_);
    fechar_ = ui::namedButton(QStringLiteral("Fechar"), "fecharButton", listPage_);
    connect(incluir_, &QPushButton::clicked, this, &LocationRegisterWindow::incluir);
    connect(alterar_, &QPushButton::clicked, this, &LocationRegisterWindow::alterar);
    connect(excluir_, &QPushButton::clicked, this, &LocationRegisterWindow::excluir);
    connect(fechar_, &QPushButton::clicked, this, &QWidget::close);

    auto* searches = new QHBoxLayout;
    searches->addWidget(codeSearch_);
    searches->addWidget(descriptionSearch_, 1);
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {incluir_, alterar_, excluir_, fechar_})
        listButtons->addWidget(b);
    auto* listLayout = new QVBoxLayout(listPage_);
    listLayout->addLayout(searches);
    listLayout->addWidget(grid_, 1);
    listLayout->addLayout(listButtons);

    recordPage_ = new QWidget(pages_);
    recordPage_->setObjectName(QStringLiteral("Cadastro"));
    code_ = new QLineEdit(recordPage_);
    code_->setObjectName(QStringLiteral("codeEdit"));
    code_->setReadOnly(true);
    description_ = new QLineEdit(recordPage_);
    description_->setObjectName(QStringLiteral("descriptionEdit"));
    description_->setMaxLength(35);
    connect(description_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            register_.setDescription(text);
    });
    ui::enterMovesToNextControl(description_);
    gravar_ = ui::namedButton(QStringLiteral("Gravar"), "gravarButton", recordPage_);
    cancelar_ = ui::namedButton(QStringLiteral("Cancelar"), "cancelarButton", recordPage_);
    connect(gravar_, &QPushButton::clicked, this, &LocationRegisterWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &LocationRegisterWindow::cancelar);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código"), code_);
    form->addRow(QStringLiteral("Descrição"), description_);
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addStretch(1);
    recordButtons->addWidget(gravar_);
    recordButtons->addWidget(cancelar_);
    auto* recordLayout = new QVBoxLayout(recordPage_);
    recordLayout->addLayout(form);
    recordLayout->addStretch(1);
    recordLayout->addLayout(recordButtons);

    pages_->addWidget(listPage_);
    pages_->addWidget(recordPage_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(480, 400);
}

bool LocationRegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == codeSearch_)
            searchEntered(LocationRegister::Order::Code);
        else if (watched == descriptionSearch_)
            searchEntered(LocationRegister::Order::Description);
    }
    return QWidget::eventFilter(watched, event);
}

void LocationRegisterWindow::searchEntered(LocationRegister::Order order)
{
    codeSearch_->clear();
    descriptionSearch_->clear();
    perform([&] { register_.setOrder(order); });
}

template <typename Action>
void LocationRegisterWindow::perform(Action action)
{
    ui::runShowingError(ui_, action);
    refresh();
}

void LocationRegisterWindow::incluir()
{
    perform([this] { register_.incluir(); });
    if (register_.page() == LocationRegister::Page::Record)
        description_->setFocus();
}

void LocationRegisterWindow::alterar()
{
    perform([this] { register_.alterar(); });
    if (register_.page() == LocationRegister::Page::Record)
        description_->setFocus();
}

void LocationRegisterWindow::gravar()
{
    perform([this] { register_.gravar(); });
}

void LocationRegisterWindow::cancelar()
{
    perform([this] { register_.cancelar(); });
}

void LocationRegisterWindow::excluir()
{
    perform([this] { register_.excluir(); });
}

void LocationRegisterWindow::closeEvent(QCloseEvent* event)
{
    ui::runShowingError(ui_, [this] { register_.close(); });
    event->accept();
}

void LocationRegisterWindow::refresh()
{
    filling_ = true;
    const QList<LocationRow>& rows = register_.rows();
    QList<QStringList> cells;
    for (const LocationRow& row : rows)
        cells.append({QString::number(row.code), row.description});
    registers::fillGridRows(grid_, cells);
    if (register_.currentRow() >= 0)
        grid_->setCurrentCell(register_.currentRow(), 0);

    const bool record = register_.page() == LocationRegister::Page::Record;
    pages_->setCurrentWidget(record ? recordPage_ : listPage_);
    code_->setText(record ? QString::number(register_.code()) : QString());
    description_->setText(record ? register_.description() : QString());
    const bool open = register_.isOpen();
    incluir_->setEnabled(open);
    alterar_->setEnabled(open && !rows.isEmpty());
    excluir_->setEnabled(open && !rows.isEmpty());
    filling_ = false;
}

void registerLocationRegisterWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::locais,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new LocationRegisterWindow(session, ui, parent);
                                return ui::openedOrDeleted(window, window->isOpen());
                            });
}

} // namespace chart
