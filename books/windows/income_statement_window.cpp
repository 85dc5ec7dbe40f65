/*
 * Builds the two-tab income statement dialog and prints from it. The constructor puts the emission
 * boxes on the first tab and an ObservationPage on the second. ok() hands printListingAndClose two
 * steps. The read step copies every box and the observation lines into one
 * IncomeStatementParameters. The print step builds an IncomeStatement on a printer taken from the
 * printer source and reports whether it printed. The window is created through the listing-window
 * registration under the demonstrativo key.
 */
#include "books/windows/income_statement_window.h"

#include "books/income_statement.h"
#include "books/windows/balance_sheet_observation_page.h"
#include "books/windows/trial_balance_window_parts.h"
#include "common/dates.h"
#include "reporting/listing_page.h"
#include "reporting/windows/listing_window_parts.h"
#include "session/window_keys.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace books {

IncomeStatementWindow::IncomeStatementWindow(session::SessionContext& session, Ui& ui,
                                             chart::ReportPrinterSource printer, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelDemonstrativo"));
    setWindowTitle(QStringLiteral("Demonstrativo de Resultado"));
    auto* tabs = new QTabWidget(this);
    auto* data = new QWidget(tabs);
    // The mask's 0 positions accept digits without requiring them, and setText lays "000000" into
    // them around the separator, so the box starts as 00/0000.
    month_ = maskedBox(QStringLiteral("month"), QStringLiteral("00/0000;_"), QStringLiteral("000000"), data);
    date_ =
        maskedBox(QStringLiteral("reportDate"), QStringLiteral("99/99/9999;_"), formatDate(QDate::currentDate()), data);
    from_ =
        maskedBox(QStringLiteral("classificationFrom"), QStringLiteral("00000000;_"), QStringLiteral("00000000"), data);
    to_ = maskedBox(QStringLiteral("classificationTo"), QStringLiteral("00000000;_"), QStringLiteral("99999999"), data);
    title_ = reporting::listingBox(QStringLiteral("title"), QString(), 60, data);
    // This mask's blank character is a space, so unfilled positions can leave spaces around the
    // page number; read() trims them before converting.
    firstPage_ = maskedBox(QStringLiteral("firstPage"), QStringLiteral("999; "), QStringLiteral("2"), data);
    business_ = reporting::listingBox(QStringLiteral("business"), QStringLiteral("0"), 6, data);
    printAccounts_ = optionBox(QStringLiteral("Emitir as contas"), "printAccounts", data);
    monthMovement_ = optionBox(QStringLiteral("Emitir saldo do mes"), "monthMovement", data);

    auto* form = new QFormLayout(data);
    form->addRow(QStringLiteral("Mes / Ano"), month_);
    form->addRow(QStringLiteral("Data do Relatorio"), date_);
    form->addRow(QStringLiteral("Class.Inicial"), from_);
    form->addRow(QStringLiteral("Class.Final"), to_);
    form->addRow(QStringLiteral("Titulo"), title_);
    form->addRow(QStringLiteral("Folha Inicial"), firstPage_);
    form->addRow(QStringLiteral("Negocio"), business_);
    form->addRow(printAccounts_);
    form->addRow(monthMovement_);
    tabs->addTab(data, QStringLiteral("Dados para Emissao"));
    observations_ = new ObservationPage(ui, tabs);
    tabs->addTab(observations_, QStringLiteral("Observacao"));

    const reporting::OkCancelRow buttons = reporting::makeOkCancelRow(this);
    // Only OK is connected here; the row is not kept as a member because nothing else in the
    // window needs its buttons.
    buttons.cancelar->setText(QStringLiteral("Fechar"));
    connect(buttons.ok, &QPushButton::clicked, this, &IncomeStatementWindow::ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.layout);
}

void IncomeStatementWindow::read(IncomeStatementParameters& p) const
{
    p.month = month_->text();
    p.date = date_->text();
    p.classificationFrom = from_->text();
    p.classificationTo = to_->text();
    p.title = title_->text();
    // Both numeric boxes are trimmed before listingNumber. The month, date, classification range
    // and title go into the parameters exactly as the boxes hold them.
    p.firstPage = reporting::listingNumber(firstPage_->text().trimmed());
    p.business = reporting::listingNumber(business_->text().trimmed());
    p.printAccounts = printAccounts_->isChecked();
    p.monthMovement = monthMovement_->isChecked();
    p.observations = observations_->lines();
}

void IncomeStatementWindow::ok()
{
    IncomeStatementParameters p;
    // Both steps capture p by reference, so the print step sees what the read step filled. A new
    // printer is drawn from printer_ on every OK.
    reporting::printListingAndClose(
        this, ui_, [&] { read(p); }, [&] { return IncomeStatement(printer_(session_, ui_), ui_).run(p).printed; });
}

void registerIncomeStatementWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    chart::registerListingWindow<IncomeStatementWindow>(registry, session::window_keys::demonstrativo,
                                                        std::move(printer));
}

}  // namespace books
