/*
 * Lays out the balance sheet form on two tabs: the input boxes and the observation page. read
 * copies every box, every check box and the observation lines into BalanceSheetParameters. ok
 * hands printListingAndClose a read step and a print step that runs a new BalanceSheet and returns
 * its printed flag. registerBalanceSheetWindow adds the window to the function registry.
 */
#include "books/windows/balance_sheet_window.h"

#include "books/balance_sheet.h"
#include "books/windows/balance_sheet_observation_page.h"
#include "books/windows/trial_balance_window_parts.h"
#include "common/dates.h"
#include "reporting/listing_page.h"
#include "reporting/windows/listing_window_parts.h"
#include "session/window_keys.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace books {

BalanceSheetWindow::BalanceSheetWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                       QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelBalanco"));
    setWindowTitle(QStringLiteral("Emissão do Balanço"));
    auto* tabs = new QTabWidget(this);
    auto* data = new QWidget(tabs);
    // A Qt input mask of digits, with '_' shown in empty places; the month is passed on as typed.
    month_ = maskedBox(QStringLiteral("month"), QStringLiteral("99/9999;_"), QString(), data);
    title_ = reporting::listingBox(QStringLiteral("title"), QString(), 60, data);
    date_ =
        maskedBox(QStringLiteral("reportDate"), QStringLiteral("99/99/9999;_"), formatDate(QDate::currentDate()), data);
    // This mask's blank character is a space, which read trims away before converting the number.
    firstPage_ = maskedBox(QStringLiteral("firstPage"), QStringLiteral("999; "), QStringLiteral("001"), data);
    business_ = reporting::listingBox(QStringLiteral("business"), QStringLiteral("0"), 6, data);

    auto* grid = new QGridLayout;
    // Each labelled box spans nine columns from column 1, the columns the classification boxes sit
    // in.
    const auto addRow = [&](int row, const QString& label, QWidget* box) {
        grid->addWidget(new QLabel(label, data), row, 0);
        grid->addWidget(box, row, 1, 1, 9);
    };
    addRow(0, QStringLiteral("Mes/Ano Inicial"), month_);
    addRow(1, QStringLiteral("Titulo do Relatorio"), title_);
    addRow(2, QStringLiteral("Data do Relatorio "), date_);
    addRow(3, QStringLiteral("Pagina Inicial"), firstPage_);
    grid->addWidget(new QLabel(QStringLiteral("Classificacao Inicial"), data), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Classificacao Final"), data), 5, 0);
    // The end boxes start at the last classification and the start boxes start empty, so by
    // default the whole chart is in range.
    const chart::ClassificationBoxes ends = chart::lastClassification();
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        const int width = chart::classificationBoxWidth(i);
        from_[i] = reporting::listingBox(QStringLiteral("classificationFrom%1").arg(i + 1), QString(), width, data);
        to_[i] = reporting::listingBox(QStringLiteral("classificationTo%1").arg(i + 1), ends[i], width, data);
        grid->addWidget(from_[i], 4, i + 1);
        grid->addWidget(to_[i], 5, i + 1);
    }
    addRow(6, QStringLiteral("Negocio"), business_);
    zeroAccounts_ = optionBox(QStringLiteral("Contas Zeradas "), "zeroAccounts", data);
    dollar_ = optionBox(QStringLiteral("Valores em Dolar"), "dollar", data);
    listAccounts_ = optionBox(QStringLiteral("Listar as Contas"), "listAccounts", data);
    auxiliary_ = optionBox(QStringLiteral("Imprimir Classificação Auxiliar"), "auxiliaryClassification", data);
    newPage_ = optionBox(QStringLiteral("Salta página no nivel 1"), "newPagePerLevel1", data);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {zeroAccounts_, dollar_, listAccounts_, auxiliary_, newPage_})
        options->addWidget(box);
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addLayout(grid);
    dataLayout->addLayout(options);
    tabs->addTab(data, QStringLiteral("Dados para emissão"));
    // It shares the window's Ui, so load and save failures are shown the same way as the window's
    // own.
    observations_ = new ObservationPage(ui, tabs);
    tabs->addTab(observations_, QStringLiteral("Observação"));

    const reporting::OkCancelRow buttons = reporting::makeOkCancelRow(this);
    buttons.cancelar->setText(QStringLiteral("Fechar"));
    connect(buttons.ok, &QPushButton::clicked, this, &BalanceSheetWindow::ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.layout);
}

void BalanceSheetWindow::read(BalanceSheetParameters& p) const
{
    p.month = month_->text();
    p.title = title_->text();
    p.date = date_->text();
    // Trimmed because the mask pads with spaces.
    p.firstPage = reporting::listingNumber(firstPage_->text().trimmed());
    p.business = reporting::listingNumber(business_->text().trimmed());
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        p.classificationFrom[i] = from_[i]->text();
        p.classificationTo[i] = to_[i]->text();
    }
    p.zeroAccounts = zeroAccounts_->isChecked();
    p.dollar = dollar_->isChecked();
    p.listAccounts = listAccounts_->isChecked();
    p.auxiliaryClassification = auxiliary_->isChecked();
    p.newPagePerLevel1 = newPage_->isChecked();
    // Taken from the observation page when OK is pressed, so edits made on that tab up to then are
    // included.
    p.observations = observations_->lines();
}

void BalanceSheetWindow::ok()
{
    BalanceSheetParameters p;
    // p is captured by reference, so the print step sees what the read step filled in. A new
    // printer is made from printer_, the session and the Ui on each run.
    reporting::printListingAndClose(
        this, ui_, [&] { read(p); }, [&] { return BalanceSheet(printer_(session_, ui_), ui_).run(p).printed; });
}

void registerBalanceSheetWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    // The printer source is handed on to each window the registry creates.
    chart::registerListingWindow<BalanceSheetWindow>(registry, session::window_keys::balanco, std::move(printer));
}

}  // namespace books
