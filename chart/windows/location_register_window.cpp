/*
 * Drives the register of locations, a window with a list page and a record page that is centred
 * and focused on the code search when first shown. Typing in either search box searches the
 * register by that field. Focusing a box empties both boxes and reorders the list by that field.
 * Edits of the description are forwarded to the LocationRegister, and the grid and panel are
 * filled back from it through callbacks given to the frame.
 */
#include "chart/windows/location_register_window.h"

#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/opened_window.h"
#include "ui/window_centring.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace chart {

LocationRegisterWindow::LocationRegisterWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : RegisterWindow(parent, ui, {QStringLiteral("Código"), QStringLiteral("Descrição")}, session, ui)
{
    setObjectName(QStringLiteral("foCadLocais"));
    setWindowTitle(QStringLiteral("Cadastro de Locais"));
    buildControls();
    // On first show the window is centred and focus goes to the code search box, which through the
    // event filter also sets the order to code.
    ui::centreOnFirstShow(this, [this] { codeSearch_->setFocus(); });
    frame_.openRegister();
    frame_.refresh();
}

void LocationRegisterWindow::buildControls()
{
    frame_.grid()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    codeSearch_ = new QLineEdit(this);
    codeSearch_->setObjectName(QStringLiteral("codeSearch"));
    // The code search box is kept narrow, and the description box takes the row's spare width.
    codeSearch_->setMaximumWidth(90);
    descriptionSearch_ = new QLineEdit(this);
    descriptionSearch_->setObjectName(QStringLiteral("descriptionSearch"));
    // The window filters both search boxes' events so that gaining focus can reset the search and
    // order.
    codeSearch_->installEventFilter(this);
    descriptionSearch_->installEventFilter(this);
    // textEdited fires only for user typing, so the clear() calls in searchEntered start no
    // search.
    connect(codeSearch_, &QLineEdit::textEdited, this,
            [this](const QString& text) { frame_.perform([&] { register_.searchCode(text); }); });
    connect(descriptionSearch_, &QLineEdit::textEdited, this,
            [this](const QString& text) { frame_.perform([&] { register_.searchDescription(text); }); });
    auto* searches = new QHBoxLayout;
    searches->addWidget(codeSearch_);
    searches->addWidget(descriptionSearch_, 1);

    code_ = new QLineEdit(frame_.panel());
    code_->setObjectName(QStringLiteral("codeEdit"));
    // Codes are shown but never typed; only the description is bound to the register.
    code_->setReadOnly(true);
    description_ = new QLineEdit(frame_.panel());
    description_->setObjectName(QStringLiteral("descriptionEdit"));
    description_->setMaxLength(35);
    frame_.bindText(description_, [this](const QString& text) { register_.setDescription(text); });
    frame_.form()->addRow(QStringLiteral("Código"), code_);
    frame_.form()->addRow(QStringLiteral("Descrição"), description_);
    for (QLineEdit* edit : {codeSearch_, descriptionSearch_, description_})
        ui::enterMovesToNextControl(edit);

    frame_.setView({.gridRows =
                        [this] {
                            QList<QStringList> cells;
                            for (const LocationRow& row : register_.rows())
                                cells.append({QString::number(row.code), row.description});
                            return cells;
                        },
                    .showPanel =
                        [this] {
                            // The code box shows the register's code only on the record page and
                            // is blank on any other.
                            const bool record = register_.page() == LocationRegister::Page::Record;
                            code_->setText(record ? QString::number(register_.code()) : QString());
                            description_->setText(register_.description());
                        },
                    .firstField = description_});
    // The search row is handed to the frame's page layout rather than placed here.
    frame_.layOutOnPages(searches);
    resize(480, 400);
}

bool LocationRegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-in on one of the two search boxes matters; every event still goes on to
    // QWidget::eventFilter, so none is consumed.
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
    // Both boxes are emptied each time either gains focus, so a search typed in one box is dropped
    // on moving to the other.
    codeSearch_->clear();
    descriptionSearch_->clear();
    // The order change runs through frame_.perform like the searches.
    frame_.perform([&] { register_.setOrder(order); });
}

void registerLocationRegisterWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::locais,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new LocationRegisterWindow(session, ui, parent);
                                return ui::openedOrDeleted(window, window->isOpen());
                            });
}

}  // namespace chart
