/*
 * Builds the entry panel as a grid of labelled text boxes. Each box is kept in controls_ under its
 * PanelField, most boxes have a combo list beside them kept in lists_, and the "+" buttons ask the
 * owner to reread accounts or histories. The owner sets leaveAction; leaving a box calls it with
 * that box's field, and a refusal sends the focus back. The lists hold codes as item data:
 * choosing an item writes its code into the box and runs leaveAction. showPanel fills the boxes
 * from an EntryPanel and selects each list by code, and readPanel copies the boxes back. The
 * balance box, the counterpart "+" and the verified box exist only when Options asks for them.
 */
#include "entries/windows/entry_panel_widget.h"

#include "entries/windows/focus_change_action.h"
#include "ui/enter_key.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace entries {

namespace {

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

}  // namespace

EntryPanelWidget::EntryPanelWidget(Options options, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    // Column 3 holds the lists, so they take any spare width.
    grid->setColumnStretch(3, 1);
    int row = 0;

    batchNumber_ = addBox(PanelField::BatchNumber, "batchNumberEdit", 8);
    batchType_ = addBox(PanelField::BatchType, "batchTypeEdit", 5);
    auto* batchBoxes = new QHBoxLayout;
    batchBoxes->addWidget(batchNumber_);
    batchBoxes->addWidget(batchType_);
    grid->addWidget(label(QStringLiteral("Lote"), this), row, 0);
    grid->addLayout(batchBoxes, row, 1, 1, 2);
    // The balance is only for display: it is read-only and takes no focus, so Tab skips it, and
    // readPanel never reads it.
    if (options.balance) {
        balance_ = new QLineEdit(this);
        balance_->setObjectName(QStringLiteral("balanceEdit"));
        balance_->setReadOnly(true);
        balance_->setFocusPolicy(Qt::NoFocus);
        auto* balanceRow = new QHBoxLayout;
        balanceRow->addWidget(label(QStringLiteral("Saldo"), this));
        balanceRow->addWidget(balance_);
        balanceRow->addStretch();
        grid->addLayout(balanceRow, row, 3);
    }
    ++row;

    account_ = addBox(PanelField::Account, "accountEdit", 6);
    QToolButton* accountPlus = addPlus("accountPlusButton");
    grid->addWidget(label(QStringLiteral("Conta"), this), row, 0);
    grid->addWidget(account_, row, 1);
    grid->addWidget(accountPlus, row, 2);
    grid->addWidget(addList(PanelField::Account, "accountList"), row++, 3);
    connect(accountPlus, &QToolButton::clicked, this, [this] { emit accountsRereadAsked(PanelField::Account); });

    counterpart_ = addBox(PanelField::Counterpart, "counterpartEdit", 6);
    grid->addWidget(label(QStringLiteral("Contr.partida"), this), row, 0);
    grid->addWidget(counterpart_, row, 1);
    if (options.counterpartPlus) {
        QToolButton* counterpartPlus = addPlus("counterpartPlusButton");
        grid->addWidget(counterpartPlus, row, 2);
        connect(counterpartPlus, &QToolButton::clicked, this,
                [this] { emit accountsRereadAsked(PanelField::Account); });
    }
    grid->addWidget(addList(PanelField::Counterpart, "counterpartList"), row++, 3);

    historyCode_ = addBox(PanelField::HistoryCode, "historyCodeEdit", 5);
    QToolButton* historyPlus = addPlus("historyPlusButton");
    QComboBox* historyList = addList(PanelField::HistoryCode, "historyList");
    grid->addWidget(label(QStringLiteral("Historico"), this), row, 0);
    grid->addWidget(historyCode_, row, 1);
    grid->addWidget(historyPlus, row, 2);
    grid->addWidget(historyList, row++, 3);
    connect(historyPlus, &QToolButton::clicked, this, &EntryPanelWidget::historiesRereadAsked);
    // Leaving the history list takes the text of its current row.
    new ui::EnterKeyAction(historyList, [this] { focusNextChild(); });
    // The lambda reads history_ only when the focus leaves, after the constructor has created that
    // box. With no row chosen (index -1), the typed history is kept.
    new FocusChangeAction(historyList, QEvent::FocusOut, [this, historyList] {
        if (historyList->currentIndex() >= 0)
            history_->setText(historyList->currentText());
    });

    history_ = addBox(PanelField::History, "historyEdit", 60);
    // Like the balance, the reference is for display only. It is not in controls_, so
    // setFocusOrder and focusField never reach it, and readPanel does not copy it back.
    reference_ = new QLineEdit(this);
    reference_->setObjectName(QStringLiteral("referenceEdit"));
    reference_->setReadOnly(true);
    reference_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(history_, row, 1, 1, 3);
    grid->addWidget(reference_, row++, 4);

    amount_ = addBox(PanelField::Amount, "amountEdit", 20);
    // The item order must match the values of Side, because showPanel and readPanel cast between
    // the index and Side. Index -1 means no side has been chosen. The list is in controls_, but
    // leaving it is not watched.
    side_ = new QComboBox(this);
    side_->setObjectName(QStringLiteral("sideChoice"));
    side_->addItems({QStringLiteral("DEBITO"), QStringLiteral("CREDITO")});
    side_->setCurrentIndex(-1);
    controls_.insert(PanelField::Side, side_);
    ui::enterMovesToNextControl(side_);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amount_);
    amountRow->addWidget(label(QStringLiteral("D/C"), this));
    amountRow->addWidget(side_);
    amountRow->addStretch();
    grid->addWidget(label(QStringLiteral("Valor"), this), row, 0);
    grid->addLayout(amountRow, row++, 1, 1, 3);

    otherAccount_ = addBox(PanelField::OtherAccount, "otherAccountEdit", 5);
    QToolButton* otherPlus = addPlus("otherAccountPlusButton");
    grid->addWidget(label(QStringLiteral("Outra Conta"), this), row, 0);
    grid->addWidget(otherAccount_, row, 1);
    grid->addWidget(otherPlus, row, 2);
    grid->addWidget(addList(PanelField::OtherAccount, "otherAccountList"), row++, 3);
    connect(otherPlus, &QToolButton::clicked, this, [this] { emit accountsRereadAsked(PanelField::OtherAccount); });

    customer_ = addBox(PanelField::Customer, "customerEdit", 6);
    grid->addWidget(label(QStringLiteral("Cliente/Forn."), this), row, 0);
    grid->addWidget(customer_, row, 1);
    grid->addWidget(addList(PanelField::Customer, "customerList"), row++, 3);

    document_ = addBox(PanelField::Document, "documentEdit", 20);
    // A length of 0 keeps Qt's default limit; the input mask fixes the dd/mm/yyyy shape instead.
    date_ = addBox(PanelField::Date, "dateEdit", 0);
    date_->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* documentRow = new QHBoxLayout;
    documentRow->addWidget(document_);
    documentRow->addWidget(label(QStringLiteral("Data"), this));
    documentRow->addWidget(date_);
    documentRow->addStretch();
    grid->addWidget(label(QStringLiteral("Documento"), this), row, 0);
    grid->addLayout(documentRow, row++, 1, 1, 3);

    business_ = addBox(PanelField::Business, "businessEdit", 9);
    grid->addWidget(label(QStringLiteral("Negócio"), this), row, 0);
    grid->addWidget(business_, row, 1);
    grid->addWidget(addList(PanelField::Business, "businessList"), row++, 3);

    costCentre_ = addBox(PanelField::CostCentre, "costCentreEdit", 10);
    grid->addWidget(label(QStringLiteral("Custo"), this), row, 0);
    grid->addWidget(costCentre_, row, 1);
    grid->addWidget(addList(PanelField::CostCentre, "costCentreList"), row++, 3);

    cheque_ = addBox(PanelField::Cheque, "chequeEdit", 10);
    grid->addWidget(label(QStringLiteral("Cheque"), this), row, 0);
    grid->addWidget(cheque_, row, 1);
    if (options.verified) {
        verified_ = new QCheckBox(QStringLiteral("Conferido"), this);
        verified_->setObjectName(QStringLiteral("verifiedCheck"));
        controls_.insert(PanelField::Verified, verified_);
        ui::enterMovesToNextControl(verified_);
        grid->addWidget(verified_, row, 3);
    }
}

