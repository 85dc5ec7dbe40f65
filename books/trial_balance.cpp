/*
 * Prints the trial balance listing. TrialBalance::run gets the period, starts a 132-column report
 * and drives one TrialBalanceRun through scan() and then finish() before closing the output. At
 * construction the run loads into hashes by reduced code the movement totals and, when a previous
 * balance is asked for, the balance totals before and at the end of the period. scan() walks the
 * branch's accounts in the chosen index order and filters them. It prints each account line and,
 * except in the Name order, opens and closes level groups with headings and totals. finish()
 * closes the open groups and prints the grand total.
 */
#include "books/trial_balance.h"

#include "books/trial_balance_figures.h"
#include "books/trial_balance_levels.h"
#include "books/trial_balance_period.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QVariantList>

namespace books {

namespace {

constexpr int pageWidth = 132;
// Lines kept free at the foot of each page: lastLine_ is linesPerPage minus this, and any line
// placed past it starts a new page.
constexpr int bottomMargin = 4;
constexpr int rightColumn = 115;  // PageWidth - 17
// scan() reports progress once every this many accounts read, including accounts that are skipped
// afterwards.
constexpr int progressEvery = 100;

const QString makerLine = QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA");

QString amountText(Money amount)
{
    // Amounts take 17 columns with two decimals, which is why writeBalance puts the mark at column
    // + 18.
    return textFormat(QStringLiteral("%17.2f"), {amount});
}

// The column of a level's heading and total texts.
int levelColumn(int level)
{
    // Level 1 starts at column 1, level 2 at 3, level 3 at 5, and every deeper level at 7.
    return level == 1 ? 1 : level == 2 ? 3 : level == 3 ? 5 : 7;
}

QString indexName(TrialBalanceOrder order)
{
    switch (order) {
    case TrialBalanceOrder::Name:
        return QStringLiteral("Descricao");
    case TrialBalanceOrder::Code:
        return QString();
    case TrialBalanceOrder::Classification:
        return QStringLiteral("Niveis");
    case TrialBalanceOrder::ClassificationName:
        return QStringLiteral("Nivel/Alfabetica");
    }
    return QString();
}

// The start of the index range is the branch followed by the typed lower bounds for the order;
// ClassificationName takes only the first groupLevels boxes, then the name. setRange gets the
// branch alone as its end, so the typed upper bound is enforced by passedBy during the scan.
QVariantList startKey(const TrialBalanceParameters& p, int branch)
{
    QVariantList key{branch};
    switch (p.order) {
    case TrialBalanceOrder::Name:
        key << p.nameFrom;
        break;
    case TrialBalanceOrder::Code:
        key << p.codeFrom;
        break;
    case TrialBalanceOrder::Classification:
        for (const QString& box : p.classificationFrom)
            key << box.trimmed();
        break;
    case TrialBalanceOrder::ClassificationName:
        for (int box = 0; box < groupLevels; ++box)
            key << p.classificationFrom[box].trimmed();
        key << p.nameFrom;
        break;
    }
    return key;
}

// The four amounts of an account, as printed.
struct AccountAmounts {
    MarkedBalance previous;
    Money debits;
    Money credits;
    MarkedBalance end;

    // Used to drop accounts that have nothing to show when zeroAccounts is off.
    bool isZero() const
    {
        return previous.amount.isZero() && debits.isZero() && credits.isZero() && end.amount.isZero();
    }
};

struct GroupSums {
    Money previousDebits;
    Money previousCredits;
    Money debits;
    Money credits;

