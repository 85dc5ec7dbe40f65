/*
 * Provides one register window per chart level, from level 1 to levelCount, each built from that
 * level's LevelDefinition. The window shows the level's codes with description and auxiliary
 * classification, and forwards edits of the two text boxes to the LevelRegister. The frame fills
 * the grid and panel from the register through the gridRows and showPanel callbacks, and the
 * grid's context menu clones the current row through the company picker.
 */
#include "chart/windows/level_register_window.h"

#include "registers/windows/company_picker_dialog.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/opened_window.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace chart {

LevelRegisterWindow::LevelRegisterWindow(const LevelDefinition& definition, session::SessionContext& session, Ui& ui,
                                         registers::CompanyPicker* picker, QWidget* parent)
    : RegisterWindow(parent, ui,
                     {QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Classif. Auxiliar")},
                     definition, session, ui)
{
    // The object name carries the level number, so level 3 gives "foCadConNivel3" and each level
    // window is told apart.
    setObjectName(QStringLiteral("foCadConNivel%1").arg(definition.level));
    // The title is the definition's caption, so it differs per level without code here.
    setWindowTitle(definition.caption);
    buildControls();
    frame_.addCloneAction(session, picker, [this] { return register_.cloneRequest(); });
    frame_.openRegister();
    frame_.refresh();
}

void LevelRegisterWindow::buildControls()
{
    // The last column, the auxiliary classification, takes up the spare width.
    frame_.grid()->horizontalHeader()->setStretchLastSection(true);

    description_ = new QLineEdit(frame_.panel());
    description_->setObjectName(QStringLiteral("descriptionEdit"));
    // Descriptions are limited to 35 characters and auxiliary classifications to 13, both in the
    // boxes.
    description_->setMaxLength(35);
    auxiliary_ = new QLineEdit(frame_.panel());
    auxiliary_->setObjectName(QStringLiteral("auxiliaryEdit"));
    auxiliary_->setMaxLength(13);
    frame_.form()->addRow(QStringLiteral("Nome"), description_);
    frame_.form()->addRow(QStringLiteral("Classif.  Auxiliar"), auxiliary_);
    frame_.bindText(description_, [this](const QString& text) { register_.setDescription(text); });
    frame_.bindText(auxiliary_, [this](const QString& text) { register_.setAuxiliary(text); });
    // Enter in either box moves focus on to the next control.
    for (QLineEdit* edit : {description_, auxiliary_})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    frame_.setView(
        {.gridRows = [this] { return gridRows(); }, .showPanel = [this] { showPanel(); }, .firstField = description_});
    frame_.layOut();
    resize(520, 420);
}

QList<QStringList> LevelRegisterWindow::gridRows() const
{
    QList<QStringList> cells;
    // The code is already text in LevelRow, so it goes into the grid unconverted.
    for (const LevelRow& row : register_.rows())
        cells.append({row.code, row.description, row.auxiliary});
    return cells;
}

void LevelRegisterWindow::showPanel()
{
    description_->setText(register_.description());
    auxiliary_->setText(register_.auxiliary());
}

void registerLevelRegisterWindows(session::FunctionWindowRegistry& registry, registers::CompanyPicker* picker)
{
    // One factory per level is registered; level is captured by value so each key builds its own
    // level.
    for (int level = 1; level <= levelCount; ++level) {
        registry.registerWindow(session::window_keys::nivel(level),
                                [level, picker](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                    // The level's definition is looked up each time the window is
                                    // opened.
                                    auto* window =
                                        new LevelRegisterWindow(levelDefinition(level), session, ui, picker, parent);
                                    return ui::openedOrDeleted(window, window->isOpen());
                                });
    }
}

void registerLevelRegisterWindows(session::FunctionWindowRegistry& registry)
{
    // This overload clones through the program-wide company picker.
    registerLevelRegisterWindows(registry, &registers::programCompanyPicker());
}

}  // namespace chart