QLineEdit* EntryPanelWidget::addBox(PanelField field, const char* name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    // A length of 0 or less leaves QLineEdit's own limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    controls_.insert(field, box);
    ui::enterMovesToNextControl(box);
    // Each box built here gets the leave check; controls built by other means, such as the side
    // list and the verified box, do not.
    watchLeaving(box, field);
    return box;
}

QComboBox* EntryPanelWidget::addList(PanelField field, const char* name)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumContentsLength(25);
    lists_.insert(field, list);
    // The history list has no plain Enter handler here, because the constructor gives it an
    // EnterKeyAction whose move of the focus triggers the copy into the history box.
    if (field != PanelField::HistoryCode)
        ui::enterMovesToNextControl(list);
    // The customer list puts the focus in its box when a customer is chosen.
    connect(list, &QComboBox::activated, this,
            [this, field](int item) { chooseInList(field, item, field == PanelField::Customer); });
    return list;
}

QToolButton* EntryPanelWidget::addPlus(const char* name)
{
    auto* plus = new QToolButton(this);
    plus->setObjectName(QString::fromLatin1(name));
    plus->setText(QStringLiteral("+"));
    plus->setFocusPolicy(Qt::NoFocus);
    return plus;
}

void EntryPanelWidget::watchLeaving(QWidget* box, PanelField field)
{
    new FocusChangeAction(box, QEvent::FocusOut, [this, field] { leave(field); });
}

