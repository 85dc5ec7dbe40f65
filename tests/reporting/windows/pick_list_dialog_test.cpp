/*
 * Exercises PickListDialog, a multiple-selection picker over a database query, against a temporary
 * company holding three accounts. The fixture loads accounts 12, 120 and 3 with Filial 1. It
 * points the settings at a SELECT that renames their columns Codigo and Descricao. Each test opens
 * the dialog and drives its named child controls through emitted signals, synthetic key and mouse
 * events, and button clicks. The last test goes through pickInto, whose modal loop is reached with
 * zero-delay timers that find the dialog as the active modal widget.
 */
#include "database/table.h"
#include "reporting/windows/pick_list_dialog.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using reporting::PickListDialog;
using reporting::PickListSettings;

// Appends one row to the Contas table with Filial 1 and posts it at once, so the dialog's query
// sees it.
void addAccount(db::Database& database, int code, const QString& name)
{
    db::Table t(database, "Contas");
    t.open();
    t.append();
    t.setValue("Filial", 1);
    t.setValue("Cod_Reduz", code);
    t.setValue("Nome", name);
    t.post();
}

// Delivers a key press synchronously to the widget, with no matching release event.
void press(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Looks a child up by object name, recording a non-fatal failure that names it when it is absent.
template <typename T>
T* child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Collects the display text of one column for every model row, in the order the view's model holds
// them.
QStringList column(QTableView* grid, int col)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, col).data().toString();
    return values;
}

class PickListDialogTest : public ::testing::Test {
protected:
    PickListDialogTest()
    {
        addAccount(company.db(), 12, "CAIXA GERAL");
        addAccount(company.db(), 120, "Banco d'Água");
        addAccount(company.db(), 3, "Ação Social");
        settings.database = &company.db();
        // The aliases Codigo and Descricao are the titles the list shows, while codeColumn and
        // descriptionColumn name the underlying table fields.
        settings.select = " SELECT Cod_Reduz as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas ";
        settings.where = " Where filial=1";
        settings.codeColumn = "Cod_Reduz";
        settings.descriptionColumn = "Nome";
    }

    testing_support::TempCompany company;
    QTemporaryDir ini;
    ScriptedUi ui;
    PickListSettings settings;
};

TEST_F(PickListDialogTest, OpensWithItsControlsAndTheTargetAsSelection)
{
    // The target "120" is taken as the initial selection, so the selection grid starts with that
    // account.
    PickListDialog dialog(settings, "120", ui, ini.path());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Filtro de Seleção Multipla :");
    EXPECT_EQ(dialog.size(), QSize(925, 479));
    EXPECT_EQ(child<QComboBox>(dialog, "searchField")->currentText(), "Descricao");
    EXPECT_EQ(child<QComboBox>(dialog, "matchMode")->currentText(), "Contendo");
    EXPECT_TRUE(child<QPushButton>(dialog, "addAllButton")->isHidden());
    auto* list = child<QTableView>(dialog, "list");
    // Codes come in numeric order, 3, 12, 120, rather than the text order 12, 120, 3.
    EXPECT_EQ(column(list, 0), QStringList({"3", "12", "120"}));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Codigo");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Descricao");
    EXPECT_EQ(column(child<QTableView>(dialog, "selectionGrid"), 1), QStringList({"Banco d'Água"}));
    for (const char* name : {"addButton", "removeButton", "clearButton", "confirmButton", "cancelButton"})
        EXPECT_TRUE(child<QPushButton>(dialog, name)->isVisible()) << name;
    EXPECT_EQ(child<QPushButton>(dialog, "confirmButton")->text(), "F3 - Confirma Seleção");
}

TEST_F(PickListDialogTest, SearchFromTheBarAndPickWithDoubleClicks)
{
    PickListDialog dialog(settings, "", ui);
    dialog.show();
    auto* field = child<QComboBox>(dialog, "searchField");
    auto* value = child<QLineEdit>(dialog, "searchValue");
    auto* list = child<QTableView>(dialog, "list");
    auto* selection = child<QTableView>(dialog, "selectionGrid");

    press(field, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), value) << "Enter in Pesquisar Em moves to Valor";

    // Inserted text shows in upper case, and in "Contendo" mode it still finds the mixed-case
    // name, so only account 120 remains.
    value->insert("d'ág");
    EXPECT_EQ(value->text(), "D'ÁG") << "typed in upper case";
    press(value, Qt::Key_Return);
    EXPECT_EQ(column(list, 0), QStringList({"120"}));
    // Once the search has narrowed the list, the add-all button is shown.
    EXPECT_FALSE(child<QPushButton>(dialog, "addAllButton")->isHidden());

    emit list->doubleClicked(list->model()->index(0, 0));
    EXPECT_EQ(column(selection, 0), QStringList({"120"}));
    // With the default maximum, one row is already the limit, so adding the same row again is
    // refused with maximumMessage instead of making a second entry.
    emit list->doubleClicked(list->model()->index(0, 0));
    EXPECT_EQ(ui.messageTexts(), QStringList{reporting::PickList::maximumMessage});

    // Double-clicking a row of the selection grid removes it.
    emit selection->doubleClicked(selection->model()->index(0, 0));
    EXPECT_EQ(selection->model()->rowCount(), 0);

    // Index 0 of searchField searches the code column, which for an integer code matches by
    // equality, so "12" does not also find 120.
    field->setCurrentIndex(0);
    value->setText("12");
    child<QPushButton>(dialog, "searchButton")->click();
    EXPECT_EQ(column(list, 0), QStringList({"12"})) << "integer code searched by equality";
}

