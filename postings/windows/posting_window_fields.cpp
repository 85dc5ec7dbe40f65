#include "postings/windows/posting_window_fields.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/typed_values.h"
#include "postings/posting_choices.h"
#include "ui/enter_key.h"

#include <QComboBox>
#include <QLineEdit>

namespace postings {

std::optional<qint64> typedNumber(const QLineEdit* box, Ui& ui)
{
    const auto number = db::typedInteger(box->text());
    if (!number)
        ui.error(db::engine_text::notAValidInteger(box->text()));
    return number;
}

std::optional<QDate> typedPostingDate(const QLineEdit* box, Ui& ui)
{
    QString text = box->text().trimmed();
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    const auto date = parseDate(text);
    if (!date)
        ui.error(db::engine_text::notAValidDate(box->text()));
    return date;
}

QLineEdit* digitsBox(QWidget* parent, const QString& objectName, int width, const QString& preset)
{
    auto* box = new QLineEdit(preset.isNull() ? QString(width, QLatin1Char('0')) : preset, parent);
    box->setObjectName(objectName);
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

}  // namespace postings
