#include "assets/depreciation_amount.h"

#include "common/errors.h"

#include <limits>

namespace assets {

Money monthlyDepreciation(Money balance, Money annualRate, int usefulLife, bool lastMonth)
{
    // balance and rate are counts of ten-thousandths; the amount in cents is
    // balance × rate ÷ (10⁴ × 10⁴ × 1200) × 100.
    const __int128 product = static_cast<__int128>(balance.units()) * annualRate.units();
    const __int128 cents = product / (static_cast<__int128>(1200) * 1000000);  // toward zero
    if (cents > std::numeric_limits<qint64>::max() / Money::UnitsPerCent ||
        cents < std::numeric_limits<qint64>::min() / Money::UnitsPerCent)
        throw AppError(QStringLiteral("Valor da depreciação fora do limite."));
    const Money monthly = Money::fromCents(static_cast<qint64>(cents));
    if (!lastMonth)
        return monthly;
    return balance - monthly * (usefulLife - 1);
}

}  // namespace assets
