#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>

#include <optional>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace books {

// The months of a trial balance typed "MM/YYYY": first (S) and last (E)
// as "YYYYMM", the month before the first (P) and its first day (D0).
struct TrialBalancePeriod {
    QString first;
    QString last;
    QString before;
    QDate firstDay;

    // Throws db::EngineError with the conversion error of the first day
    // ("'01/13/2025' is not a valid date") when a month is not a month.
    static TrialBalancePeriod fromTyped(const QString& firstTyped, const QString& lastTyped);

    // title + " DE: MM/YYYY A MM/YYYY", and " EM DOLAR" in dollar mode.
    QString printedTitle(const QString& title, bool dollar) const;
};

// A balance as printed: its absolute value and its mark ("D" when the
// debits are larger, "C" when the credits are, a blank when equal).
struct MarkedBalance {
    Money amount;
    QString mark;

    static MarkedBalance of(Money debits, Money credits);
};

// The message of a trial balance run without a title.
QString missingTitleMessage();

// How a trial balance run starts: an empty title is refused with its
// message, the months are converted (throwing the conversion error), then
// the print type and "Confirma Emissao". nullopt when refused or answered No.
std::optional<TrialBalancePeriod> startTrialBalance(reporting::ReportPrinter& printer, Ui& ui, const QString& title,
                                                    const QString& firstMonth, const QString& lastMonth);

}  // namespace books