void EntryPanelWidget::leave(PanelField field)
{
    // The action's own message box moves the focus too; and a refusal puts
    // it back, which leaves the control that had just got it.
    if (leaving_ || !leaveAction || !isVisible())
        return;
    // The flag stays set while the action runs, so focus-outs caused by the action's own dialogs
    // return early instead of running it again.
    leaving_ = true;
    const bool accepted = leaveAction(field);
    leaving_ = false;
    if (!accepted)
        QTimer::singleShot(0, this, [this, field] { focusField(field); });
}

// The box takes the item's data (the code), not its shown name.
void EntryPanelWidget::chooseInList(PanelField field, int item, bool focusBox)
{
    const QComboBox* list = lists_.value(field);
    auto* box = qobject_cast<QLineEdit*>(controls_.value(field));
    if (!list || !box || item < 0)
        return;
    box->setText(list->itemData(item).toString());
    if (focusBox)
        box->setFocus(Qt::OtherFocusReason);
    // Choosing a history code does not run leaveAction. For the other fields its answer is
    // ignored, so a refused choice does not pull the focus back. leaving_ stops focus-outs caused
    // by the action from running it a second time.
    if (leaveAction && field != PanelField::HistoryCode) {
        leaving_ = true;
        leaveAction(field);
        leaving_ = false;
    }
}

void EntryPanelWidget::fillList(QComboBox* list, const QList<ListChoice>& choices)
{
    const QSignalBlocker block(list);
    // The selection survives a refill by its code. If the old code is not in the new choices,
    // findData gives -1 and no row stays selected; for example, code "12" refilled without 12 ends
    // with no row.
    const QString code = list->currentData().toString();
    list->clear();
    for (const ListChoice& choice : choices)
        list->addItem(choice.name, choice.code);
    selectCode(list, code);
}

void EntryPanelWidget::selectCode(QComboBox* list, const QString& code)
{
    const QSignalBlocker block(list);
    // A blank code clears the selection. The code is trimmed first, so " 12" finds the item whose
    // data is "12".
    list->setCurrentIndex(code.trimmed().isEmpty() ? -1 : list->findData(code.trimmed()));
}

void EntryPanelWidget::setAccounts(const QList<ListChoice>& accounts)
{
    // All three account lists get the same choices.
    for (PanelField field : {PanelField::Account, PanelField::Counterpart, PanelField::OtherAccount})
        fillList(lists_.value(field), accounts);
}

void EntryPanelWidget::setHistories(const QList<ListChoice>& histories)
{
    fillList(lists_.value(PanelField::HistoryCode), histories);
}

void EntryPanelWidget::setBusinesses(const QList<ListChoice>& businesses)
{
    fillList(lists_.value(PanelField::Business), businesses);
}

void EntryPanelWidget::setCostCentres(const QList<ListChoice>& costCentres)
{
    fillList(lists_.value(PanelField::CostCentre), costCentres);
}

void EntryPanelWidget::setCustomers(const QList<ListChoice>& customers)
{
    fillList(lists_.value(PanelField::Customer), customers);
}

// Histories are read for the whole database; businesses, cost centres and customers are read for
// the given branch.
void EntryPanelWidget::readOtherLists(db::Database& database, int branch)
{
    setHistories(historyChoices(database));
    setBusinesses(businessChoices(database, branch));
    setCostCentres(costCentreChoices(database, branch));
    setCustomers(customerChoices(database, branch));
}