    // The previous balance goes to the debit or credit side by its mark, and a mark other than "D"
    // or "C" adds to neither; the period's debits and credits always add.
    void add(const AccountAmounts& a)
    {
        if (a.previous.mark == QLatin1String("D"))
            previousDebits += a.previous.amount;
        else if (a.previous.mark == QLatin1String("C"))
            previousCredits += a.previous.amount;
        debits += a.debits;
        credits += a.credits;
    }
};

// The code and description of the group open at one level; the array starts empty, so the first
// account that reaches a level opens a group there.
struct Remembered {
    QString code;
    QString description;
};

class TrialBalanceRun {
public:
    // The hashes are filled once here, so amountsOf only does lookups; before_ and atEnd_ stay
    // empty unless previousBalance is set, and amountsOf reads them only in that case.
    TrialBalanceRun(reporting::ReportPrinter& printer, Ui& ui, const TrialBalanceParameters& p,
                    const TrialBalancePeriod& period)
        : printer_(printer), ui_(ui), p_(p), session_(printer.session()),
          title_(period.printedTitle(p.title, p.dollar)), levels_(*session_.company, session_.branchCode),
          lastLine_(printer.settings().linesPerPage - bottomMargin)
    {
        const FiguresFilter filter{session_.branchCode, p.business, p.dollar};
        if (p.previousBalance) {
            before_ = balanceTotals(*session_.company, filter, period.before);
            atEnd_ = balanceTotals(*session_.company, filter, period.last);
        }
        movements_ = movementTotals(*session_.company, filter, period.first, period.last);
    }

    void scan();
    void finish();
    reporting::ListingOutcome outcome;

private:
    bool passedBy(const db::Table& accounts) const;
    bool skipped(const db::Table& accounts) const;
    AccountAmounts amountsOf(qint64 code) const;
    void levelGroups(const db::Table& accounts);
    void closeGroup(int level, const db::Table* next);
    void heading(int level);
    bool hasTotal(int level) const;
    void accountLine(const db::Table& accounts, const AccountAmounts& a);
    void placeLine(int step = 1);
    void header();
    void writeBalance(int line, int column, const MarkedBalance& balance);

