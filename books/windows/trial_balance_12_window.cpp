/*
 * Builds the twelve-month trial balance dialog and prints from it. Its masked fields are made by
 * maskedField, and classificationOfMaskedText splits the two classification boxes back into level
 * codes when OK reads them. ok() passes printListingAndClose a step that fills
 * TwelveMonthParameters and a step that runs TwelveMonthTrialBalance on a printer from the printer
 * source.
 */
#include "books/windows/trial_balance_12_window.h"

#include "reporting/listing_page.h"
#include "session/window_keys.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace books {

namespace {

// Nine dot-separated groups of required digits; each group becomes one level code when the text is
// split.
const QString classificationMask = QStringLiteral("99.999.999.999.9999.999999.999999.999999.999999;_");

QLineEdit* maskedField(const QString& name, const QString& mask, const QString& text, QWidget* window)
{
    // The box is created without text, and the mask goes on before setText so the starting text is
    // laid into the mask's positions.
    QLineEdit* edit = reporting::listingBox(name, QString(), 32767, window);
    edit->setInputMask(mask);
    edit->setText(text);
    return edit;
}

}  // namespace

chart::ClassificationBoxes classificationOfMaskedText(const QString& text)
{
    // Splitting on the dots yields one piece per level. QStringList::value gives an empty string
    // where the text has fewer pieces than boxes, and pieces past the last box are dropped. For
    // example, "01.002" fills box 0 with 01 and box 1 with 002 and leaves the rest empty.
    const QStringList codes = text.split(QLatin1Char('.'));
    chart::ClassificationBoxes boxes;
    for (int box = 0; box < chart::classificationBoxCount; ++box)
        boxes[box] = codes.value(box);
    return boxes;
}

TwelveMonthWindow::TwelveMonthWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                                     QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), printer_(std::move(printer))
{
    setObjectName(QStringLiteral("foRelBalancete12Meses"));
    setWindowTitle(QStringLiteral("Balancete 12 meses"));
    // Default-constructed parameters supply the starting end of the classification range and the
    // revenue classification, so the window starts from the same values the parameters do.
    const TwelveMonthParameters defaults;
    firstMonth_ = maskedField(QStringLiteral("firstMonth"), QStringLiteral("99/9999;_"), QString(), this);
    lastMonth_ = maskedField(QStringLiteral("lastMonth"), QStringLiteral("99/9999;_"), QString(), this);
    classificationFrom_ = maskedField(QStringLiteral("classificationFrom"), classificationMask, QString(), this);
    // The default end of the range is held as separate level codes, so it is joined with dots to
    // fit the classification mask.
    classificationTo_ = maskedField(
        QStringLiteral("classificationTo"), classificationMask,
        QStringList(defaults.classificationTo.begin(), defaults.classificationTo.end()).join(QLatin1Char('.')), this);
    business_ = reporting::listingBox(QStringLiteral("business"), QStringLiteral("0"), 6, this);
    revenue_ = maskedField(QStringLiteral("revenueClassification"), QStringLiteral("99.999.999.999;_"),
                           defaults.revenueClassification, this);
    buttons_ = reporting::makeOkCancelRow(this);
    connect(buttons_.ok, &QPushButton::clicked, this, &TwelveMonthWindow::ok);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Mes/Ano Inicial"), firstMonth_);
    form->addRow(QStringLiteral("Mes/Ano Final"), lastMonth_);
    form->addRow(QStringLiteral("Classificacao Inicial"), classificationFrom_);
    form->addRow(QStringLiteral("Classificacao Final"), classificationTo_);
    form->addRow(QStringLiteral("Negocio"), business_);
    form->addRow(QStringLiteral("Class. Receita op. bruta"), revenue_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons_.layout);
}

void TwelveMonthWindow::ok()
{
    TwelveMonthParameters p;
    reporting::printListingAndClose(
        this, ui_,
        [&] {
            p.firstMonth = firstMonth_->text();
            p.lastMonth = lastMonth_->text();
            p.classificationFrom = classificationOfMaskedText(classificationFrom_->text());
            p.classificationTo = classificationOfMaskedText(classificationTo_->text());
            // Only the business box is converted to a number; the months and the revenue
            // classification are passed on as text.
            p.business = reporting::listingNumber(business_->text().trimmed());
            p.revenueClassification = revenue_->text();
        },
        [&] { return TwelveMonthTrialBalance(printer_(session_, ui_), ui_).run(p).printed; });
}

void registerTwelveMonthWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer)
{
    chart::registerListingWindow<TwelveMonthWindow>(registry, session::window_keys::balancete12Meses,
                                                    std::move(printer));
}

}  // namespace books
