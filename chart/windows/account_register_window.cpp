/*
 * Builds the account register window around an AccountRegister controller and keeps its widgets in
 * step with it. Two stacked pages are built once in the constructor: a browse page with grid,
 * search bar and action buttons, and an edit page with the account's fields; showPage picks one
 * from the controller's page. Widget signals write straight into the controller, and after each
 * action the window reads values, button states and the current row back through fillEditPage and
 * refresh. QSignalBlocker guards programmatic updates so that filling a widget does not write back
 * into the controller. The registry factory passes the result of open to ui::openedOrDeleted.
 */
#include "chart/windows/account_register_window.h"

#include "ui/stacked_pages.h"

#include "chart/account_code.h"
#include "chart/windows/account_grid_model.h"
#include "common/dates.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "registers/windows/company_picker_dialog.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/grid_columns.h"
#include "ui/grid_enter_key.h"
#include "ui/help_page.h"
#include "ui/opened_window.h"
#include "ui/window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace chart {

namespace {

const QString caption = QStringLiteral("Velkor - Cadastro de Contas");

// A drop-down that reads its list again each time it opens.
class RefreshingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by buildLevelGroup to refill the level list just before it drops down, so it shows the
    // level codes as they are at that moment.
    std::function<void()> beforePopup;

    void showPopup() override
    {
        // Without a callback the box behaves as a plain QComboBox.
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Off so that no button becomes a default button that Enter would press.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

AccountRegisterWindow::AccountRegisterWindow(session::SessionContext& session, Ui& ui,
                                             session::FunctionWindowRegistry* registry,
                                             registers::CompanyPicker& picker, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), registry_(registry), picker_(picker), controller_(session, ui)
{
    // The object name is also the key for saved placement and for the help page.
    setObjectName(QString::fromLatin1(windowName));
    setWindowTitle(caption);
    // Both pages exist before stacking; buildEditPage fills levels_, which the tab order and
    // fillEditPage rely on.
    browsePage_ = buildBrowsePage();
    editPage_ = buildEditPage();
    // This size holds until restoreWindowPlacement in open applies a saved one.
    pages_ = ui::stackPages(this, {browsePage_, editPage_});
    resize(900, 560);
}

AccountRegisterWindow::~AccountRegisterWindow() = default;

// ---------------------------------------------------------------- building

QWidget* AccountRegisterWindow::buildBrowsePage()
{
    // Filled in by ui::newPage with the page's own layout.
    QVBoxLayout* layout = nullptr;
    auto* page = ui::newPage(this, QStringLiteral("browsePage"), QStringLiteral("Contas"), layout);

    grid_ = new QTableView(page);
    grid_->setObjectName(QString::fromLatin1(gridName));
    // Parented to the grid so it is destroyed with it; it reads the controller directly and needs
    // reload after the rows change.
    model_ = new AccountGridModel(controller_, grid_);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only displays; values are edited on the edit page.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    // Row height follows the font: text height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::enterMovesAlongGridColumns(grid_);
    layout->addWidget(grid_);

    gridMenu_ = new QMenu(grid_);
    // The clone action must stay the menu's first action, because refresh enables
    // actions().first() from controls().clone.
    gridMenu_->addAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), this,
                         &AccountRegisterWindow::cloneCurrent);
    gridMenu_->addSeparator();
    gridMenu_->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this,
                         &AccountRegisterWindow::restoreDefaultColumns);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridMenu_->popup(grid_->viewport()->mapToGlobal(at)); });
    // Only a move by the user reaches the controller: selectCurrentRow blocks these signals, and
    // the check skips a move to the row already current.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && current.row() != controller_.currentRow()) {
            controller_.setCurrentRow(current.row());
            refresh();
        }
    });

    auto* bar = new QHBoxLayout;
    searchOrder_ = new QComboBox(page);
    searchOrder_->setObjectName(QStringLiteral("searchOrder"));
    // The item index is cast straight to AccountRegister::SearchOrder, so the items must stay in
    // the order searchOrderNames gives.
    searchOrder_->addItems(AccountRegister::searchOrderNames());
    searchText_ = new QLineEdit(page);
    searchText_->setObjectName(QStringLiteral("searchText"));
    bar->addWidget(searchOrder_);
    bar->addWidget(searchText_, 1);
    connect(searchOrder_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // -1 comes when the box has no current item; there is no order to apply.
        if (index < 0)
            return;
        controller_.setSearchOrder(static_cast<AccountRegister::SearchOrder>(index));
        // A new order changes the row order, so the model is reset before refresh selects the row.
        model_->reload();
        refresh();
    });
    connect(searchText_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Each keystroke searches and may move the current row; refresh then selects it in the
        // grid.
        controller_.search(text);
        refresh();
    });

    buttons_.incluir = button(QStringLiteral("Incluir"), QStringLiteral("incluirButton"), page);
    buttons_.alterar = button(QStringLiteral("Alterar"), QStringLiteral("alterarButton"), page);
    buttons_.excluir = button(QStringLiteral("Excluir"), QStringLiteral("excluirButton"), page);
    buttons_.imprimir = button(QStringLiteral("Imprimir"), QStringLiteral("imprimirButton"), page);
    // The help button has no controlled state, so it stays outside buttons_.
    auto* ajudaButton = button(QStringLiteral("Ajuda?"), QStringLiteral("ajudaButton"), page);
    buttons_.fechar = button(QStringLiteral("Fechar"), QStringLiteral("fecharButton"), page);
    for (QPushButton* b :
         {buttons_.incluir, buttons_.alterar, buttons_.excluir, buttons_.imprimir, ajudaButton, buttons_.fechar})
        bar->addWidget(b);
    connect(buttons_.incluir, &QPushButton::clicked, this, &AccountRegisterWindow::incluir);
    connect(buttons_.alterar, &QPushButton::clicked, this, &AccountRegisterWindow::alterar);
    connect(buttons_.excluir, &QPushButton::clicked, this, &AccountRegisterWindow::excluir);
    connect(buttons_.imprimir, &QPushButton::clicked, this, &AccountRegisterWindow::imprimir);
    connect(ajudaButton, &QPushButton::clicked, this, &AccountRegisterWindow::ajuda);
    // Closing goes through closeEvent, which may refuse.
    connect(buttons_.fechar, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(bar);
    return page;
}

