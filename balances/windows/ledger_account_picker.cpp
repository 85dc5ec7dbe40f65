/*
 * Keeps a code box and a name list in step around current_, the last accepted account. Typing
 * moves the list selection without accepting; leaving the box checks the code through exists_; a
 * choice in the list becomes current without a lookup. Every change the code makes to the list's
 * selection blocks its signals, so only a user's choice reaches the activated handler.
 */
#include "balances/windows/ledger_account_picker.h"

#include "balances/ledger_inquiry.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "ui/enter_key.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace balances {

LedgerAccountPicker::LedgerAccountPicker(Ui& ui, std::function<bool(qint64)> exists, QWidget* parent)
    : QWidget(parent), ui_(ui), exists_(std::move(exists))
{
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("accountEdit"));
    box_->setMaxLength(6);
    box_->setMaximumWidth(box_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("accountList"));
    list_->setMinimumContentsLength(40);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
    layout->addWidget(list_, 1);
    ui::enterMovesToNextControl(box_);
    ui::enterMovesToNextControl(list_);
    connect(box_, &QLineEdit::textEdited, this, &LedgerAccountPicker::showInList);
    connect(box_, &QLineEdit::editingFinished, this, &LedgerAccountPicker::acceptTyped);
    connect(list_, &QComboBox::activated, this, [this](int item) {
        current_ = list_->itemData(item).toLongLong();
        showCurrent();
    });
}

void LedgerAccountPicker::setAccounts(const QList<entries::ListChoice>& byName)
{
    const QSignalBlocker block(list_);
    list_->clear();
    current_.reset();
    for (const entries::ListChoice& choice : byName) {
        const qint64 code = choice.code.toLongLong();
        list_->addItem(choice.name, code);
        // current_ ends as the smallest code although the list is by name: codes 300, 120, 450
        // make 120 current.
        current_ = current_ ? std::min(*current_, code) : code;
    }
    showCurrent();
}

bool LedgerAccountPicker::acceptTyped()
{
    const QString typed = box_->text().trimmed();
    // Unchanged text is accepted with no lookup, so leaving the box again costs nothing.
    if (current_ && typed == QString::number(*current_))
        return true;
    // The error box takes the focus and fires editingFinished again; the nested call returns false
    // instead of showing a second message.
    if (accepting_)
        return false;
    const QScopedValueRollback guard(accepting_, true);
    bool isNumber = false;
    const qint64 code = typed.toLongLong(&isNumber);
    bool found = false;
    if (!isNumber)
        ui_.error(db::engine_text::notAValidInteger(typed));
    else if (ui::runShowingError(ui_, [&] { found = exists_(code); }) && !found)
        ui_.error(accountMissingText);
    if (found)
        current_ = code;
    // On failure this puts the last accepted code back in the box and list.
    showCurrent();
    return found;
}

void LedgerAccountPicker::showCurrent()
{
    box_->setText(current_ ? QString::number(*current_) : QString());
    showInList(box_->text());
}

void LedgerAccountPicker::showInList(const QString& typed)
{
    bool isNumber = false;
    const qint64 code = typed.trimmed().toLongLong(&isNumber);
    const QSignalBlocker block(list_);
    // findData gives -1 for a code not listed, which clears the list's selection.
    list_->setCurrentIndex(isNumber ? list_->findData(code) : -1);
}

}  // namespace balances
