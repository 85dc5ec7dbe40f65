/*
 * Builds the filter form of the fixed-asset listing and prints FixedAssetListing from it. The
 * level-4, level-5 and cost-centre lists are refilled from the company database for the session's
 * branch each time the window is shown; location and selection are fixed lists. parameters() turns
 * the current choices into FixedAssetListingParameters. ok() gives those parameters and a printing
 * run to reporting::printListingAndClose, using a printer from the ReportPrinterSource passed at
 * registration.
 */
#include "assets/windows/fixed_asset_listing_window.h"

#include "assets/fixed_asset_listing_choices.h"
#include "common/ui_port.h"
#include "reporting/windows/listing_window_parts.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "ui/enter_key.h"
#include "ui/named_button.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace assets {

namespace {

// Every filter list is made the same way: named so it can be found, and Enter moves on to the next
// control.
QComboBox* listBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    ui::enterMovesToNextControl(box);
    return box;
}

// The list's first item "<zeros> - TODOS" (no filter) and then one item per
// choice: code " - " description, the code as its data.
void fill(QComboBox* box, const QString& all, const QList<entries::ListChoice>& choices)
{
    box->clear();
    box->addItem(all, QString());
    for (const entries::ListChoice& choice : choices)
        box->addItem(choice.code + QStringLiteral(" - ") + choice.name, choice.code);
    box->setCurrentIndex(0);
}

}  // namespace

FixedAssetListingWindow::FixedAssetListingWindow(session::SessionContext& session, Ui& ui,
                                                 chart::ReportPrinterSource printer, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(session::window_keys::bensImobilizado);
    setWindowTitle(QStringLiteral("Relatório de Bens do Imobilizado"));
    level4_ = listBox(QStringLiteral("ComboBox1"), this);
    level5_ = listBox(QStringLiteral("ComboBox2"), this);
    costCentre_ = listBox(QStringLiteral("ComboBox3"), this);
    location_ = listBox(QStringLiteral("ComboBox4"), this);
    location_->addItem(QStringLiteral("0 - TODOS"), 0);
    location_->addItem(QStringLiteral("1 - ADMINISTRACAO"), 1);
    location_->addItem(QStringLiteral("2 - SEDE"), 2);
    selection_ = listBox(QStringLiteral("ComboBox5"), this);
    selection_->addItem(QStringLiteral("Totalmente depreciados"), static_cast<int>(AssetSelection::FullyDepreciated));
    selection_->addItem(QStringLiteral("Com saldo a depreciar"), static_cast<int>(AssetSelection::StillDepreciating));
    selection_->addItem(QStringLiteral("Todos"), static_cast<int>(AssetSelection::All));
    // Starts with nothing chosen, and parameters() maps that index of -1 to AssetSelection::All.
    selection_->setCurrentIndex(-1);
    month_ = reporting::listingBox(QStringLiteral("MaskEdit1"), QString(), 7, this);
    month_->setInputMask(QStringLiteral("9999/99;_"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nivel4"), level4_);
    form->addRow(QStringLiteral("Nivel5"), level5_);
    form->addRow(QStringLiteral("Centro Custo"), costCentre_);
    form->addRow(QStringLiteral("Local"), location_);
    form->addRow(QStringLiteral("Imprimir"), selection_);
    form->addRow(QStringLiteral("Ano/Mês Ref."), month_);
    auto* ok = ui::namedButton(QStringLiteral("OK"), "Button1", this);
    auto* close = ui::namedButton(QStringLiteral("Fechar"), "Button2", this);
    connect(ok, &QPushButton::clicked, this, &FixedAssetListingWindow::ok);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::buttonsAtRight({ok, close}));
}

void FixedAssetListingWindow::fillLists()
{
    // The lists are read for the session's current branch on every showing, so a change of branch
    // shows up the next time the window opens.
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    fill(level4_, QStringLiteral("000 - TODOS"), level4Choices(database, branch));
    fill(level5_, QStringLiteral("0000 - TODOS"), level5Choices(database, branch));
    fill(costCentre_, QStringLiteral("000000 - TODOS"), assetCostCentreChoices(database, branch));
    location_->setCurrentIndex(0);
}

void FixedAssetListingWindow::showEvent(QShowEvent* event)
{
    // A failure while reading is shown and the window still opens. Each choice list is read before
    // its box is cleared, so a list that was not reached keeps its earlier items.
    ui::runShowingError(ui_, [this] { fillLists(); });
    QWidget::showEvent(event);
    level4_->setFocus();
}

FixedAssetListingParameters FixedAssetListingWindow::parameters() const
{
    FixedAssetListingParameters p;
    p.level4 = level4_->currentData().toString();
    p.level5 = level5_->currentData().toString();
    p.costCentre = costCentre_->currentData().toString();
    p.location = location_->currentData().toInt();
    // The index is checked first because a box with nothing chosen has no data; toInt would give
    // 0, and 0 need not be All.
    p.selection = selection_->currentIndex() < 0 ? AssetSelection::All
                                                 : static_cast<AssetSelection>(selection_->currentData().toInt());
    // Passed as typed, "YYYY/MM", for example "2009/12".
    p.referenceMonth = month_->text();
    return p;
}

void FixedAssetListingWindow::ok()
{
    FixedAssetListingParameters p;
    // The second callable prints with p as the first one filled it. Each print makes a new
    // FixedAssetListing with a printer from printer_, and its printed flag tells
    // printListingAndClose whether to close the window.
    reporting::printListingAndClose(
        this, ui_, [&] { p = parameters(); },
        [&] { return FixedAssetListing(printer_(session_, ui_)).run(p).printed; });
}

void registerFixedAssetListingWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    // The printer source is moved into the template registration, which creates each window with
    // it.
    chart::registerListingWindow<FixedAssetListingWindow>(registry, session::window_keys::bensImobilizado,
                                                          std::move(printer));
}

}  // namespace assets
