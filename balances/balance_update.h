#pragma once

#include <QString>
#include <QStringList>

class Ui;

namespace session {
struct SessionContext;
}

namespace balances {

// The balance update ("Atualização de Saldos"): rebuilds the branch's Slcon
// rows month by month from the entry lines. Each month M takes the totals of
// the month before, each truncated to whole cents, and adds M's lines, each
// amount truncated to whole cents (and rewritten so when it had more
// decimals), one row per account and business.
//
// A month is one unit of work, done by a few statements over M's lines and
// the rows of the month before, summed in fixed point: a run stopped at any
// moment leaves every month either as it was or wholly rebuilt, and running
// it again repairs the rest. Before a month is changed every one of its rows
// is locked, as an edit would lock it; a row another workstation holds is
// asked about ("Registro bloqueado"), and giving up leaves that month as it
// was while the run goes on with the next.
class BalanceUpdate {
public:
    BalanceUpdate(session::SessionContext& session, Ui& ui);

    // Months as keys "YYYYMM". Asks "Confirma atualização dos saldos ?"
    // first. False when not confirmed, the range is refused (told), or a
    // month was left as it was (told).
    bool run(const QString& firstMonth, const QString& lastMonth);

    // Rebuilds one month; false when it was left as it was.
    bool updateMonth(const QString& month);

    int monthsUpdated() const { return monthsUpdated_; }
    const QStringList& monthsLeft() const { return monthsLeft_; }
    const QStringList& monthsSkipped() const { return monthsSkipped_; }

private:
    void repairFirstMonth(const QString& month);
    QString processingMonth() const;

    session::SessionContext& session_;
    Ui& ui_;
    int monthsUpdated_ = 0;
    QStringList monthsLeft_;
    QStringList monthsSkipped_;
};

}  // namespace balances
