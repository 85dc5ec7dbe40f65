#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>

// The batch model every journal entry of the program is written in: a
// header (Lotectb) keyed by branch, number and type, and its entry lines
// (Loteictb), each debiting or crediting one account by one amount.
namespace entries {

inline constexpr qint64 largestBatchNumber = 99999999;
// Type 99 takes no line keyed by hand.
inline constexpr int reservedBatchType = 99;
// The origin tag of the batches keyed in the batch entry windows.
inline const QString keyedOrigin = QStringLiteral("C");

enum class Side { Debit = 0, Credit = 1 };

inline Side opposite(Side side)
{
    return side == Side::Debit ? Side::Credit : Side::Debit;
}

struct BatchKey {
    int branch = 0;
    qint64 number = 0;
    int type = 0;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

// The stored summary of a batch: the sums of its debit and credit lines,
// each amount taken to four decimals and added exactly.
struct BatchTotals {
    Money debit;
    Money credit;
    qint64 lineCount = 0;
    Money balance() const { return debit - credit; }
    bool balanced() const { return debit == credit; }
};

}  // namespace entries
