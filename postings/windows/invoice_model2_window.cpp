/*
 * Builds the window for model-2 outgoing invoice postings and runs that posting. The constructor
 * lays out the date rows, then one grid line per entry of model2Rows(): a cash box, plus an "A
 * Prazo" box when the row is not single. Each box is stored in boxes_ at the index the row gives,
 * followed by a 15-digit classification box, two business lists, the progress bar and the buttons.
 * act() hands runPosting a callback that copies every box into InvoiceModel2Fields and runs
 * InvoiceModel2Posting with the bar as its progress observer. The window closes only when
 * runPosting reports a run that was not refused.
 */
#include "postings/windows/invoice_model2_window.h"

#include "postings/invoice_model2_posting.h"
#include "postings/windows/invoice_window_parts.h"
#include "ui/enter_key.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace postings {

namespace {

// "labour" -> "Labour", "sales-5101" -> "Sales5101".
QString boxName(const QString& key)
{
    // Each dash-separated part gets its first letter upper-cased, so "sales-5101" splits into
    // "sales" and "5101" and becomes "Sales5101".
    QString name;
    for (const QString& part : key.split(QLatin1Char('-')))
        name += part.left(1).toUpper() + part.mid(1);
    // The "box" prefix is added here, so "labour" gives "boxLabour"; an empty key leaves just
    // "box".
    return QStringLiteral("box") + name;
}

}  // namespace

InvoiceModel2Window::InvoiceModel2Window(session::SessionContext& session, Ui& ui, QWidget* parent)
    : InvoicePostingWindow(QStringLiteral("foLeMovNFSaidas"), QStringLiteral("Le Movimento de Notas Fiscais de Saida"),
                           session, ui, parent)
{
    addDateRows();

    auto* group = new QGroupBox(QStringLiteral(" Contas "), this);
    auto* grid = new QGridLayout(group);
    int line = 0;
    // The grid line counter and the boxes_ index are independent: a row's boxes land in the slots
    // named by row.cash and row.term, which is what act() reads by index.
    for (const Model2Row& row : model2Rows()) {
        grid->addWidget(new QLabel(row.label, group), line, 0);
        const QString name = boxName(row.key);
        // A single row's box takes the bare name, while a paired row adds "Cash" and "Term", e.g.
        // "boxSales5101Cash".
        auto* cash = newAccountBox(group, row.single() ? name : name + QStringLiteral("Cash"));
        boxes_[static_cast<size_t>(row.cash)] = cash;
        grid->addWidget(cash, line, 1);
        if (!row.single()) {
            auto* term = newAccountBox(group, name + QStringLiteral("Term"));
            boxes_[static_cast<size_t>(row.term)] = term;
            grid->addWidget(new QLabel(QStringLiteral("A Prazo"), group), line, 2);
            grid->addWidget(term, line, 3);
        }
        ++line;
    }
    addWidgetRow(QString(), group);

    // The validator accepts zero to fifteen digits, so a blank classification is allowed; act()
    // trims before reading it.
    classification_ = addTextBox(QStringLiteral("Classificação"), QStringLiteral("classification"), {}, 15);
    classification_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), classification_));
    // Both business lists are filled the same way and differ only in object name and in the field
    // act() copies them into.
    business12_ = new QComboBox(this);
    business12_->setObjectName(QStringLiteral("businessTypes12"));
    fillBusinessList(business12_, session_, ui_);
    addWidgetRow(QStringLiteral("Cod. Negócio Nf Tipo 1 e 2"), business12_);
    business38_ = new QComboBox(this);
    business38_->setObjectName(QStringLiteral("businessTypes38"));
    fillBusinessList(business38_, session_, ui_);
    addWidgetRow(QStringLiteral("Cod. Negócio Nf Tipo 3 e 8"), business38_);

    addProgressBarRow();
    addButtons(QStringLiteral("Iniciar"), QStringLiteral("Fechar"));
}

void InvoiceModel2Window::act()
{
    // runPosting calls this only after both dates have been read, and passes the Ui that its
    // progress line uses.
    const bool ran = runPosting([&](const QDate& from, const QDate& to, Ui& progress) {
        InvoiceModel2Fields fields;
        fields.from = from;
        fields.to = to;
        for (int b = 0; b < model2BoxCount; ++b)
            fields.boxes[static_cast<size_t>(b)] = typedAccount(boxes_[static_cast<size_t>(b)]);
        fields.classification = classification_->text().trimmed();
        // The empty first entry that fillBusinessList adds carries 0, so "no choice" is sent as 0.
        fields.businessTypes12 = business12_->currentData().toLongLong();
        fields.businessTypes38 = business38_->currentData().toLongLong();
        InvoiceModel2Posting posting(session_, progress);
        // bar_ exists because the constructor called addProgressBarRow before any run can start.
        posting.setProgressObserver(barObserver(bar_));
        return posting.run(fields);
    });
    // ran is false when a date was rejected, when the posting failed, or when it was refused; in
    // each case the window stays open.
    if (ran)
        close();
}

}  // namespace postings
