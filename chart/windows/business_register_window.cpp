#include "chart/windows/business_register_window.h"

#include "common/ui_port.h"
#include "session/accounting_menu.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QUrl>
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

// In the grid Enter moves to the next column, from the last back to the first.
class GridEnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* grid = qobject_cast<QTableWidget*>(watched);
        if (grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const int column = (grid->currentColumn() + 1) % grid->columnCount();
                grid->setCurrentCell(grid->currentRow(), column);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Settings key of contabil.ini: the address of the help pages (the same
// key as the account register's).
const QString helpSiteKey = QStringLiteral("Ajuda/Endereco");

// "Ajuda?": the window's page "/Help/Contabil/Hlp_<window>.html" on the
// help site, opened by the desktop.
void openHelpPage(const session::SessionContext& session, Ui& ui, const QString& windowName)
{
    const QString site = session.settings ? session.settings->text(helpSiteKey).trimmed() : QString();
    if (site.isEmpty()) {
        ui.info(QStringLiteral("Endereço da ajuda não configurado (%1 em contabil.ini).").arg(helpSiteKey));
        return;
    }
    QDesktopServices::openUrl(QUrl(site + QStringLiteral("/Help/Contabil/Hlp_") + windowName + QStringLiteral(".html")));
}

} // namespace

BusinessRegisterWindow::BusinessRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), register_(session, ui)
{
    setObjectName(QStringLiteral("FoCadNegocios"));
    setWindowTitle(QStringLiteral("Velkor - Cadastro de Negocios"));
    buildControls();
    try {
        register_.open();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

BusinessRegisterWindow::~BusinessRegisterWindow() = default;

void BusinessRegisterWindow::buildControls()
{
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Codigo"), QStringLiteral("Descrição")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(new GridEnterFilter(grid_));
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { gridRowChanged(); });

    panel_ = new QWidget(this);
    auto* form = new QFormLayout(panel_);
    description_ = new QLineEdit(panel_);
    description_->setObjectName(QStringLiteral("descriptionEdit"));
    description_->setMaxLength(35);
    form->addRow(QStringLiteral("Descricao"), description_);
    connect(description_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            register_.setDescription(text);
    });
    connect(description_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    incluir_ = button(QStringLiteral("Incluir"), "incluirButton", this);
    alterar_ = button(QStringLiteral("Alterar"), "alterarButton", this);
    excluir_ = button(QStringLiteral("Excluir"), "excluirButton", this);
    gravar_ = button(QStringLiteral("Gravar"), "gravarButton", this);
    cancelar_ = button(QStringLiteral("Cancelar"), "cancelarButton", this);
    ajuda_ = button(QStringLiteral("Ajuda?"), "ajudaButton", this);
    fechar_ = button(QStringLiteral("Fechar"), "fecharButton", this);
    connect(incluir_, &QPushButton::clicked, this, &BusinessRegisterWindow::incluir);
    connect(alterar_, &QPushButton::clicked, this, &BusinessRegisterWindow::alterar);
    connect(excluir_, &QPushButton::clicked, this, &BusinessRegisterWindow::excluir);
    connect(gravar_, &QPushButton::clicked, this, &BusinessRegisterWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &BusinessRegisterWindow::cancelar);
    connect(ajuda_, &QPushButton::clicked, this, [this] { openHelpPage(session_, ui_, objectName()); });
    connect(fechar_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {incluir_, alterar_, excluir_, gravar_, cancelar_, ajuda_, fechar_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
    resize(560, 400);
}

template <typename Action>
void BusinessRegisterWindow::perform(Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    refresh();
}

void BusinessRegisterWindow::incluir()
{
    perform([this] { register_.incluir(); });
    if (register_.editing())
        description_->setFocus();
}

void BusinessRegisterWindow::alterar()
{
    perform([this] { register_.alterar(); });
    if (register_.editing())
        description_->setFocus();
}

void BusinessRegisterWindow::gravar()
{
    perform([this] { register_.gravar(); });
}

void BusinessRegisterWindow::cancelar()
{
    perform([this] { register_.cancelar(); });
}

void BusinessRegisterWindow::excluir()
{
    perform([this] { register_.excluir(); });
}

void BusinessRegisterWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void BusinessRegisterWindow::closeEvent(QCloseEvent* event)
{
    try {
        register_.close();
    } catch (const std::exception& e) {
        ui_.error(QString::fromUtf8(e.what()));
    }
    event->accept();
}

void BusinessRegisterWindow::refresh()
{
    filling_ = true;
    const QList<BusinessRow>& rows = register_.rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].branch)));
        grid_->setItem(i, 1, new QTableWidgetItem(QString::number(rows[i].code)));
        grid_->setItem(i, 2, new QTableWidgetItem(rows[i].description));
    }
    if (register_.currentRow() >= 0)
        grid_->setCurrentCell(register_.currentRow(), grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
    filling_ = false;

    const BusinessRegister::Controls c = register_.controls();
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

void BusinessRegisterWindow::showPanel()
{
    filling_ = true;
    description_->setText(register_.isOpen() ? register_.description() : QString());
    filling_ = false;
}

void BusinessRegisterWindow::gridRowChanged()
{
    if (filling_ || register_.editing())
        return;
    register_.setCurrentRow(grid_->currentRow());
    showPanel();
}

void registerBusinessRegisterWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::negocios,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new BusinessRegisterWindow(session, ui, parent);
                                if (!window->isOpen()) {
                                    delete window;
                                    return nullptr;
                                }
                                return window;
                            });
}

} // namespace chart
