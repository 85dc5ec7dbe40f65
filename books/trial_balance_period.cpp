/*
 * Turns the typed months of a trial balance into its period and title, and defines how a balance
 * is printed with its D/C mark. It also runs the common start of a trial balance: the title check,
 * then the month conversion, then the print-type confirmation. That order makes a bad month throw
 * before any dialog opens.
 */
#include "books/trial_balance_period.h"

#include "common/month.h"
#include "common/ui_port.h"
#include "database/engine_error.h"
#include "reporting/report_printer.h"

namespace books {

namespace {

QString monthOf(const QString& typed)
{
    const std::optional<QString> key = monthKeyFromTyped(typed.trimmed());
    if (!key)
        throw db::EngineError(db::engine_text::notAValidDate(QStringLiteral("01/") + typed.trimmed()));
    return *key;
}

}  // namespace

TrialBalancePeriod TrialBalancePeriod::fromTyped(const QString& firstTyped, const QString& lastTyped)
{
    TrialBalancePeriod period;
    period.first = monthOf(firstTyped);
    period.last = monthOf(lastTyped);
    // before and firstDay are derived only from first; last is not compared with first.
    period.before = previousMonth(period.first);
    period.firstDay = firstDayOfMonthKey(period.first);
    return period;
}

QString TrialBalancePeriod::printedTitle(const QString& title, bool dollar) const
{
    // first and last are YYYYMM, so mid(4,2) is the month and left(4) the year. For example,
    // 202403 and 202412 give " DE: 03/2024 A 12/2024".
    QString text = title + QStringLiteral(" DE: ") + first.mid(4, 2) + QLatin1Char('/') + first.left(4) +
                   QStringLiteral(" A ") + last.mid(4, 2) + QLatin1Char('/') + last.left(4);
    if (dollar)
        text += QStringLiteral(" EM DOLAR");
    return text;
}

MarkedBalance MarkedBalance::of(Money debits, Money credits)
{
    const Money difference = debits - credits;
    // Example: debits of 300 and credits of 500 give a difference of -200, printed as 200 with
    // "C".
    return {difference.abs(), difference.isPositive()   ? QStringLiteral("D")
                              : difference.isNegative() ? QStringLiteral("C")
                                                        : QStringLiteral(" ")};
}

QString missingTitleMessage()
{
    return QStringLiteral("Titulo do Relatorio tem que ser valido");
}

std::optional<TrialBalancePeriod> startTrialBalance(reporting::ReportPrinter& printer, Ui& ui, const QString& title,
                                                    const QString& firstMonth, const QString& lastMonth)
{
    if (title.trimmed().isEmpty()) {
        ui.warning(missingTitleMessage());
        return std::nullopt;
    }
    const TrialBalancePeriod period = TrialBalancePeriod::fromTyped(firstMonth, lastMonth);
    if (!printer.choosePrintTypeAndConfirm())
        return std::nullopt;
    return period;
}

}  // namespace books