QLineEdit* AccountRegisterWindow::addLineEdit(const QString& field, int maxLength)
{
    auto* edit = new QLineEdit(this);
    // The field name becomes the object name, which fillEditPage uses to read the value back.
    edit->setObjectName(field);
    // 0 leaves the box at Qt's default length.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // Order matters: alterar focuses the first entry, the name.
    textFields_ << edit;
    return edit;
}

QCheckBox* AccountRegisterWindow::addFlag(const AccountFlag& flag)
{
    auto* box = new QCheckBox(flag.caption, this);
    box->setObjectName(flag.field);
    flags_ << box;
    // The field name is captured by value, so the lambda does not depend on flag after this call.
    connect(box, &QCheckBox::clicked, this,
            [this, field = flag.field](bool checked) { controller_.setFlag(field, checked); });
    return box;
}

QWidget* AccountRegisterWindow::buildLevelGroup(const QString& title, const QString& fieldPrefix, int levels,
                                                QList<LevelControls>& into)
{
    auto* group = new QGroupBox(title, this);
    auto* layout = new QGridLayout(group);
    for (int level = 1; level <= levels; ++level) {
        LevelControls controls;
        controls.field = fieldPrefix + QString::number(level);
        // The level number is also the table number given to levelChoices.
        controls.table = level;
        controls.code = new QLineEdit(group);
        controls.code->setObjectName(controls.field);
        // accountLevelWidths is indexed from 0, so the statement group uses the widths of levels 1
        // to 3.
        controls.code->setMaxLength(accountLevelWidths.at(level - 1));
        auto* list = new RefreshingComboBox(group);
        list->setObjectName(controls.field + QStringLiteral("List"));
        list->setMinimumContentsLength(20);
        controls.list = list;
        // Four rows per block of three grid columns: level 6 sits in row 1, columns 3 to 5.
        const int row = (level - 1) % 4;
        const int column = ((level - 1) / 4) * 3;
        layout->addWidget(new QLabel(QStringLiteral("Nivel %1").arg(level), group), row, column);
        layout->addWidget(controls.code, row, column + 1);
        layout->addWidget(list, row, column + 2);
        into << controls;
        const int index = static_cast<int>(into.size()) - 1;
        // The lambdas keep the list and an index rather than a reference to the element, because
        // appending to a QList may move its elements; the list is a member of this window.
        QList<LevelControls>* owner = &into;
        list->beforePopup = [this, owner, index] { fillLevelList(owner->at(index)); };
        // textEdited fires only for typing, not for setText, so filling from the controller does
        // not write back.
        connect(controls.code, &QLineEdit::textEdited, this, [this, owner, index](const QString& text) {
            const LevelControls& c = owner->at(index);
            controller_.setValue(c.field, text);
            showLevelDescription(c);
        });
        connect(list, &QComboBox::activated, this, [this, owner, index](int item) {
            const LevelControls& c = owner->at(index);
            // Item data holds the code; the blank first item gives an empty code, which clears the
            // level.
            const QString code = c.list->itemData(item).toString();
            c.code->setText(code);
            controller_.setValue(c.field, code);
        });
    }
    return group;
}

