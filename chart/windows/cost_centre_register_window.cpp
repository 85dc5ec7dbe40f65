/*
 * Builds the cost centre register window on the shared RegisterWindow frame, with a search group
 * above the grid and a panel holding a name and a location. The constructor builds the controls,
 * opens the register, fills the location list from it and refreshes the grid. Changes to the
 * search field or the search text go to register_ inside frame_.perform. Fechar does nothing while
 * a row is being edited. Otherwise, if the register is open, it gives the session's report printer
 * to register_.fechar, then closes the window.
 */
#include "chart/windows/cost_centre_register_window.h"

#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/opened_window.h"
#include "ui/window_centring.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace chart {

CostCentreRegisterWindow::CostCentreRegisterWindow(session::SessionContext& session, Ui& ui,
                                                   ReportPrinterSource printer, QWidget* parent)
    : RegisterWindow(parent, ui, {QStringLiteral("Codigo"), QStringLiteral("Descrição")}, session, ui),
      session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foCadCentroCusto"));
    setWindowTitle(QStringLiteral("Cadastro de Centros de Custo"));
    buildControls();
    ui::centreOnFirstShow(this);
    frame_.openRegister();
    // Runs after openRegister, because the list comes from register_.locations(), and before
    // refresh, so showPanel can find the current location among the items.
    fillLocations();
    frame_.refresh();
}

void CostCentreRegisterWindow::buildControls()
{
    QTableWidget* grid = frame_.grid();
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Double-clicking any cell acts as Alterar.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { frame_.alterar(); });

    QWidget* searchGroup = buildSearchGroup();

    QWidget* panel = frame_.panel();
    name_ = new QLineEdit(panel);
    name_->setObjectName(QStringLiteral("nameEdit"));
    name_->setMaxLength(40);
    frame_.bindText(name_, [this](const QString& text) { register_.setName(text); });
    location_ = new QComboBox(panel);
    location_->setObjectName(QStringLiteral("locationList"));
    // activated fires only on a user's choice, so showPanel's setCurrentIndex never writes back
    // into the register. The blank first item carries an invalid QVariant, which maps to no
    // location.
    connect(location_, &QComboBox::activated, this, [this](int item) {
        const QVariant code = location_->itemData(item);
        register_.setLocation(code.isValid() ? std::optional<qint64>(code.toLongLong()) : std::nullopt);
    });
    frame_.form()->addRow(QStringLiteral("Nome"), name_);
    frame_.form()->addRow(QStringLiteral("Local"), location_);
    // Enter moves on from the search box, the name and the location to the next control.
    for (QWidget* w : std::initializer_list<QWidget*>{search_, name_, location_})
        ui::enterMovesToNextControl(w);

    frame_.setView({.gridRows = [this] { return gridRows(); },
                    .showPanel = [this] { showPanel(); },
                    .firstField = name_,
                    .fechar = [this] { fechar(); }});
    // The search group goes into the frame's layout as an extra widget beside the standard parts.
    frame_.layOut({searchGroup});
    setFixedSize(560, 480);
}

QWidget* CostCentreRegisterWindow::buildSearchGroup()
{
    auto* searchGroup = new QGroupBox(QStringLiteral("Pesquisar"), this);
    auto* searchLayout = new QFormLayout(searchGroup);
    searchField_ = new QComboBox(searchGroup);
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->addItems({QStringLiteral("Codigo"), QStringLiteral("Descrição")});
    search_ = new QLineEdit(searchGroup);
    search_->setObjectName(QStringLiteral("searchEdit"));
    searchLayout->addRow(QStringLiteral("Pesquisar Em"), searchField_);
    searchLayout->addRow(search_);
    // Index 1 ("Descrição") selects description order and anything else selects code order; the
    // current search text is then applied again so the results follow the new order.
    connect(searchField_, &QComboBox::currentIndexChanged, this, [this](int index) {
        frame_.perform([&] {
            register_.setOrder(index == 1 ? CostCentreOrder::Description : CostCentreOrder::Code);
            register_.search(search_->text());
        });
    });
    // Every change to the text runs the search again.
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { frame_.perform([&] { register_.search(text); }); });
    return searchGroup;
}

// The "Local" list: no location, then the locations by description. They
// are read when the register opens.
void CostCentreRegisterWindow::fillLocations()
{
    location_->clear();
    location_->addItem(QString(), QVariant());
    for (const LocationChoice& choice : register_.locations())
        location_->addItem(choice.description, choice.code);
}

void CostCentreRegisterWindow::fechar()
{
    // While a row is being edited, Fechar is ignored and the window stays open.
    if (register_.editing())
        return;
    // The printer is fetched only when the register is open.
    if (register_.isOpen())
        register_.fechar(printer_(session_, ui_));
    close();
}

QList<QStringList> CostCentreRegisterWindow::gridRows() const
{
    QList<QStringList> cells;
    for (const CostCentreRow& row : register_.rows())
        cells.append({row.code, row.description});
    return cells;
}

void CostCentreRegisterWindow::showPanel()
{
    name_->setText(register_.name());
    const std::optional<qint64> code = register_.location();
    // No location selects the blank item 0, and a code missing from the list makes findData return
    // -1, which also falls back to the blank; for example, a location code of 7 that is not listed
    // shows blank.
    const int item = code ? location_->findData(*code) : 0;
    location_->setCurrentIndex(item < 0 ? 0 : item);
}

void registerCostCentreRegisterWindow(session::FunctionWindowRegistry& registry, ReportPrinterSource printer)
{
    registry.registerWindow(session::window_keys::centrosCusto,
                            [printer](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                auto* window = new CostCentreRegisterWindow(session, ui, printer, parent);
                                // The window goes to ui::openedOrDeleted along with whether its
                                // register opened.
                                return ui::openedOrDeleted(window, window->isOpen());
                            });
}

}  // namespace chart
