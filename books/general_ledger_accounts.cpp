/*
 * Walks the chart-of-accounts table of one branch for the general ledger, handing out one account
 * at a time in name, code or classification order. The constructor picks the index that matches
 * the order and narrows the table to the branch, starting from the range's start key. next() moves
 * a cursor and decides, row by row, whether the range has ended or the row is passed over.
 * Classification bounds are compared as fixed-width joined strings: the range's are built once,
 * and each account's is built as it is read.
 */
#include "books/general_ledger_accounts.h"

#include "database/table.h"

#include <QVariantList>

namespace books {

namespace {

const QString& levelField(int box)
{
    // The names are built once, on the first call; box is zero-based, so box 0 gives "Nivel1".
    static const std::array<QString, chart::classificationBoxCount> names = [] {
        std::array<QString, chart::classificationBoxCount> n;
        for (int i = 0; i < chart::classificationBoxCount; ++i)
            n[i] = QStringLiteral("Nivel%1").arg(i + 1);
        return n;
    }();
    return names[box];
}

QString indexName(chart::ChartListingOrder order)
{
    switch (order) {
    case chart::ChartListingOrder::Name:
        return QStringLiteral("Descricao");
    case chart::ChartListingOrder::Code:
        return QString();
    default:
        // Order Classification, and any other value, reads the "Niveis" index.
        return QStringLiteral("Niveis");
    }
}

QVariantList startKey(const LedgerAccountRange& range, int branch)
{
    // The branch leads every key, matching the end key {branch} that the constructor sets.
    QVariantList key{branch};
    switch (range.order) {
    case chart::ChartListingOrder::Name:
        key << range.nameFrom;
        break;
    case chart::ChartListingOrder::Code:
        key << range.codeFrom;
        break;
    default:
        // Each classification box is trimmed before it goes into the key.
        for (const QString& box : range.classificationFrom)
            key << box.trimmed();
        break;
    }
    return key;
}

}  // namespace

QString joinedClassification(const chart::ClassificationBoxes& boxes)
{
    QString joined;
    for (int box = 0; box < chart::classificationBoxCount; ++box) {
        const int width = chart::classificationBoxWidth(box);
        // Each box is cut to its width and padded with spaces, so box boundaries line up and a
        // plain string comparison orders accounts box by box; with a box of width 2, "1" becomes
        // "1 ".
        joined += boxes[box].left(width).leftJustified(width, QLatin1Char(' '));
    }
    return joined;
}

LedgerAccountScan::LedgerAccountScan(db::Database& database, int branch, const LedgerAccountRange& range)
    : range_(range), classificationFrom_(joinedClassification(range.classificationFrom)),
      classificationTo_(joinedClassification(range.classificationTo)),
      accounts_(std::make_unique<db::Table>(database, QStringLiteral("Contas.DB")))
{
    // The index is set before open(), and the range, keyed on that index's fields, is set after
    // it.
    accounts_->setIndexName(indexName(range.order));
    accounts_->open();
    // The end key holds only the branch, so the table range runs to the branch's last account;
    // pastEnd() makes the finer stop.
    accounts_->setRange(startKey(range, branch), {branch});
}

LedgerAccountScan::~LedgerAccountScan() = default;

std::optional<LedgerAccount> LedgerAccountScan::next()
{
    for (;;) {
        // The first call moves to the range start; later calls move on from the account returned
        // last.
        if (started_) {
            accounts_->next();
        } else {
            accounts_->first();
            started_ = true;
        }
        if (accounts_->eof())
            return std::nullopt;
        LedgerAccount account = current();
        // Rows come in the range's order, so once one row is past the end, no later row can
        // qualify.
        if (pastEnd(account))
            return std::nullopt;
        // Only order Name filters by classification; in order Classification the start key and
        // pastEnd() already bound it, and order Code ignores it.
        if (range_.order == chart::ChartListingOrder::Name && outsideClassification(account))
            continue;
        return account;
    }
}

LedgerAccount LedgerAccountScan::current() const
{
    LedgerAccount account;
    account.code = accounts_->asInteger(QStringLiteral("Cod_Reduz"));
    account.name = accounts_->asString(QStringLiteral("Nome"));
    for (int box = 0; box < chart::classificationBoxCount; ++box)
        account.levels[box] = accounts_->asString(levelField(box));
    return account;
}

bool LedgerAccountScan::pastEnd(const LedgerAccount& account) const
{
    switch (range_.order) {
    case chart::ChartListingOrder::Name:
        return account.name.compare(range_.nameTo) > 0;
    case chart::ChartListingOrder::Code:
        return account.code > range_.codeTo;
    default:
        return joinedClassification(account.levels).compare(classificationTo_) > 0;
    }
}

bool LedgerAccountScan::outsideClassification(const LedgerAccount& account) const
{
    const QString joined = joinedClassification(account.levels);
    // Both bounds are inclusive: an account equal to either joined bound is kept.
    return joined.compare(classificationFrom_) < 0 || joined.compare(classificationTo_) > 0;
}

}  // namespace books
