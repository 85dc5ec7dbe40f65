#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>

namespace books {

// "%17.2n": an amount in 17 columns with thousands separators and cents.
QString amount17(Money amount);

// "%N.Nd": at least `digits` digits, zeros in front, the sign not counted.
QString zeroPadded(qint64 value, int digits);

// A date typed "dd/mm/yyyy"; any other text throws the conversion error
// "'x' is not a valid date" (EngineError).
QDate typedDate(const QString& typed);

// A month typed "MM/YYYY" as its key "YYYYMM"; any other text throws the
// conversion error.
QString typedMonth(const QString& typed);

// Debit and credit sums.
struct SideSums {
    Money debit;
    Money credit;

    void add(bool credit, Money amount) { (credit ? this->credit : debit) += amount; }
    Money balance() const { return debit - credit; }
    bool anyAboveZero() const { return debit.isPositive() || credit.isPositive(); }
    bool anyNonZero() const { return !debit.isZero() || !credit.isZero(); }
};

}  // namespace books
