/*
 * Implements the multiple-selection filter dialog: a searchable list of code and description rows,
 * a column of buttons, and the chosen rows. All list state lives in pickList_. The dialog reads
 * the search bar into pickList_, calls its operations, then reloads two PickRowsModel views that
 * refer directly to pickList_'s row lists. When a folder is given, window placement is restored on
 * construction and saved in done. choose runs the dialog modally and returns its result text, and
 * pickInto writes that text into a line edit.
 */
#include "reporting/windows/pick_list_dialog.h"

#include "ui/window_placement.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace reporting {

// The rows of the list or of the selection, in the columns Codigo and
// Descricao; the title of the sorted column is painted yellow.
class PickRowsModel : public QAbstractTableModel {
public:
    // Keeps a reference, not a copy, to a list owned by pickList_, so changes reach the view only
    // through reload.
    PickRowsModel(const QList<PickRow>& rows, QObject* parent) : QAbstractTableModel(parent), rows_(rows) {}

    void reload()
    {
        // An empty reset is enough because the rows changed in place. Views drop their current
        // index, which the refresh methods restore.
        beginResetModel();
        endResetModel();
    }
    void highlightTitle(std::optional<int> column)
    {
        highlighted_ = column;
        // Both sections are repainted so the title that was yellow before returns to the button
        // color.
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display text is given; a row past the list's end yields nothing.
        if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole)
            return {};
        const PickRow& row = rows_[index.row()];
        return index.column() == 0 ? row.code : row.description;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return pickSearchFieldLabel(section == 0 ? PickSearchField::Code : PickSearchField::Description);
        // Until a column is highlighted no background is given, so both titles keep the style's
        // default.
        if (role == Qt::BackgroundRole && highlighted_)
            return section == *highlighted_ ? QBrush(Qt::yellow) : QApplication::palette().button();
        return {};
    }

private:
    const QList<PickRow>& rows_;
    std::optional<int> highlighted_;
};

namespace {

// "Valor" is typed in upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Every input is accepted and turned into upper case as it is typed.
        input = input.toUpper();
        return Acceptable;
    }
};

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Both the main Return key and the keypad Enter key count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // No button is default, so Enter in the value box runs the search through returnPressed
    // instead of pressing a dialog button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QTableView* makeGrid(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    // Rows are selected whole, never edited, and shown without row numbers, with the last column
    // filling the width.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

