/*
 * Small helpers of the entry panel: the focus order for each branch variant, and the parsing and
 * padding of typed codes.
 */
#include "entries/entry_panel.h"

namespace entries {

QList<PanelField> panelFocusOrder(int branchVariant)
{
    using F = PanelField;
    // The two orders differ only in where Date falls: after Outra Conta in these variants, after
    // Documento in the others.
    if (keepsOtherAccounts(branchVariant))
        return {F::BatchNumber, F::BatchType,  F::Account,      F::Counterpart, F::HistoryCode, F::History,
                F::Amount,      F::Side,       F::OtherAccount, F::Date,        F::Customer,    F::Document,
                F::Business,    F::CostCentre, F::Cheque,       F::Save};
    return {F::BatchNumber, F::BatchType,  F::Account,      F::Counterpart, F::HistoryCode, F::History,
            F::Amount,      F::Side,       F::OtherAccount, F::Customer,    F::Document,    F::Date,
            F::Business,    F::CostCentre, F::Cheque,       F::Save};
}

bool keepsOtherAccounts(int branchVariant)
{
    return branchVariant == 78 || branchVariant == 212 || branchVariant == 260;
}

std::optional<qint64> typedCode(const QString& typed)
{
    // Only spaces are removed: "1 2 3" gives 123, while "12a" and "-5" give nullopt. A leading
    // "+", which toLongLong would accept, is refused too.
    QString digits = typed;
    digits.remove(QLatin1Char(' '));
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok || value < 0 || digits.front() == QLatin1Char('+'))
        return std::nullopt;
    return value;
}

QString sixDigits(qint64 code)
{
    // 42 gives "000042"; longer codes are not cut.
    return QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
}

}  // namespace entries
