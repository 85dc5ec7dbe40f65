/*
 * Builds the end-of-run message from what a posting run gathered: report() always opens with the
 * lines and batches written, then adds only the counts above zero and the lists that have entries,
 * each list under its heading, and show() joins those lines into one text for a single box.
 */
#include "postings/posting_summary.h"

#include "common/ui_port.h"

namespace postings {

QStringList PostingSummary::report() const
{
    QStringList text{QStringLiteral("Lançamentos gravados: %1").arg(lines_),
                     QStringLiteral("Lotes gravados: %1").arg(batches_)};
    if (deleted_ > 0)
        text << QStringLiteral("Lançamentos anteriores substituídos: %1").arg(deleted_);
    if (accountsCreated_ > 0)
        text << QStringLiteral("Contas criadas: %1").arg(accountsCreated_);
    if (accountsChanged_ > 0)
        text << QStringLiteral("Contas alteradas: %1").arg(accountsChanged_);
    if (!skipped_.isEmpty()) {
        text << QStringLiteral("Não gravados:");
        text << skipped_;
    }
    if (!unbalanced_.isEmpty()) {
        text << QStringLiteral("Lotes que não fecham:");
        text << unbalanced_;
    }
    if (!notices_.isEmpty()) {
        text << QStringLiteral("Avisos:");
        text << notices_;
    }
    return text;
}

void PostingSummary::show(Ui& ui, const QString& caption) const
{
    const QString text = report().join(QLatin1Char('\n'));
    // Any line left out, batch that does not balance or notice makes the box a warning; counts
    // alone never do, so a run that replaced earlier lines still shows information.
    if (skipped_.isEmpty() && unbalanced_.isEmpty() && notices_.isEmpty())
        ui.info(text, caption);
    else
        ui.warning(text, caption);
}

}  // namespace postings