TEST_F(PickListDialogTest, TitleClickSortsAndPaintsTheTitle)
{
    PickListDialog dialog(settings, "", ui);
    dialog.show();
    auto* list = child<QTableView>(dialog, "list");
    // Emitting sectionClicked stands in for a header click; column 1 then sorts alphabetically and
    // only its header turns yellow.
    emit list->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(list, 1), QStringList({"Ação Social", "Banco d'Água", "CAIXA GERAL"}));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
    EXPECT_NE(list->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
    emit list->horizontalHeader()->sectionClicked(0);
    // Clicking column 0 restores numeric code order and moves the yellow marker to that header.
    EXPECT_EQ(column(list, 0), QStringList({"3", "12", "120"}));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
}

TEST_F(PickListDialogTest, MarkedRowsAreAddedAllAtOnce)
{
    // Raising the maximum to 5 lets two rows be added at once.
    settings.maximum = 5;
    PickListDialog dialog(settings, "", ui);
    dialog.show();
    auto* list = child<QTableView>(dialog, "list");
    // Rows 0 and 2 hold codes 3 and 120. The mouse release on the viewport below is what makes the
    // dialog notice the marked rows and show the add-all button.
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    auto* addAll = child<QPushButton>(dialog, "addAllButton");
    ASSERT_FALSE(addAll->isHidden()) << "shown after a mouse-up with marked rows";
    addAll->click();
    EXPECT_EQ(column(child<QTableView>(dialog, "selectionGrid"), 0), QStringList({"3", "120"}));

    child<QPushButton>(dialog, "clearButton")->click();
    EXPECT_EQ(child<QTableView>(dialog, "selectionGrid")->model()->rowCount(), 0);
}

TEST_F(PickListDialogTest, DoubleClickOnTheButtonsHidesAndShowsTheSelection)
{
    PickListDialog dialog(settings, "", ui);
    dialog.show();
    // A double click on the button column toggles the selection group: hidden after the first,
    // shown after the second.
    auto* buttons = child<QWidget>(dialog, "buttonColumn");
    auto* group = child<QGroupBox>(dialog, "selectionGroup");
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(buttons, &click);
    EXPECT_TRUE(group->isHidden());
    QApplication::sendEvent(buttons, &click);
    EXPECT_FALSE(group->isHidden());
}

TEST_F(PickListDialogTest, F3WritesTheTargetAndEscLeavesIt)
{
    // The line edit starts with "12", which becomes the dialog's initial selection.
    QLineEdit target;
    target.setText("12");

    // F3 after adding the current row to an empty selection.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PickListDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Removing the preselected 12 empties the selection before row 2, code 120, is added and
        // F3 confirms.
        child<QPushButton>(*dialog, "removeButton")->click();
        auto* list = child<QTableView>(*dialog, "list");
        list->setCurrentIndex(list->model()->index(2, 0));
        child<QPushButton>(*dialog, "addButton")->click();
        press(dialog, Qt::Key_F3);
    });
    // pickInto blocks in a modal loop; the steps queued above with a zero timer run once that loop
    // starts, and an ASSERT_NE inside them returns only from the lambda.
    PickListDialog::pickInto(&target, settings, ui, ini.path());
    EXPECT_EQ(target.text(), "120");
    // The dialog's placement is written to this file in the folder given as the last argument of
    // pickInto.
    EXPECT_TRUE(QFile::exists(ini.filePath("FoFiltroSelecaoMultipla.ini"))) << "placement saved";

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PickListDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        child<QPushButton>(*dialog, "clearButton")->click();
        press(dialog, Qt::Key_Escape);
    });
    PickListDialog::pickInto(&target, settings, ui, ini.path());
    // Escape cancels, so clearing the selection first has no effect on the target.
    EXPECT_EQ(target.text(), "120") << "cancel leaves the field";

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PickListDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        child<QPushButton>(*dialog, "clearButton")->click();
        child<QPushButton>(*dialog, "confirmButton")->click();
    });
    PickListDialog::pickInto(&target, settings, ui, ini.path());
    // Confirming an empty selection still writes to the target, leaving it empty.
    EXPECT_EQ(target.text(), "") << "an empty selection confirmed";
}

}  // namespace