    reporting::ReportPrinter& printer_;
    Ui& ui_;
    const TrialBalanceParameters& p_;
    session::SessionContext& session_;
    const QString title_;
    const LevelTexts levels_;
    const int lastLine_;
    QHash<qint64, DebitCredit> before_;
    QHash<qint64, DebitCredit> atEnd_;
    QHash<qint64, DebitCredit> movements_;
    // The typed classification bounds are joined once and then compared as strings with
    // joinedLevels of each account in passedBy and skipped.
    const QString classificationFrom_ = typedClassification(p_.classificationFrom);
    const QString classificationTo_ = typedClassification(p_.classificationTo);
    // One entry per level, at index level - 1; every level's sums take each kept account, and a
    // level's entry is reset when its group closes.
    std::array<Remembered, groupLevels> remembered_{};
    std::array<GroupSums, groupLevels> sums_{};
    GroupSums grand_;
};

void TrialBalanceRun::scan()
{
    db::Table accounts(*session_.company, QStringLiteral("Contas.DB"));
    accounts.setIndexName(indexName(p_.order));
    accounts.open();
    // The range end bounds only the branch, so the loop has to stop itself through passedBy.
    accounts.setRange(startKey(p_, session_.branchCode), {session_.branchCode});
    const bool byName = p_.order == TrialBalanceOrder::Name;
    int read = 0;
    for (accounts.first(); !accounts.eof(); accounts.next()) {
        // In index order, every later record is also past the typed end, so the scan stops at the
        // first such record.
        if (passedBy(accounts))
            break;
        if (++read % progressEvery == 0)
            ui_.progress(QStringLiteral("Contas lidas: %1").arg(read));
        if (skipped(accounts))
            continue;
        const AccountAmounts amounts = amountsOf(accounts.asInteger(QStringLiteral("Cod_Reduz")));
        // With zeroAccounts off, an account whose four amounts are all zero is neither printed nor
        // summed.
        if (!p_.zeroAccounts && amounts.isZero())
            continue;
        // Groups are opened before the account is added to sums_, so its amounts land in the fresh
        // sums of any group it starts.
        if (!byName)
            levelGroups(accounts);
        const QString balancete = accounts.asString(QStringLiteral("Balancete"));
        // In the Name order every kept account prints. In the other orders an account whose
        // Balancete is neither "S" nor "N" gets no line unless includeBalanceteN is set, but its
        // amounts still go into the group and grand sums below.
        const bool lineShown =
            byName || p_.includeBalanceteN || balancete == QLatin1String("S") || balancete == QLatin1String("N");
        if (lineShown)
            accountLine(accounts, amounts);
        for (GroupSums& sums : sums_)
            sums.add(amounts);
        grand_.add(amounts);
    }
}

// Tells whether the record lies beyond the typed end for the active order: the name is compared
// with nameTo, the code with codeTo, and for both classification orders the joined level codes
// with classificationTo_.
bool TrialBalanceRun::passedBy(const db::Table& accounts) const
{
    switch (p_.order) {
    case TrialBalanceOrder::Name:
        return accounts.asString(QStringLiteral("Nome")).compare(p_.nameTo) > 0;
    case TrialBalanceOrder::Code:
        return accounts.asInteger(QStringLiteral("Cod_Reduz")) > p_.codeTo;
    case TrialBalanceOrder::Classification:
    case TrialBalanceOrder::ClassificationName:
        return joinedLevels(accounts, classificationFields).compare(classificationTo_) > 0;
    }
    // An order not handled above ends the scan at once.
    return true;
}

// Checks the bounds that the index doesn't order: the classification bounds in the Name order and
// the name bounds in ClassificationName. With onlyAssetsLiabilities the first level code must be
// "01" or "02". In the Name order only accounts whose Balancete is "N" pass; the other orders drop
// those accounts unless includeBalanceteN is set.
bool TrialBalanceRun::skipped(const db::Table& accounts) const
{
    if (p_.order == TrialBalanceOrder::Name) {
        const QString classification = joinedLevels(accounts, classificationFields);
        if (classification < classificationFrom_ || classification > classificationTo_)
            return true;
    }
    if (p_.order == TrialBalanceOrder::ClassificationName) {
        const QString name = accounts.asString(QStringLiteral("Nome"));
        if (name < p_.nameFrom || name > p_.nameTo)
            return true;
    }
    if (p_.onlyAssetsLiabilities) {
        const QString first = accounts.asString(levelField(1));
        if (first != QLatin1String("01") && first != QLatin1String("02"))
            return true;
    }
    const bool markedN = accounts.asString(QStringLiteral("Balancete")) == QLatin1String("N");
    if (p_.order == TrialBalanceOrder::Name)
        return !markedN;
    return markedN && !p_.includeBalanceteN;
}

AccountAmounts TrialBalanceRun::amountsOf(qint64 code) const
{
    // QHash::value gives a default DebitCredit for a code that has no movement.
    const DebitCredit moved = movements_.value(code);
    AccountAmounts a;
    a.debits = moved.debits;
    a.credits = moved.credits;
    if (p_.previousBalance) {
        const DebitCredit before = before_.value(code);
        const DebitCredit end = atEnd_.value(code);
        a.previous = MarkedBalance::of(before.debits, before.credits);
        a.end = MarkedBalance::of(end.debits, end.credits);
    } else {
        // Without the previous balance, the previous amount is zero and the end balance is the
        // period's movement alone.
        a.previous = MarkedBalance::of(Money(), Money());
        a.end = MarkedBalance::of(a.debits, a.credits);
    }
    return a;
}

// Finds the first level whose code differs from the remembered one, closes every group from the
// deepest level up to it, then prints headings from that level down. For example, with remembered
// codes 01/001 and an account at 01/002, level 1 matches and level 2 differs. Levels groupLevels
// down to 2 are closed, which stores the account's codes, and heading(2) prints level 2 and the
// levels below it. When every level matches, nothing is printed.
void TrialBalanceRun::levelGroups(const db::Table& accounts)
{
    // When currentLine is already past lastLine_, a new page starts before any closing totals are
    // written.
    if (printer_.currentLine > lastLine_)
        header();
    for (int level = 1; level <= groupLevels; ++level) {
        if (accounts.asString(levelField(level)) == remembered_[level - 1].code)
            continue;
        // Closing runs deepest first, so inner totals print before outer ones and every level from
        // here down stores the account's code.
        for (int closing = groupLevels; closing >= level; --closing)
            closeGroup(closing, &accounts);
        heading(level);
        return;
    }
}

// Levels up to 4 have a total when their code isn't empty, level 5 also needs a code other than
// "0000", and deeper levels need a description; heading skips levels 5 and deeper by the same
// tests.
bool TrialBalanceRun::hasTotal(int level) const
{
    const Remembered& r = remembered_[level - 1];
    if (level <= 4)
        return !r.code.isEmpty();
    if (level == 5)
        return !r.code.isEmpty() && r.code != QLatin1String("0000");
    return !r.description.isEmpty();
}

// Prints the level's total line when hasTotal allows it. When a next account is given, it then
// stores that account's code and its description from levels_ for the level. The level's sums are
// reset either way. finish passes nullptr.
void TrialBalanceRun::closeGroup(int level, const db::Table* next)
{
    if (hasTotal(level)) {
        const GroupSums& s = sums_[level - 1];
        placeLine();
        const int line = printer_.currentLine;
        printer_.pageWrite(line, levelColumn(level), QStringLiteral("TOTAL ") + remembered_[level - 1].description);
        writeBalance(line, 54, MarkedBalance::of(s.previousDebits, s.previousCredits));
        printer_.pageWrite(line, 73, amountText(s.debits));
        printer_.pageWrite(line, 92, amountText(s.credits));
        // The end column is the previous sums plus the group's movements, netted by
        // MarkedBalance::of.
        writeBalance(line, 111, MarkedBalance::of(s.previousDebits + s.debits, s.previousCredits + s.credits));
    }
    if (next) {
        const QString code = next->asString(levelField(level));
        remembered_[level - 1] = {code, levels_.text(level, code).description};
    }
    sums_[level - 1] = GroupSums();
}

// Every heading line is placed with the page check, so that no line of a
// heading falls below the page.
void TrialBalanceRun::heading(int level)
{
    if (level == 1 && printer_.currentLine != 6)
        printer_.currentLine = reporting::ReportPrinter::startLineFor(printer_.settings().linesPerPage);
    for (int l = level; l <= groupLevels; ++l) {
        const Remembered& r = remembered_[l - 1];
        if (l == 5 && (r.code.isEmpty() || r.code == QLatin1String("0000")))
            continue;
        if (l > 5 && r.description.isEmpty())
            continue;
        placeLine();
        printer_.pageWrite(printer_.currentLine, levelColumn(l), r.description);
    }
}

void TrialBalanceRun::accountLine(const db::Table& accounts, const AccountAmounts& a)
{
    placeLine();
    const int line = printer_.currentLine;
    // The reduced code is printed as six zero-padded digits at column 9 and the name padded to 40
    // columns at column 17.
    printer_.pageWrite(line, 9, textFormat(QStringLiteral("%6.6d"), {accounts.asInteger(QStringLiteral("Cod_Reduz"))}));
    printer_.pageWrite(line, 17, textFormat(QStringLiteral("%-40s"), {accounts.asString(QStringLiteral("Nome"))}));
    // The previous balance column stays blank unless previousBalance is set.
    if (p_.previousBalance)
        writeBalance(line, 54, a.previous);
    printer_.pageWrite(line, 73, amountText(a.debits));
    printer_.pageWrite(line, 92, amountText(a.credits));
    writeBalance(line, 111, a.end);
    ++outcome.lines;
}

void TrialBalanceRun::writeBalance(int line, int column, const MarkedBalance& balance)
{
    printer_.pageWrite(line, column, amountText(balance.amount));
    // The mark follows the 17-column amount after one space: at column 111 the amount fills 111 to
    // 127 and the mark goes at 129.
    printer_.pageWrite(line, column + 18, balance.mark);
}

// Closing from the deepest level prints the totals of the last open groups, which the Name order
// never opened. The grand end balance adds the previous sums only in the Name order; the other
// orders show the period's movements alone.
void TrialBalanceRun::finish()
{
    if (p_.order != TrialBalanceOrder::Name) {
        for (int level = groupLevels; level >= 1; --level)
            closeGroup(level, nullptr);
    }
    placeLine(2);
    const int line = printer_.currentLine;
    printer_.pageWrite(line, 17, QStringLiteral("TOTAL GERAL"));
    printer_.pageWrite(line, 73, amountText(grand_.debits));
    printer_.pageWrite(line, 92, amountText(grand_.credits));
    if (p_.order == TrialBalanceOrder::Name)
        writeBalance(line, 111,
                     MarkedBalance::of(grand_.previousDebits + grand_.debits, grand_.previousCredits + grand_.credits));
    else
        writeBalance(line, 111, MarkedBalance::of(grand_.debits, grand_.credits));
    printer_.pageEmit();
}

// Advances by step; when that passes lastLine_, a page header is printed and currentLine is set to
// 7, the line under the header's closing rule, where the caller then writes.
void TrialBalanceRun::placeLine(int step)
{
    printer_.currentLine += step;
    if (printer_.currentLine > lastLine_) {
        header();
        printer_.currentLine = 7;
    }
}

void TrialBalanceRun::header()
{
    reporting::startNumberedListingPage(printer_, printer_.pageNumber == 0, p_.firstPage);
    ++outcome.pages;
    printer_.pageWrite(1, 1, session_.moduleName + QLatin1Char(':') + session_.branchName);
    printer_.pageWrite(1, rightColumn, QStringLiteral("DATA.: ") + p_.date);
    printer_.pageWrite(2, 1, makerLine);
    printer_.pageWrite(3, 1, title_);
    printer_.pageWrite(3, rightColumn, QStringLiteral("FOLHA:") + QString::number(printer_.pageNumber));
    printer_.pageWrite(4, 1, reporting::listingRule(pageWidth));
    printer_.pageWrite(5, 9, QStringLiteral("CODIGO"));
    printer_.pageWrite(5, 24, QStringLiteral("DESCRICAO DA CONTA"));
    printer_.pageWrite(5, 57, QStringLiteral("SALDO ANTERIOR"));
    printer_.pageWrite(5, 84, QStringLiteral("DEBITO"));
    printer_.pageWrite(5, 102, QStringLiteral("CREDITO"));
    printer_.pageWrite(5, 117, QStringLiteral("SALDO ATUAL"));
    printer_.pageWrite(6, 1, reporting::listingRule(pageWidth));
    printer_.currentLine = 6;
}

}  // namespace

// Starts from a default ChartListingBoxUse and turns off the boxes the order doesn't bound: the
// code for Name, Classification and ClassificationName, the name for Classification, and the name
// and classification for Code.
chart::ChartListingBoxUse trialBalanceBoxUse(TrialBalanceOrder order)
{
    chart::ChartListingBoxUse use;
    switch (order) {
    case TrialBalanceOrder::Name:
        use.code = false;
        break;
    case TrialBalanceOrder::Code:
        use.name = use.classification = false;
        break;
    case TrialBalanceOrder::Classification:
        use.code = use.name = false;
        break;
    case TrialBalanceOrder::ClassificationName:
        use.code = false;
        break;
    }
    return use;
}

TrialBalance::TrialBalance(reporting::ReportPrinter& printer, Ui& ui) : printer_(printer), ui_(ui) {}

// When startTrialBalance gives no period, an empty outcome returns before the report starts. The
// run's constructor reads all totals before the ReportOutput exists. scan must come before finish
// because finish closes the groups that scan opened. printed is set only after output.close()
// returns.
reporting::ListingOutcome TrialBalance::run(const TrialBalanceParameters& parameters)
{
    const std::optional<TrialBalancePeriod> period =
        startTrialBalance(printer_, ui_, parameters.title, parameters.firstMonth, parameters.lastMonth);
    if (!period)
        return {};
    printer_.startReport(pageWidth);
    TrialBalanceRun run(printer_, ui_, parameters, *period);
    reporting::ReportOutput output(printer_);
    run.scan();
    run.finish();
    output.close();
    run.outcome.printed = true;
    return run.outcome;
}

}  // namespace books