QWidget* AccountRegisterWindow::buildEditPage()
{
    QVBoxLayout* layout = nullptr;
    auto* page = ui::newPage(this, QStringLiteral("editPage"), QStringLiteral("Manutenção"), layout);

    auto* top = new QGridLayout;
    reducedCode_ = new QLineEdit(page);
    reducedCode_->setObjectName(QStringLiteral("Cod_Reduz"));
    // Whether this box accepts typing is set by refresh from controls().reducedCodeEditable.
    connect(reducedCode_, &QLineEdit::textEdited, this,
            [this](const QString& text) { controller_.setReducedCodeText(text); });
    QLineEdit* name = addLineEdit(QStringLiteral("NOME"), 35);
    QLineEdit* counterpart = addLineEdit(QStringLiteral("ContraP"), 0);
    QLineEdit* icms = addLineEdit(QStringLiteral("Cod_Icm"), 0);
    QLineEdit* ipi = addLineEdit(QStringLiteral("Cod_Ipi"), 0);
    QLineEdit* auxiliary = addLineEdit(QStringLiteral("Classif_Aux"), 13);
    connect(name, &QLineEdit::textEdited, this,
            [this](const QString& t) { controller_.setValue(QStringLiteral("NOME"), t); });
    connect(auxiliary, &QLineEdit::textEdited, this,
            [this](const QString& t) { controller_.setValue(QStringLiteral("Classif_Aux"), t); });
    // These numbers are sent on leaving the box, so the controller converts the whole text once
    // instead of every partial entry.
    for (QLineEdit* number : {counterpart, icms, ipi})
        connect(number, &QLineEdit::editingFinished, this,
                [this, number] { controller_.setTypedNumber(number->objectName(), number->text()); });
    costCentre_ = new QComboBox(page);
    costCentre_->setObjectName(QStringLiteral("Cod_CCusto"));
    connect(costCentre_, &QComboBox::activated, this,
            [this](int item) { controller_.setValue(QStringLiteral("Cod_CCusto"), costCentre_->itemData(item)); });

    top->addWidget(new QLabel(QStringLiteral("Codigo"), page), 0, 0);
    top->addWidget(reducedCode_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Nome"), page), 0, 2);
    top->addWidget(name, 0, 3, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Contra Partida"), page), 1, 0);
    top->addWidget(counterpart, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Codigo Icms"), page), 1, 2);
    top->addWidget(icms, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Codigo Ipi"), page), 1, 4);
    top->addWidget(ipi, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("Classif. Auxiliar"), page), 2, 0);
    top->addWidget(auxiliary, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Centro Custo"), page), 2, 2);
    top->addWidget(costCentre_, 2, 3, 1, 3);
    layout->addLayout(top);

    auto* flagsRow = new QHBoxLayout;
    for (const AccountFlag& flag : AccountRegister::flags())
        flagsRow->addWidget(addFlag(flag));
    flagsRow->addStretch();
    layout->addLayout(flagsRow);

    auto* referential = new QGroupBox(QStringLiteral("Plano de Contas Referencial (Sped)"), page);
    auto* referentialLayout = new QHBoxLayout(referential);
    QLineEdit* account = addLineEdit(QStringLiteral("ContaReferencialSped"), 20);
    // Created on the window by addLineEdit, then moved into the group; it stays in textFields_ and
    // is filled like the others.
    account->setParent(referential);
    referentialName_ = new QLabel(referential);
    referentialName_->setObjectName(QStringLiteral("referentialName"));
    referentialLayout->addWidget(new QLabel(QStringLiteral("Conta"), referential));
    referentialLayout->addWidget(account);
    referentialLayout->addWidget(new QLabel(QStringLiteral("Nome"), referential));
    referentialLayout->addWidget(referentialName_, 1);
    connect(account, &QLineEdit::textEdited, this, [this](const QString& t) {
        controller_.setValue(QStringLiteral("ContaReferencialSped"), t);
        // The referential account's name is looked up again on each keystroke.
        referentialName_->setText(controller_.referentialAccountName(t));
    });
    layout->addWidget(referential);

    layout->addWidget(buildLevelGroup(QStringLiteral("Classificação"), QStringLiteral("Nivel"), 8, levels_));
    layout->addWidget(buildLevelGroup(QStringLiteral("Demonstrativo"), QStringLiteral("NivDemo"), 3, statementLevels_));
    // Leaving the cost centre goes on to the first level.
    setTabOrder(costCentre_, levels_.first().list);

    auto* depreciation = new QGroupBox(QStringLiteral("Depreciação"), page);
    auto* depreciationLayout = new QGridLayout(depreciation);
    Depreciation& d = depreciation_;
    d.acquisitionDate = new QLineEdit(depreciation);
    d.acquisitionDate->setObjectName(QStringLiteral("Data_Aquis"));
    d.acquisitionDate->setInputMask(QStringLiteral("99/99/9999;_"));
    d.usefulLife = new QLineEdit(depreciation);
    d.usefulLife->setObjectName(QStringLiteral("VidaUtil"));
    d.rate = new QLineEdit(depreciation);
    d.rate->setObjectName(QStringLiteral("PercDeprAno"));
    // Rate and end month are derived by the controller, so they are read-only and rewritten by
    // showDepreciation.
    d.rate->setReadOnly(true);
    d.endMonth = new QLineEdit(depreciation);
    d.endMonth->setObjectName(QStringLiteral("AnoMesFimDepr"));
    d.endMonth->setReadOnly(true);
    depreciationLayout->addWidget(new QLabel(QStringLiteral("Data Aquisição"), depreciation), 0, 0);
    depreciationLayout->addWidget(d.acquisitionDate, 0, 1);
    depreciationLayout->addWidget(new QLabel(QStringLiteral("Vida Útil em Meses"), depreciation), 0, 2);
    depreciationLayout->addWidget(d.usefulLife, 0, 3);
    depreciationLayout->addWidget(new QLabel(QStringLiteral("% Depreciação Anual"), depreciation), 1, 0);
    depreciationLayout->addWidget(d.rate, 1, 1);
    depreciationLayout->addWidget(new QLabel(QStringLiteral("Ano e Mês Final Depreciação"), depreciation), 1, 2);
    depreciationLayout->addWidget(d.endMonth, 1, 3);
    // Both react on leaving the box, once the whole value is typed.
    connect(d.acquisitionDate, &QLineEdit::editingFinished, this, &AccountRegisterWindow::acquisitionDateEdited);
    connect(d.usefulLife, &QLineEdit::editingFinished, this, &AccountRegisterWindow::usefulLifeEdited);
    layout->addWidget(depreciation);

    auto* bottom = new QHBoxLayout;
    createdOn_ = new QLineEdit(page);
    createdOn_->setObjectName(QStringLiteral("DataCad"));
    createdOn_->setReadOnly(true);
    changedOn_ = new QLineEdit(page);
    changedOn_->setObjectName(QStringLiteral("DataManutencao"));
    changedOn_->setReadOnly(true);
    bottom->addWidget(new QLabel(QStringLiteral("Data Cadastro"), page));
    bottom->addWidget(createdOn_);
    bottom->addWidget(new QLabel(QStringLiteral("Data Manutenção"), page));
    bottom->addWidget(changedOn_);
    bottom->addStretch();
    buttons_.gravar = button(QStringLiteral("Gravar"), QStringLiteral("gravarButton"), page);
    buttons_.cancelar = button(QStringLiteral("Cancelar"), QStringLiteral("cancelarButton"), page);
    auto* ajudaButton = button(QStringLiteral("Ajuda?"), QStringLiteral("ajudaEditButton"), page);
    bottom->addWidget(buttons_.gravar);
    bottom->addWidget(buttons_.cancelar);
    bottom->addWidget(ajudaButton);
    connect(buttons_.gravar, &QPushButton::clicked, this, &AccountRegisterWindow::gravar);
    connect(buttons_.cancelar, &QPushButton::clicked, this, &AccountRegisterWindow::cancelar);
    connect(ajudaButton, &QPushButton::clicked, this, &AccountRegisterWindow::ajuda);
    layout->addLayout(bottom);
    return page;
}

// ---------------------------------------------------------------- opening and closing

bool AccountRegisterWindow::open()
{
    try {
        // A table that cannot be opened shows the engine message and returns false, leaving the
        // window unopened.
        controller_.open();
    } catch (const db::EngineError& e) {
        ui_.error(e.message());
        return false;
    }
    {
        // Blocked so that showing the controller's order does not run the change handler and
        // reload a second time.
        const QSignalBlocker block(searchOrder_);
        searchOrder_->setCurrentIndex(static_cast<int>(controller_.searchOrder()));
    }
    model_->reload();
    // Columns and placement are restored after the first reload, when the grid has its columns.
    ui::loadGridColumns(grid_, session_.iniFolder, QString::fromLatin1(gridName));
    ui::restoreWindowPlacement(this, session_.iniFolder, QString::fromLatin1(windowName));
    refresh();
    return true;
}

void AccountRegisterWindow::closeEvent(QCloseEvent* event)
{
    if (controller_.isOpen()) {
        // The column layout is saved while the grid still shows it; savesGridLayout lets the
        // controller decide, and restoreDefaultColumns tells it of a reset just before closing.
        ui::saveGridColumns(controller_.savesGridLayout(), grid_, session_.iniFolder, QString::fromLatin1(gridName));
        if (!controller_.close()) {
            // A refused close keeps the window open and shows the controller's state again.
            event->ignore();
            refresh();
            return;
        }
        // Placement is saved only once the controller has agreed to close.
        ui::saveWindowPlacement(this, session_.iniFolder, QString::fromLatin1(windowName));
    }
    event->accept();
}

// ---------------------------------------------------------------- view

void AccountRegisterWindow::refresh()
{
    // Reset only when the row count differs; changes that keep the count need a reload by the
    // caller, as gravar and excluir do.
    if (model_->rowCount() != controller_.rows().size())
        model_->reload();
    selectCurrentRow();
    const AccountRegister::Controls c = controller_.controls();
    buttons_.incluir->setEnabled(c.incluir);
    buttons_.alterar->setEnabled(c.alterar);
    buttons_.excluir->setEnabled(c.excluir);
    buttons_.imprimir->setEnabled(c.imprimir);
    buttons_.fechar->setEnabled(c.fechar);
    buttons_.gravar->setEnabled(c.gravar);
    buttons_.cancelar->setEnabled(c.cancelar);
    reducedCode_->setReadOnly(!c.reducedCodeEditable);
    // The clone action follows the controller like the buttons.
    gridMenu_->actions().first()->setEnabled(c.clone);
    showPage();
}

void AccountRegisterWindow::selectCurrentRow()
{
    const int row = controller_.currentRow();
    // Blocked so the selection change does not come back through currentRowChanged to the
    // controller.
    const QSignalBlocker block(grid_->selectionModel());
    if (row < 0) {
        grid_->selectionModel()->clear();
        return;
    }
    // Keeps the column the user is in, or the first one when there is none.
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
    const QModelIndex index = model_->index(row, column);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(index);
    grid_->viewport()->update();
}

void AccountRegisterWindow::showPage()
{
    // Any page other than Edit shows the browse page.
    pages_->setCurrentWidget(controller_.page() == AccountRegister::Page::Edit ? editPage_ : browsePage_);
}

void AccountRegisterWindow::fillEditPage()
{
    {
        const QSignalBlocker block(reducedCode_);
        reducedCode_->setText(controller_.reducedCodeText());
    }
    // std::as_const keeps the range loop from detaching the QList.
    for (QLineEdit* edit : std::as_const(textFields_)) {
        const QSignalBlocker block(edit);
        edit->setText(controller_.text(edit->objectName()));
    }
    for (QCheckBox* box : std::as_const(flags_)) {
        const QSignalBlocker block(box);
        box->setChecked(controller_.flag(box->objectName()));
    }
    fillCostCentres();
    referentialName_->setText(
        controller_.referentialAccountName(controller_.text(QStringLiteral("ContaReferencialSped"))));
    for (const QList<LevelControls>* group : {&levels_, &statementLevels_})
        for (const LevelControls& level : *group) {
            const QSignalBlocker block(level.code);
            level.code->setText(controller_.text(level.field));
            // Each level list is refilled so it holds the current choices and shows the
            // description of the code just set.
            fillLevelList(level);
        }
    showDepreciation();
    createdOn_->setText(controller_.text(QStringLiteral("DataCad")));
    changedOn_->setText(controller_.text(QStringLiteral("DataManutencao")));
}

void AccountRegisterWindow::fillLevelList(const LevelControls& level)
{
    const QSignalBlocker block(level.list);
    level.list->clear();
    // The blank first item stands for no code and is what an unknown code shows.
    level.list->addItem(QString(), QString());
    for (const CodeChoice& choice : controller_.levelChoices(level.table))
        level.list->addItem(choice.description, choice.code);
    showLevelDescription(level);
}

void AccountRegisterWindow::showLevelDescription(const LevelControls& level)
{
    const QSignalBlocker block(level.list);
    // findData compares with the code text, so a code must match the item data exactly, leading
    // zeros included.
    const int item = level.list->findData(level.code->text());
    // A code not in the list shows the blank item rather than a description left from before.
    level.list->setCurrentIndex(item < 0 ? 0 : item);
}

void AccountRegisterWindow::fillCostCentres()
{
    const QSignalBlocker block(costCentre_);
    costCentre_->clear();
    // The blank item carries a null QVariant, the value sent when no cost centre is chosen.
    costCentre_->addItem(QString(), QVariant());
    for (const CodeChoice& choice : controller_.costCentres())
        costCentre_->addItem(choice.description, choice.code);
    const int item = costCentre_->findData(controller_.text(QStringLiteral("Cod_CCusto")));
    costCentre_->setCurrentIndex(item < 0 ? 0 : item);
}

void AccountRegisterWindow::showDepreciation()
{
    {
        const QSignalBlocker block(depreciation_.acquisitionDate);
        depreciation_.acquisitionDate->setText(controller_.text(QStringLiteral("Data_Aquis")));
    }
    {
        const QSignalBlocker block(depreciation_.usefulLife);
        depreciation_.usefulLife->setText(controller_.text(QStringLiteral("VidaUtil")));
    }
    // The rate uses the grid's formatting, three decimals.
    depreciation_.rate->setText(
        AccountGridModel::cellText(QStringLiteral("PercDeprAno"), controller_.value(QStringLiteral("PercDeprAno"))));
    depreciation_.endMonth->setText(controller_.text(QStringLiteral("AnoMesFimDepr")));
}

void AccountRegisterWindow::acquisitionDateEdited()
{
    // Ignored outside the edit page, so leaving the box after editing has ended writes nothing.
    if (controller_.page() != AccountRegister::Page::Edit)
        return;
    // A date the controller refuses stops here, so the derived fields are not recalculated.
    if (!controller_.setTypedAcquisitionDate(depreciation_.acquisitionDate->text()))
        return;
    // The controller recalculates from the new date, and showDepreciation reads the results back.
    controller_.acquisitionDateLeft();
    showDepreciation();
}

void AccountRegisterWindow::usefulLifeEdited()
{
    if (controller_.page() != AccountRegister::Page::Edit)
        return;
    // The text is stored and usefulLifeLeft recalculates, with no result checked as the date
    // handler does.
    controller_.setTypedNumber(QStringLiteral("VidaUtil"), depreciation_.usefulLife->text());
    controller_.usefulLifeLeft();
    showDepreciation();
}

// ---------------------------------------------------------------- actions

void AccountRegisterWindow::incluir()
{
    if (controller_.incluir()) {
        // fillEditPage runs before refresh, so the edit page is filled when it is shown.
        fillEditPage();
        refresh();
        // A new account starts at its reduced code.
        reducedCode_->setFocus();
    }
}

void AccountRegisterWindow::alterar()
{
    if (controller_.alterar()) {
        fillEditPage();
        refresh();
        // The first text field is the name.
        textFields_.first()->setFocus();
    }
}

void AccountRegisterWindow::gravar()
{
    if (controller_.gravar()) {
        // The stored row may change contents or order without changing the count, so the model is
        // reset here.
        model_->reload();
        refresh();
        grid_->setFocus();
        return;
    }
    // On a refused save, focus moves to the reduced code only when the controller names that
    // field.
    if (controller_.focusField() == QLatin1String("Cod_Reduz"))
        reducedCode_->setFocus();
}

void AccountRegisterWindow::cancelar()
{
    // The result is ignored; refresh shows whatever state the controller is in.
    controller_.cancelar();
    refresh();
}

void AccountRegisterWindow::excluir()
{
    if (controller_.excluir()) {
        model_->reload();
        refresh();
    }
}

void AccountRegisterWindow::imprimir()
{
    // Stops when the controller's own print step declines.
    if (!controller_.imprimir())
        return;
    // The chart listing opens once its window is registered with the menu.
    if (registry_ && registry_->hasWindow(session::window_keys::planoContas))
        registry_->showSingle(session::window_keys::planoContas, session_, ui_);
}

void AccountRegisterWindow::ajuda()
{
    ui::openHelpPage(session_, ui_, QString::fromLatin1(windowName));
}

void AccountRegisterWindow::cloneCurrent()
{
    controller_.cloneCurrent(picker_);
}

void AccountRegisterWindow::restoreDefaultColumns()
{
    // A failed reset is reported, but the controller is still told and the window still closes.
    if (!ui::resetGridColumns(session_.iniFolder, QString::fromLatin1(gridName)))
        ui_.error(QStringLiteral("Não foi possível apagar o arquivo de colunas do grid %1.")
                      .arg(QString::fromLatin1(gridName)));
    controller_.gridLayoutReset();
    close();
}

void AccountRegisterWindow::keyPressEvent(QKeyEvent* event)
{
    // Other keys keep their usual handling.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Enter moves to the next control (in the grid, along its columns).
    focusNextChild();
    event->accept();
}

void registerAccountRegisterWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::contas,
                            [&registry](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                // The window gets the registry so imprimir can open the chart
                                // listing, and the program's company picker for cloning.
                                auto* window = new AccountRegisterWindow(session, ui, &registry,
                                                                         registers::programCompanyPicker(), parent);
                                return ui::openedOrDeleted(window, window->open());
                            });
}

}  // namespace chart