void EntryPanelWidget::showPanel(const EntryPanel& panel)
{
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {batchNumber_, &panel.batchNumber}, {batchType_, &panel.batchType},     {account_, &panel.account},
        {counterpart_, &panel.counterpart}, {historyCode_, &panel.historyCode}, {history_, &panel.history},
        {reference_, &panel.reference},     {amount_, &panel.amount},           {otherAccount_, &panel.otherAccount},
        {customer_, &panel.customer},       {document_, &panel.document},       {date_, &panel.date},
        {business_, &panel.business},       {costCentre_, &panel.costCentre},   {cheque_, &panel.cheque},
    };
    for (const auto& [box, text] : boxes) {
        // Blocking stops the text-change signals only. Focus-out watching works through
        // FocusChangeAction, not through these signals, so it is not affected.
        const QSignalBlocker block(box);
        box->setText(*text);
    }
    // A panel with no side clears the D/C list to -1.
    side_->setCurrentIndex(panel.side ? static_cast<int>(*panel.side) : -1);
    if (verified_)
        verified_->setChecked(panel.verified);
    // In the other-account and customer boxes a code of "0" means none. Their lists then show no
    // row instead of looking up 0, while the box itself still shows "0".
    const auto zeroIsNone = [](const QString& code) { return code.trimmed() == QLatin1String("0") ? QString() : code; };
    selectCode(lists_.value(PanelField::Account), panel.account);
    selectCode(lists_.value(PanelField::Counterpart), panel.counterpart);
    selectCode(lists_.value(PanelField::HistoryCode), panel.historyCode);
    selectCode(lists_.value(PanelField::OtherAccount), zeroIsNone(panel.otherAccount));
    selectCode(lists_.value(PanelField::Customer), zeroIsNone(panel.customer));
    selectCode(lists_.value(PanelField::Business), panel.business);
    selectCode(lists_.value(PanelField::CostCentre), panel.costCentre);
}

void EntryPanelWidget::readPanel(EntryPanel& panel) const
{
    panel.batchNumber = batchNumber_->text();
    panel.batchType = batchType_->text();
    panel.account = account_->text();
    panel.counterpart = counterpart_->text();
    panel.historyCode = historyCode_->text();
    panel.history = history_->text();
    panel.amount = amount_->text();
    // An empty D/C list gives no side; otherwise the index becomes the Side value.
    panel.side =
        side_->currentIndex() < 0 ? std::nullopt : std::optional<Side>(static_cast<Side>(side_->currentIndex()));
    panel.otherAccount = otherAccount_->text();
    panel.customer = customer_->text();
    panel.document = document_->text();
    panel.date = date_->text();
    panel.business = business_->text();
    panel.costCentre = costCentre_->text();
    panel.cheque = cheque_->text();
    // Without a verified box, panel.verified keeps whatever value it had.
    if (verified_)
        panel.verified = verified_->isChecked();
}

void EntryPanelWidget::setBalance(const QString& text)
{
    if (balance_)
        balance_->setText(text);
}

void EntryPanelWidget::setBatchEditable(bool editable)
{
    for (QLineEdit* box : {batchNumber_, batchType_}) {
        box->setReadOnly(!editable);
        // A batch box that cannot be edited also takes no focus, so Tab passes over it.
        // StrongFocus lets it take the focus again.
        box->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void EntryPanelWidget::setCostCentreEnabled(bool enabled)
{
    costCentre_->setEnabled(enabled);
    // The cost centre list always exists, because the constructor adds it without any condition.
    lists_.value(PanelField::CostCentre)->setEnabled(enabled);
}

// Chains each field's box and then its list in the order given, with save at the end. Fields
// missing from either map are skipped, and controls not in the order keep their old place. For
// example, {Account, HistoryCode} gives accountEdit, accountList, historyCodeEdit, historyList,
// save.
void EntryPanelWidget::setFocusOrder(const QList<PanelField>& order, QWidget* save)
{
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (PanelField field : order) {
        if (QWidget* box = controls_.value(field))
            chain(box);
        if (QComboBox* list = lists_.value(field))
            chain(list);
    }
    if (save)
        chain(save);
}

void EntryPanelWidget::focusField(PanelField field)
{
    // A field with no control, such as Verified when that box was not built, does nothing.
    if (QWidget* box = controls_.value(field))
        box->setFocus(Qt::OtherFocusReason);
}

}  // namespace entries
