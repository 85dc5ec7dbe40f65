/*
 * The general ledger form: months, title and page boxes, an order choice, code, name and
 * classification ranges, batch and business boxes and three options. orderChosen enables only the
 * range boxes the chosen order uses; it runs once from the constructor and again on each radio
 * toggle. readBoxes turns the boxes into GeneralLedgerParameters. ok hands that read, along with a
 * title rewrite, and a GeneralLedger run to printListingAndClose. During the run the window title
 * shows each account number, and the caption is put back afterwards. The window is registered
 * under window_keys::razao.
 */
#include "books/windows/general_ledger_window.h"

#include "session/window_keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace books {

namespace {

// Local helper: name is Latin-1 text used as the check box's object name.
QCheckBox* optionBox(const QString& text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// Blank or whitespace-only text gives 0 without calling listingNumber. Anything else, such as "
// 12", goes to listingNumber untrimmed.
int optionalListingNumber(const QString& typed)
{
    return typed.trimmed().isEmpty() ? 0 : reporting::listingNumber(typed);
}

GeneralLedgerWindow::GeneralLedgerWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                         QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelRazao"));
    // Kept apart from the window title, because a run overwrites the title with account numbers
    // and restores it from caption_.
    caption_ = QStringLiteral("Emissao do Razao");
    setWindowTitle(caption_);
    buildControls();
    // Called once here so the enabled boxes match the default Classification order before any
    // radio toggles.
    orderChosen();
}

GeneralLedgerWindow::~GeneralLedgerWindow() = default;

void GeneralLedgerWindow::buildControls()
{
    // A default GeneralLedgerParameters supplies the starting title and ranges, so the boxes open
    // on the same values the parameters default to.
    const GeneralLedgerParameters defaults;
    auto* top = new QGridLayout;
    fromMonth_ = reporting::listingBox(QStringLiteral("fromMonth"), QString(), 7, this);
    toMonth_ = reporting::listingBox(QStringLiteral("toMonth"), QString(), 7, this);
    for (QLineEdit* month : {fromMonth_, toMonth_})
        month->setInputMask(QStringLiteral("99/9999;_"));
    title_ = reporting::listingBox(QStringLiteral("title"), defaults.title, 80, this);
    firstPage_ = reporting::listingBox(QStringLiteral("firstPage"), QStringLiteral("0001"), 4, this);
    printFromPage_ = reporting::listingBox(QStringLiteral("printFromPage"), QStringLiteral("0001"), 4, this);
    // When editing of the first page ends, its text is copied into the print-from box. Typing 0005
    // sets both boxes to 0005; a later change to printFromPage alone stands.
    connect(firstPage_, &QLineEdit::editingFinished, this, [this] { printFromPage_->setText(firstPage_->text()); });
    top->addWidget(new QLabel(QStringLiteral("Mes/Ano Inicial"), this), 0, 0);
    top->addWidget(fromMonth_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Mes/Ano Final"), this), 0, 2);
    top->addWidget(toMonth_, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Titulo do Relatorio"), this), 1, 0);
    top->addWidget(title_, 1, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Pagina Inicial"), this), 2, 0);
    top->addWidget(firstPage_, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Imprimir apartir da pág."), this), 2, 2);
    top->addWidget(printFromPage_, 2, 3);

    auto* orderBox = new QGroupBox(QStringLiteral("Ordem"), this);
    auto* orderLayout = new QHBoxLayout(orderBox);
    orderName_ = reporting::orderRadio(QStringLiteral("Nome"), "orderNome", orderBox);
    orderCode_ = reporting::orderRadio(QStringLiteral("Codigo"), "orderCodigo", orderBox);
    orderClassification_ = reporting::orderRadio(QStringLiteral("Classificacao"), "orderClassificacao", orderBox);
    // One QButtonGroup keeps the three radios exclusive.
    auto* orders = new QButtonGroup(this);
    for (QRadioButton* r : {orderName_, orderCode_, orderClassification_}) {
        orders->addButton(r);
        orderLayout->addWidget(r);
    }
    orderClassification_->setChecked(true);

    // ranges_ holds the code and name boxes and the digits validator that the other number boxes
    // share.
    ranges_ = reporting::makeCodeAndNameRanges(this, defaults.accounts.codeFrom, defaults.accounts.codeTo,
                                               defaults.accounts.nameFrom, defaults.accounts.nameTo, 35);
    auto* classification = new QGridLayout;
    classification->addWidget(new QLabel(QStringLiteral("Classificacao Inicial"), this), 0, 0);
    classification->addWidget(new QLabel(QStringLiteral("Classificacao Final"), this), 1, 0);
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        const int width = chart::classificationBoxWidth(i);
        classificationFrom_[i] = reporting::listingBox(QStringLiteral("classificationFrom%1").arg(i + 1),
                                                       defaults.accounts.classificationFrom[i], width, this);
        classificationTo_[i] = reporting::listingBox(QStringLiteral("classificationTo%1").arg(i + 1),
                                                     defaults.accounts.classificationTo[i], width, this);
        for (QLineEdit* edit : {classificationFrom_[i], classificationTo_[i]})
            edit->setValidator(ranges_.digits);
        classification->addWidget(classificationFrom_[i], 0, i + 1);
        classification->addWidget(classificationTo_[i], 1, i + 1);
    }

    auto* batches = new QGridLayout;
    // The batch boxes start at the full range, 00000001 to 99999999.
    batchFrom_ = reporting::listingBox(QStringLiteral("batchFrom"), QStringLiteral("00000001"), 8, this);
    batchTo_ = reporting::listingBox(QStringLiteral("batchTo"), QStringLiteral("99999999"), 8, this);
    batchType_ = reporting::listingBox(QStringLiteral("batchType"), QString(), 4, this);
    business_ = reporting::listingBox(QStringLiteral("business"), QStringLiteral("0"), 6, this);
    for (QLineEdit* edit : {batchFrom_, batchTo_, batchType_, business_})
        edit->setValidator(ranges_.digits);
    batches->addWidget(new QLabel(QStringLiteral("Lote Inicial"), this), 0, 0);
    batches->addWidget(batchFrom_, 0, 1);
    batches->addWidget(new QLabel(QStringLiteral("Lote Final"), this), 0, 2);
    batches->addWidget(batchTo_, 0, 3);
    batches->addWidget(new QLabel(QStringLiteral("Hifen"), this), 1, 0);
    batches->addWidget(batchType_, 1, 1);
    batches->addWidget(new QLabel(QStringLiteral("Negocio"), this), 1, 2);
    batches->addWidget(business_, 1, 3);

    dollar_ = optionBox(QStringLiteral("Emitir em Dolar"), "dollar", this);
    dailyTotals_ = optionBox(QStringLiteral("Emitir Total por Dia"), "dailyTotals", this);
    summaryOnly_ = optionBox(QStringLiteral("Somente resumo"), "summaryOnly", this);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {dollar_, dailyTotals_, summaryOnly_})
        options->addWidget(box);

    // Connected after the default radio was checked, so the constructor's orderChosen call sets
    // the first state. toggled fires for both the radio turned off and the one turned on, and
    // orderChosen gives the same result each time.
    for (QRadioButton* r : {orderName_, orderCode_, orderClassification_})
        connect(r, &QRadioButton::toggled, this, &GeneralLedgerWindow::orderChosen);
    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &GeneralLedgerWindow::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(orderBox);
    layout->addLayout(ranges_.grid);
    layout->addLayout(classification);
    layout->addLayout(batches);
    layout->addLayout(options);
    layout->addLayout(buttons_.layout);
}

void GeneralLedgerWindow::orderChosen()
{
    const chart::ChartListingOrder order = orderName_->isChecked()   ? chart::ChartListingOrder::Name
                                           : orderCode_->isChecked() ? chart::ChartListingOrder::Code
                                                                     : chart::ChartListingOrder::Classification;
    // chartListingBoxUse says which of the code, name and classification ranges the order uses.
    // Disabled boxes keep their text, and readBoxes still reads them.
    const chart::ChartListingBoxUse use = chart::chartListingBoxUse(order);
    ranges_.codeFrom->setEnabled(use.code);
    ranges_.codeTo->setEnabled(use.code);
    ranges_.nameFrom->setEnabled(use.name);
    ranges_.nameTo->setEnabled(use.name);
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        classificationFrom_[i]->setEnabled(use.classification);
        classificationTo_[i]->setEnabled(use.classification);
    }
}

GeneralLedgerParameters GeneralLedgerWindow::readBoxes() const
{
    GeneralLedgerParameters p;
    p.fromMonth = fromMonth_->text();
    p.toMonth = toMonth_->text();
    p.title = title_->text();
    p.firstPage = reporting::listingNumber(firstPage_->text());
    p.printFromPage = reporting::listingNumber(printFromPage_->text());
    // The same mapping as orderChosen: when neither Name nor Code is checked, the order is
    // Classification.
    p.accounts.order = orderName_->isChecked()   ? chart::ChartListingOrder::Name
                       : orderCode_->isChecked() ? chart::ChartListingOrder::Code
                                                 : chart::ChartListingOrder::Classification;
    p.accounts.codeFrom = reporting::listingNumber(ranges_.codeFrom->text());
    p.accounts.codeTo = reporting::listingNumber(ranges_.codeTo->text());
    p.accounts.nameFrom = ranges_.nameFrom->text();
    p.accounts.nameTo = ranges_.nameTo->text();
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        p.accounts.classificationFrom[i] = classificationFrom_[i]->text();
        p.accounts.classificationTo[i] = classificationTo_[i]->text();
    }
    p.batchFrom = reporting::listingNumber(batchFrom_->text());
    p.batchTo = reporting::listingNumber(batchTo_->text());
    // Batch type and business may be left blank and then read as 0; the other numbers go straight
    // to listingNumber.
    p.batchType = optionalListingNumber(batchType_->text());
    p.business = optionalListingNumber(business_->text());
    p.dollar = dollar_->isChecked();
    p.dailyTotals = dailyTotals_->isChecked();
    p.summaryOnly = summaryOnly_->isChecked();
    return p;
}

void GeneralLedgerWindow::ok()
{
    GeneralLedgerParameters parameters;
    reporting::printListingAndClose(
        this, ui_,
        [&] {
            parameters = readBoxes();
            // A non-empty title is written back into the box as ledgerPrintedTitle gives it,
            // before printing starts.
            if (!parameters.title.isEmpty())
                title_->setText(ledgerPrintedTitle(parameters));
        },
        [&] {
            GeneralLedger ledger(printer_(session_, ui_));
            // Each account number the run reports becomes the window title. processEvents lets the
            // window repaint while the run is still going.
            ledger.setAccountProgress([this](qint64 account) {
                setWindowTitle(QString::number(account));
                QCoreApplication::processEvents();
            });
            // The caption comes back also when the run fails.
            const std::unique_ptr<GeneralLedgerWindow, void (*)(GeneralLedgerWindow*)> caption(
                this, [](GeneralLedgerWindow* window) { window->setWindowTitle(window->caption_); });
            // The unique_ptr owns nothing: its deleter only sets caption_ back, and it runs when
            // this lambda returns or throws.
            return ledger.run(parameters).printed;
        });
}

void registerGeneralLedgerWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    // The printer source is handed on to each window the registry creates.
    chart::registerListingWindow<GeneralLedgerWindow>(registry, session::window_keys::razao, std::move(printer));
}

}  // namespace books
