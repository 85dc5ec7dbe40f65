/*
 * The cash book form: six labelled boxes in a two-column grid, with OK and Cancelar buttons.
 * readBoxes converts the boxes into CashBookParameters, reading the opening balance through
 * typedAmount. ok hands that read and a CashBook run to printListingAndClose.
 * registerCashBookWindow adds the window to the function registry.
 */
#include "books/windows/cash_book_window.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/text_format.h"
#include "session/window_keys.h"
#include "ui/named_button.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace books {

namespace {

// The opening balance as typed; anything else is its conversion error.
Money typedAmount(const QString& typed)
{
    // A blank box counts as 0. Text that Money::parse rejects, such as "abc", becomes the AppError
    // "'abc' is not a valid floating point value".
    const std::optional<Money> amount = Money::parse(typed.isEmpty() ? QStringLiteral("0") : typed);
    if (!amount)
        throw AppError(QStringLiteral("'%1' is not a valid floating point value").arg(typed));
    return *amount;
}

}  // namespace

CashBookWindow::CashBookWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                               QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelLivroCaixa"));
    setWindowTitle(QStringLiteral("Livro Caixa"));

    // Both dates start at today.
    const QString today = formatDate(QDate::currentDate());
    fromDate_ = reporting::listingBox(QStringLiteral("MaskEdit1"), QString(), 10, this);
    toDate_ = reporting::listingBox(QStringLiteral("MaskEdit2"), QString(), 10, this);
    for (QLineEdit* date : {fromDate_, toDate_}) {
        date->setInputMask(QStringLiteral("99/99/9999;_"));
        date->setText(today);
    }
    account_ = reporting::listingBox(QStringLiteral("Edit1"), QStringLiteral("0"), 6, this);
    openingBalance_ = reporting::listingBox(QStringLiteral("DBEdit1"), formatNumberBr(Money()), 20, this);
    firstPage_ = reporting::listingBox(QStringLiteral("mePag_Ini"), QStringLiteral("001"), 3, this);
    business_ = reporting::listingBox(QStringLiteral("Edit2"), QStringLiteral("0"), 6, this);

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QLineEdit*>> rows{
        {QStringLiteral("Data Inicial"), fromDate_},
        {QStringLiteral("Data Final"), toDate_},
        {QStringLiteral("Conta"), account_},
        {QStringLiteral("Saldo Anterior"), openingBalance_},
        {QStringLiteral("Pagina Inicial"), firstPage_},
        {QStringLiteral("Negocio"), business_},
    };
    for (int i = 0; i < rows.size(); ++i) {
        // There are two pairs per grid row. Entry 3, "Saldo Anterior", lands on row 1, with its
        // label in column 2 and its box in column 3.
        grid->addWidget(new QLabel(rows[i].first, this), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* ok = ui::namedButton(QStringLiteral("OK"), "Button2", this);
    auto* cancel = ui::namedButton(QStringLiteral("Cancelar"), "Button1", this);
    connect(ok, &QPushButton::clicked, this, &CashBookWindow::ok);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::buttonsAtRight({ok, cancel}));
}

CashBookWindow::~CashBookWindow() = default;

CashBookParameters CashBookWindow::readBoxes() const
{
    CashBookParameters p;
    p.fromDate = fromDate_->text();
    p.toDate = toDate_->text();
    p.account = reporting::listingNumber(account_->text());
    // Only the opening balance is trimmed; the number boxes go to listingNumber as typed.
    p.openingBalance = typedAmount(openingBalance_->text().trimmed());
    p.firstPage = reporting::listingNumber(firstPage_->text());
    p.business = reporting::listingNumber(business_->text());
    return p;
}

void CashBookWindow::ok()
{
    CashBookParameters parameters;
    // parameters is assigned in the read step, where typedAmount may throw, and is then used by
    // the print step. Each run gets a new printer from printer_.
    reporting::printListingAndClose(
        this, ui_, [&] { parameters = readBoxes(); },
        [&] { return CashBook(printer_(session_, ui_)).run(parameters).printed; });
}

void registerCashBookWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    // The printer source is handed on to each window the registry creates.
    chart::registerListingWindow<CashBookWindow>(registry, session::window_keys::livroCaixa, std::move(printer));
}

}  // namespace books