PickListDialog::PickListDialog(PickListSettings settings, const QString& targetText, Ui& ui,
                               const QString& placementFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      pickList_(std::move(settings), ui), placementFolder_(placementFolder)
{
    setObjectName(QString::fromLatin1(placementName));
    setWindowTitle(QStringLiteral("Filtro de Seleção Multipla :"));
    resize(defaultWidth, defaultHeight);
    // Centered on the primary screen first; a saved placement, when a folder is given, overrides
    // this.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (!placementFolder_.isEmpty())
        ui::restoreWindowPlacement(this, placementFolder_, QString::fromLatin1(placementName));

    // Controls come first because refreshList and refreshSelection use the models they create. The
    // field is set to Description to match the combo's starting index, and the first search fills
    // the list before the target text seeds the selection.
    buildControls();
    pickList_.setSearchField(PickSearchField::Description);
    pickList_.search();
    pickList_.loadInitialSelection(targetText);
    refreshList();
    refreshSelection();
}

PickListDialog::~PickListDialog() = default;

void PickListDialog::buildControls()
{
    auto* filterGroup = new QGroupBox(QStringLiteral("Opções de Filtro"), this);
    searchField_ = new QComboBox(filterGroup);
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->addItems(
        {pickSearchFieldLabel(PickSearchField::Code), pickSearchFieldLabel(PickSearchField::Description)});
    // Index 0 is Code and index 1 Description; readSearchBar relies on this order.
    searchField_->setCurrentIndex(1);
    searchValue_ = new QLineEdit(filterGroup);
    searchValue_->setObjectName(QStringLiteral("searchValue"));
    searchValue_->setValidator(new UpperCaseValidator(searchValue_));
    searchButton_ = makeButton(QStringLiteral("Localizar"), QStringLiteral("searchButton"), filterGroup);
    matchMode_ = new QComboBox(filterGroup);
    matchMode_->setObjectName(QStringLiteral("matchMode"));
    matchMode_->addItems({pickMatchLabel(PickMatch::Starting), pickMatchLabel(PickMatch::Containing)});
    // Index 0 is Starting and index 1 Containing, as readSearchBar reads them; matching starts as
    // Containing.
    matchMode_->setCurrentIndex(1);

    auto* filterLayout = new QHBoxLayout(filterGroup);
    filterLayout->addWidget(new QLabel(QStringLiteral("Pesquisar Em"), filterGroup));
    filterLayout->addWidget(searchField_);
    filterLayout->addWidget(new QLabel(QStringLiteral("Valor"), filterGroup));
    filterLayout->addWidget(searchValue_, 1);
    filterLayout->addWidget(searchButton_);
    filterLayout->addWidget(new QLabel(QStringLiteral("Lógico"), filterGroup));
    filterLayout->addWidget(matchMode_);

    listModel_ = new PickRowsModel(pickList_.rows(), this);
    list_ = makeGrid(QStringLiteral("list"), listModel_, this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setSortIndicatorShown(false);
    // Mouse releases on the list update the add-all button; see eventFilter.
    list_->viewport()->installEventFilter(this);

    buttonColumn_ = new QWidget(this);
    buttonColumn_->setObjectName(QStringLiteral("buttonColumn"));
    // A double click on the free area of the button column shows or hides the selection group.
    buttonColumn_->installEventFilter(this);
    auto* buttonLayout = new QVBoxLayout(buttonColumn_);
    const auto addButton = [this, buttonLayout](const QString& text, const QString& name,
                                                void (PickListDialog::*slot)()) {
        QPushButton* button = makeButton(text, name, buttonColumn_);
        buttonLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    addButton(QStringLiteral("Adiciona Item P/ Filtro"), QStringLiteral("addButton"), &PickListDialog::addCurrent);
    addButton(QStringLiteral("Remove Item do Filtro"), QStringLiteral("removeButton"), &PickListDialog::removeCurrent);
    addButton(QStringLiteral("Limpa Itens Selecionados"), QStringLiteral("clearButton"),
              &PickListDialog::clearSelection);
    addButton(QStringLiteral("F3 - Confirma Seleção"), QStringLiteral("confirmButton"), &PickListDialog::confirm);
    addButton(QStringLiteral("Cancela Seleção"), QStringLiteral("cancelButton"), &PickListDialog::reject);
    addAllButton_ = addButton(QStringLiteral("Inserir Todos os Itens do Filtro"), QStringLiteral("addAllButton"),
                              &PickListDialog::addAll);
    // Hidden until a search or a mouse release on the list shows it.
    addAllButton_->hide();
    buttonLayout->addStretch();

    selectionGroup_ = new QGroupBox(QStringLiteral("Seleção"), this);
    selectionGroup_->setObjectName(QStringLiteral("selectionGroup"));
    selectionModel_ = new PickRowsModel(pickList_.selection(), this);
    selectionGrid_ = makeGrid(QStringLiteral("selectionGrid"), selectionModel_, selectionGroup_);
    selectionGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* selectionLayout = new QVBoxLayout(selectionGroup_);
    selectionLayout->addWidget(selectionGrid_);

    auto* body = new QHBoxLayout;
    // The list takes three parts of the width and the selection two, with the buttons between them
    // at their natural width.
    body->addWidget(list_, 3);
    body->addWidget(buttonColumn_);
    body->addWidget(selectionGroup_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterGroup);
    layout->addLayout(body, 1);

    // Enter in the field combo moves focus to the value box instead of reaching the dialog.
    searchField_->installEventFilter(this);
    connect(searchValue_, &QLineEdit::returnPressed, this, &PickListDialog::search);
    connect(searchButton_, &QPushButton::clicked, this, &PickListDialog::search);
    connect(list_, &QTableView::doubleClicked, this, &PickListDialog::addCurrent);
    connect(selectionGrid_, &QTableView::doubleClicked, this, &PickListDialog::removeCurrent);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Reading the bar first means pickList_ holds the field, value and match on screen when it
        // sorts.
        readSearchBar();
        pickList_.sortBy(section == 0 ? PickSearchField::Code : PickSearchField::Description);
        refreshList();
        paintSortedTitle();
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { pickList_.setCurrent(index.row()); });
    connect(selectionGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { pickList_.setSelectionCurrent(index.row()); });
}

void PickListDialog::readSearchBar()
{
    pickList_.setSearchField(searchField_->currentIndex() == 0 ? PickSearchField::Code : PickSearchField::Description);
    pickList_.setValue(searchValue_->text());
    pickList_.setMatch(matchMode_->currentIndex() == 0 ? PickMatch::Starting : PickMatch::Containing);
}

void PickListDialog::search()
{
    // Reading the bar each time means a changed field or match takes effect at the next search.
    readSearchBar();
    pickList_.search();
    refreshList();
    addAllButton_->setVisible(pickList_.addAllShownAfterSearch());
}

void PickListDialog::refreshList()
{
    listModel_->reload();
    // After a reset the view has no current row, so pickList_'s current row is restored when it
    // has one. This sends currentRowChanged back with the same row.
    if (pickList_.current() >= 0)
        list_->setCurrentIndex(listModel_->index(pickList_.current(), 0));
}

void PickListDialog::refreshSelection()
{
    selectionModel_->reload();
    if (pickList_.selectionCurrent() >= 0)
        selectionGrid_->setCurrentIndex(selectionModel_->index(pickList_.selectionCurrent(), 0));
}

void PickListDialog::paintSortedTitle()
{
    // Nothing is painted until the list has been sorted by a column.
    if (!pickList_.sortedBy())
        return;
    const int column = *pickList_.sortedBy() == PickSearchField::Code ? 0 : 1;
    listModel_->highlightTitle(column);
    // The sort indicator, hidden at build time, appears with the highlight and always points
    // ascending.
    list_->horizontalHeader()->setSortIndicatorShown(true);
    list_->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

QList<int> PickListDialog::markedRows() const
{
    // One row under the cursor is the current row; marks are two or more.
    QList<int> rows;
    // selectedRows need not be in row order, so the rows are sorted: marking rows 7, 2 and 5 gives
    // {2, 5, 7}, while marking only row 3 gives an empty list.
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.size() < 2)
        return {};
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PickListDialog::addCurrent()
{
    pickList_.add();
    // The list is reloaded too, so both views follow whatever pickList_.add changed.
    refreshList();
    refreshSelection();
}

void PickListDialog::removeCurrent()
{
    pickList_.remove();
    refreshSelection();
}

void PickListDialog::clearSelection()
{
    pickList_.clear();
    refreshSelection();
    refreshList();
}

void PickListDialog::addAll()
{
    // With fewer than two marked rows the list passed is empty, and pickList_ decides what that
    // means.
    pickList_.addAll(markedRows());
    refreshList();
    refreshSelection();
}

void PickListDialog::confirm()
{
    accept();
}

void PickListDialog::updateAddAllAfterMouseUp()
{
    // Shown when two or more rows are marked or when a value is typed in the box.
    addAllButton_->setVisible(!markedRows().isEmpty() || !searchValue_->text().isEmpty());
}

void PickListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first showing runs a search with the bar's starting values, which also sets the add-all
    // button.
    if (!shownOnce_) {
        shownOnce_ = true;
        search();
    }
}

void PickListDialog::keyPressEvent(QKeyEvent* event)
{
    // F3 alone confirms, matching the button's caption. Other keys keep QDialog's handling, such
    // as Escape rejecting.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PickListDialog::done(int result)
{
    // done is reached on both accept and reject, so the placement is saved however the dialog
    // closes.
    if (!placementFolder_.isEmpty())
        ui::saveWindowPlacement(this, placementFolder_, QString::fromLatin1(placementName));
    QDialog::done(result);
}

bool PickListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchField_ && isEnter(event)) {
        searchValue_->setFocus();
        return true;
    }
    // The release is not consumed, so the list still handles it.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease)
        updateAddAllAfterMouseUp();
    if (watched == buttonColumn_ && event->type() == QEvent::MouseButtonDblClick) {
        // Consumed, so the double click goes no further.
        selectionGroup_->setVisible(selectionGroup_->isHidden());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> PickListDialog::choose(const PickListSettings& settings, const QString& targetText, Ui& ui,
                                              const QString& placementFolder, QWidget* parent)
{
    PickListDialog dialog(settings, targetText, ui, placementFolder, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.resultText();
}

void PickListDialog::pickInto(QLineEdit* target, const PickListSettings& settings, Ui& ui,
                              const QString& placementFolder, QWidget* parent)
{
    if (target == nullptr)
        return;
    // The target's text seeds the selection and is replaced only on acceptance; without a parent
    // the target's window is used.
    if (const std::optional<QString> text =
            choose(settings, target->text(), ui, placementFolder, parent != nullptr ? parent : target->window()))
        target->setText(*text);
}

}  // namespace reporting
