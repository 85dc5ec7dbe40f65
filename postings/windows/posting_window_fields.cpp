/*
 * Reads and builds the boxes of the receivables posting windows. typedNumber and typedPostingDate
 * convert a box's text and report a bad value through the Ui, giving nullopt. The list fillers put
 * an empty entry with data 0 first and then the rows from the company database.
 * ReceivableRangeWindow lays out the shared rows with addRangeRows, which must come before
 * readRange. readRange then reads them back in a fixed order, stopping at the first box that
 * cannot be read.
 */
#include "postings/windows/posting_window_fields.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/typed_values.h"
#include "postings/posting_choices.h"
#include "ui/enter_key.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace postings {

std::optional<qint64> typedNumber(const QLineEdit* box, Ui& ui)
{
    // The error message quotes the box's text exactly as typed.
    const auto number = db::typedInteger(box->text());
    if (!number)
        ui.error(db::engine_text::notAValidInteger(box->text()));
    return number;
}

std::optional<QDate> typedPostingDate(const QLineEdit* box, Ui& ui)
{
    QString text = box->text().trimmed();
    // Trimmed, with '.' turned into '/', so day.month.year is read the same as day/month/year.
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    const auto date = parseDate(text);
    if (!date)
        ui.error(db::engine_text::notAValidDate(box->text()));
    return date;
}

QLineEdit* digitsBox(QWidget* parent, const QString& objectName, int width, const QString& preset)
{
    // Only a null preset, which is the default, fills the box with zeros, e.g. width 4 gives
    // "0000"; an empty but non-null preset leaves it empty.
    auto* box = new QLineEdit(preset.isNull() ? QString(width, QLatin1Char('0')) : preset, parent);
    box->setObjectName(objectName);
    // Only the length is limited here; no validator is set on this box.
    box->setMaxLength(width);
    ui::enterMovesToNextControl(box);
    return box;
}

void fillAccountList(QComboBox* list, db::Database& company, int branch)
{
    list->addItem(QString(), 0);
    for (const CodedName& account : accountsByCode(company, branch))
        list->addItem(QStringLiteral("%1 - %2").arg(account.code, 6, 10, QLatin1Char('0')).arg(account.name),
                      account.code);
}

void fillStandardHistoryList(QComboBox* list, db::Database& company)
{
    list->addItem(QString(), 0);
    for (const CodedName& history : standardHistoriesByName(company))
        list->addItem(history.name, history.code);
}

void ReceivableRangeWindow::addRangeRows(const QString& accountName, const QList<int>& levelWidths)
{
    branch_ = addTextBox(QStringLiteral("Gravar na Filial"), QStringLiteral("destinationBranch"), {}, 3);
    start_ = addDateBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    entryDate_ = addDateBox(QStringLiteral("Data Lancamento"), QStringLiteral("entryDate"));
    // The entry date starts as today, in the format formatDate gives.
    entryDate_->setText(formatDate(QDate::currentDate()));
    account_ = addTextBox(QStringLiteral("Codigo Conta"), accountName, QStringLiteral("000000"), 6);
    customerFrom_ =
        addTextBox(QStringLiteral("Clie/For Inicial"), QStringLiteral("customerFrom"), QStringLiteral("000000"), 6);
    // The defaults 000000..999999 cover every six-digit customer or supplier code.
    customerTo_ =
        addTextBox(QStringLiteral("Clie/For Final"), QStringLiteral("customerTo"), QStringLiteral("999999"), 6);
    auto* levels = new QWidget(this);
    auto* levelsLayout = new QHBoxLayout(levels);
    levelsLayout->setContentsMargins(0, 0, 0, 0);
    // One digits box per width, named level1, level2 and so on; each is prefilled with zeros of
    // its width.
    for (int i = 0; i < levelWidths.size(); ++i) {
        QLineEdit* box = digitsBox(levels, QStringLiteral("level%1").arg(i + 1), levelWidths[i]);
        levelsLayout->addWidget(box);
        levels_ << box;
    }
    addWidgetRow(QStringLiteral("Classificacao"), levels);
    system_ = new QComboBox(this);
    system_->setObjectName(QStringLiteral("system"));
    // Item order matters: index 1 is read as Payables at the end of readRange, and any other index
    // as Receivables.
    system_->addItems({QStringLiteral("Contas a Receber "), QStringLiteral("Contas a Pagar ")});
    addWidgetRow(QStringLiteral("Sistema"), system_);
    sides_ = new QComboBox(this);
    sides_->setObjectName(QStringLiteral("sides"));
    // Index 1 means debit only and 2 credit only, as mapped in readRange; 0 means all.
    sides_->addItems({QStringLiteral("Todos"), QStringLiteral("Debito"), QStringLiteral("Credito")});
    addWidgetRow(QStringLiteral("Tipo"), sides_);
}

bool ReceivableRangeWindow::readRange(Ui& ui, ReceivableRangeFields& fields, qint64& account) const
{
    const auto from = typedPostingDate(start_, ui);
    const auto to = from ? typedPostingDate(end_, ui) : std::nullopt;
    // The dates are chained so that only the first bad one is reported and the later ones are not
    // read.
    const auto entered = to ? typedPostingDate(entryDate_, ui) : std::nullopt;
    if (!entered)
        return false;
    // from and to are written before the numbers are checked, so on false `fields` may be partly
    // filled and should not be used.
    fields.from = *from;
    fields.to = *to;
    std::optional<qint64> numbers[4];
    // Read in this order, and the loop stops at the first box that fails, after showing its error.
    const QLineEdit* boxes[4] = {customerFrom_, customerTo_, branch_, account_};
    for (int i = 0; i < 4; ++i)
        if (!(numbers[i] = typedNumber(boxes[i], ui)))
            return false;
    fields.customerFrom = *numbers[0];
    fields.customerTo = *numbers[1];
    // The branch box is limited to three characters, so the value fits an int.
    fields.destinationBranch = static_cast<int>(*numbers[2]);
    account = *numbers[3];
    // Cleared first so that a reused `fields` does not collect levels from an earlier read.
    fields.levels.clear();
    for (const QLineEdit* box : levels_)
        fields.levels << box->text();
    fields.module = system_->currentIndex() == 1 ? ModuleSide::Payables : ModuleSide::Receivables;
    fields.sides = sides_->currentIndex() == 1   ? SideFilter::DebitOnly
                   : sides_->currentIndex() == 2 ? SideFilter::CreditOnly
                                                 : SideFilter::All;
    return true;
}

}  // namespace postings
