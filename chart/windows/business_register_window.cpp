/*
 * Builds the business register window on the shared RegisterWindow frame. The constructor names
 * and titles the window and lays out the grid with its one "Descricao" editor. It then opens the
 * register and refreshes the grid. The frame calls back through gridRows and showPanel to show the
 * register's rows and current description, and typed text flows back through bindText into
 * register_.setDescription. The factory hands the window, together with whether its register
 * opened, to ui::openedOrDeleted.
 */
#include "chart/windows/business_register_window.h"

#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/grid_enter_key.h"
#include "ui/help_page.h"
#include "ui/opened_window.h"
#include "ui/window_centring.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace chart {

BusinessRegisterWindow::BusinessRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : RegisterWindow(parent, ui, {QStringLiteral("Filial"), QStringLiteral("Codigo"), QStringLiteral("Descrição")},
                     session, ui),
      session_(session), ui_(ui)
{
    setObjectName(QStringLiteral("FoCadNegocios"));
    setWindowTitle(QStringLiteral("Velkor - Cadastro de Negocios"));
    // buildControls runs first because it gives the frame the gridRows and showPanel callbacks
    // that the later refresh uses.
    buildControls();
    ui::centreOnFirstShow(this);
    frame_.openRegister();
    frame_.refresh();
}

void BusinessRegisterWindow::buildControls()
{
    frame_.grid()->horizontalHeader()->setStretchLastSection(true);
    ui::enterMovesAlongGridColumns(frame_.grid());

    description_ = new QLineEdit(frame_.panel());
    description_->setObjectName(QStringLiteral("descriptionEdit"));
    description_->setMaxLength(35);
    frame_.form()->addRow(QStringLiteral("Descricao"), description_);
    // The register, not the widget, holds the edited description: each change of text goes
    // straight into setDescription.
    frame_.bindText(description_, [this](const QString& text) { register_.setDescription(text); });
    connect(description_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    // Ajuda opens the help page keyed by this window's object name, "FoCadNegocios".
    frame_.setView({.gridRows = [this] { return gridRows(); },
                    .showPanel = [this] { showPanel(); },
                    .firstField = description_,
                    .ajuda = [this] { ui::openHelpPage(session_, ui_, objectName()); }});
    frame_.layOut();
    resize(560, 400);
}

// Builds one grid row per register row, in the order of the three column headers; for example
// branch 1, code 12, "Vendas" becomes {"1", "12", "Vendas"}.
QList<QStringList> BusinessRegisterWindow::gridRows() const
{
    QList<QStringList> cells;
    for (const BusinessRow& row : register_.rows())
        cells.append({QString::number(row.branch), QString::number(row.code), row.description});
    return cells;
}

void BusinessRegisterWindow::showPanel()
{
    description_->setText(register_.description());
}

void registerBusinessRegisterWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::negocios,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new BusinessRegisterWindow(session, ui, parent);
                                return ui::openedOrDeleted(window, window->isOpen());
                            });
}

}  // namespace chart
