/*
 * Writes the year-end closing batch. run logs the attempt, checkFields validates the fields and
 * fixes date_, month_ and batch_, and the batch's existing lines are counted. mayWrite then
 * decides whether to write again, and write does the rest inside one transaction. write rebuilds
 * the month, nets assets against liabilities into a profit or loss item and rebuilds again. It
 * then books the result item, one item per nonzero account of the classification range, and the
 * two result-account totals that balance them. ClosingItems drops every amount that is not above
 * zero and counts the rest.
 */
#include "balances/year_end_closing.h"

#include "balances/chart_account.h"
#include "balances/closing_balances.h"
#include "balances/month_rebuild.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "entries/batch_writer.h"
#include "session/audit_log.h"
#include "session/audit_log_texts.h"
#include "session/session_context.h"

#include <QRegularExpression>

namespace balances {

namespace {

namespace step {
// The window picks its label by comparing against these exact texts through isClosingStep, so
// changing one changes where it shows.
const QString rebuild = QStringLiteral("Zerando saldo");
const QString assets = QStringLiteral("Somando Ativo");
const QString liabilities = QStringLiteral("Somando Passivo");
const QString result = QStringLiteral("Grava Diferenca");
const QString closing = QStringLiteral("Encerrando balanco");
}  // namespace step

const QString profitText = QStringLiteral("VALOR LUCRO VERIFICADO NESSE EXERCICIO");
const QString lossText = QStringLiteral("VALOR PREJUIZO VERIFICADO NESSE EXERCICIO");
const QString closingText = QStringLiteral("ENCERRAMENTO DO BALANCO");
const QString closingOrigin = QStringLiteral("C");

const QString notWritten = QStringLiteral(" O encerramento não foi gerado.");

QString digitsOnly(QString text)
{
    // Only the slashes go: "12/2024" becomes "122024" for the audit text.
    return text.remove(QLatin1Char('/')).trimmed();
}

bool isClassification(const QString& text)
{
    // Exactly eight ASCII digits; "1234567" and "1234 5678" both fail.
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    return eightDigits.match(text).hasMatch();
}

// The items of one closing batch, each written only when above zero.
class ClosingItems {
public:
    ClosingItems(db::Database& database, const QDate& today, const entries::BatchKey& batch, const QDate& date,
                 const QString& month)
        : writer_(database, today), batch_(batch), date_(date), month_(month)
    {
    }

    void ensureHeader() { writer_.ensureHeader(batch_, date_, closingOrigin); }

    void append(qint64 account, entries::Side side, Money amount, const QString& history)
    {
        // Zero and negative amounts are dropped, so a zero result or an empty total writes no line
        // and is not counted.
        if (!amount.isPositive())
            return;
        entries::EntryLine line;
        line.batch = batch_;
        line.account = account;
        line.side = side;
        line.amount = amount;
        line.date = date_;
        line.month = month_;
        line.history = history;
        writer_.appendLine(line);
        ++written_;
    }

    int written() const { return written_; }

private:
    entries::BatchWriter writer_;
    entries::BatchKey batch_;
    QDate date_;
    QString month_;
    int written_ = 0;
};

}  // namespace

qint64 closingBatchNumber(const QDate& date)
{
    // Example: 31/12/2024 gives 2024 * 10000 + 12 * 100 + 31 = 20241231.
    return date.year() * 10000LL + date.month() * 100LL + date.day();
}

bool isClosingStep(const QString& progressText)
{
    return progressText == step::rebuild || progressText == step::assets || progressText == step::liabilities ||
           progressText == step::result || progressText == step::closing;
}

YearEndClosing::YearEndClosing(session::SessionContext& session, Ui& ui, QDate today)
    : session_(session), ui_(ui), today_(today)
{
}

bool YearEndClosing::run(const ClosingFields& fields, RepeatedClosing repeated)
{
    itemsWritten_ = 0;
    stoppedAsRepeated_ = false;
    // Logged before the fields are checked, so rejected and unconfirmed attempts are recorded too.
    session::writeAuditLog(session_, ui_, session::audit_window::yearEndClosing, session::audit_action::edit,
                           session::closingAuditText({fields.date, digitsOnly(fields.month), fields.classificationStart,
                                                      fields.classificationEnd, QString::number(fields.resultAccount),
                                                      QString::number(fields.liabilityAccount)}));
    try {
        // Confirmation is asked only once every field has passed.
        if (!checkFields(fields) || !ui_.confirm(QStringLiteral("Confirma encerramento")))
            return false;
        entries::BatchWriter counter(*session_.company, today_);
        // Counted outside the transaction; write counts again inside it and stops if the number
        // changed.
        const qint64 linesBefore = counter.sumLines(batch_).lineCount;
        if (linesBefore > 0 && !mayWrite(linesBefore, repeated)) {
            // Set on both a refusal and a No to the repeat question, so callers can tell these
            // apart from other false results.
            stoppedAsRepeated_ = true;
            return false;
        }
        return write(fields, linesBefore);
    } catch (const std::exception& e) {
        // Any exception from the checks, the count or the writing ends here, before write's unit
        // is committed.
        ui_.error(failureText(e) + notWritten);
        return false;
    }
}

bool YearEndClosing::checkFields(const ClosingFields& fields)
{
    const auto date = parseDate(fields.date.trimmed());
    if (!date) {
        ui_.error(QStringLiteral("Data do relatório inválida: \"%1\".").arg(fields.date) + notWritten);
        return false;
    }
    const auto month = monthKeyFromTyped(fields.month.trimmed());
    if (!month) {
        ui_.error(QStringLiteral("Mês / ano inválido: \"%1\" (use MM/AAAA).").arg(fields.month) + notWritten);
        return false;
    }
    for (const QString& classification : {fields.classificationStart, fields.classificationEnd}) {
        if (!isClassification(classification)) {
            ui_.error(QStringLiteral("Classificação inválida: \"%1\" (oito dígitos).").arg(classification) +
                      notWritten);
            return false;
        }
    }
    const std::pair<qint64, QString> accounts[] = {{fields.resultAccount, QStringLiteral("de resultado")},
                                                   {fields.liabilityAccount, QStringLiteral("do passivo")}};
    for (const auto& [account, role] : accounts) {
        if (!accountInChart(*session_.company, session_.branchCode, account)) {
            ui_.error(QStringLiteral("A conta %1 %2 não está cadastrada nesta filial.").arg(account).arg(role) +
                      notWritten);
            return false;
        }
    }
    // Stored only after every check passes, so a rejected run leaves the previous run's batch in
    // place.
    date_ = *date;
    month_ = *month;
    batch_ = {session_.branchCode, closingBatchNumber(date_), closingBatchType};
    return true;
}

bool YearEndClosing::mayWrite(qint64 linesBefore, RepeatedClosing repeated)
{
    const QString has = QStringLiteral("O lote de encerramento %1 (tipo %2) já tem %3 lançamento(s).")
                            .arg(batch_.number)
                            .arg(batch_.type)
                            .arg(linesBefore);
    // Append goes ahead silently, Refuse tells and stops, and Ask falls through to a Yes/No
    // question.
    switch (repeated) {
    case RepeatedClosing::Append:
        return true;
    case RepeatedClosing::Refuse:
        ui_.error(has + notWritten);
        return false;
    case RepeatedClosing::Ask:
        break;
    }
    return ui_.confirm(has + QStringLiteral(" Gravar o encerramento de novo lançaria cada item outra vez no mesmo "
                                            "lote.\nGravar o encerramento de novo?"));
}

bool YearEndClosing::monthNotRebuilt()
{
    // trimmed drops notWritten's leading space, since the text stands alone here.
    ui_.error(notWritten.trimmed());
    return false;
}

bool YearEndClosing::write(const ClosingFields& fields, qint64 linesBefore)
{
    db::Database& database = *session_.company;
    const int branch = session_.branchCode;
    db::Transaction unit(database);
    ClosingItems items(database, today_, batch_, date_, month_);
    // Another workstation may have written into the batch since it was counted.
    if (entries::BatchWriter(database, today_).sumLines(batch_).lineCount != linesBefore) {
        ui_.error(QStringLiteral("O lote de encerramento %1 foi alterado por outra estação.").arg(batch_.number) +
                  notWritten);
        return false;
    }
    // The first rebuild comes before any item, so the asset and liability sums read rebuilt
    // balances.
    ui_.progress(step::rebuild);
    if (!rebuildMonth(database, branch, month_, CarriedTotals::asStored, ui_))
        return monthNotRebuilt();
    ui_.progress(step::assets);
    const DebitCredit assets = sumOfFirstLevel(database, branch, month_, QStringLiteral("01"));
    ui_.progress(step::liabilities);
    const DebitCredit liabilities = sumOfFirstLevel(database, branch, month_, QStringLiteral("02"));
    // Assets net as debit minus credit and liabilities as credit minus debit.
    const Money a = assets.debit - assets.credit;
    const Money l = liabilities.credit - liabilities.debit;
    // Example: a = 1000.00 and l = 1200.50 give a loss of 200.50, debited to the liability account
    // and credited to the result account; a equal to l counts as a loss of zero, which writes no
    // item.
    const bool loss = l >= a;
    const Money result = (loss ? l - a : a - l).truncatedToCents();

    ui_.progress(step::result);
    items.ensureHeader();
    items.append(fields.liabilityAccount, loss ? entries::Side::Debit : entries::Side::Credit, result,
                 loss ? lossText : profitText);
    // This rebuild takes in the liability item just written and none of the items after it.
    ui_.progress(step::rebuild);
    if (!rebuildMonth(database, branch, month_, CarriedTotals::asStored, ui_))
        return monthNotRebuilt();
    items.ensureHeader();
    items.append(fields.resultAccount, loss ? entries::Side::Credit : entries::Side::Debit, result,
                 loss ? lossText : profitText);

    ui_.progress(step::closing);
    Money closedDebits;
    Money closedCredits;
    for (const StatementAccount& account :
         statementAccounts(database, branch, month_, fields.classificationStart, fields.classificationEnd)) {
        ui_.progress(account.classification);
        // Credit minus debit, cut to cents: credits of 500.00 and debits of 200.00 give 300.00,
        // which is debited to the account so it ends at zero and is added to closedCredits.
        const Money balance = (account.totals.credit - account.totals.debit).truncatedToCents();
        if (balance.isZero())
            continue;
        items.ensureHeader();
        if (balance.isPositive()) {
            closedCredits += balance;
            items.append(account.account, entries::Side::Debit, balance, closingText);
        } else {
            // A balance of -150.00 is credited back as 150.00 and adds 150.00 to closedDebits.
            closedDebits -= balance;
            items.append(account.account, entries::Side::Credit, -balance, closingText);
        }
    }
    items.ensureHeader();
    // The result account takes the opposite side of every zeroing item in two totals, so the
    // zeroing items net to zero.
    items.append(fields.resultAccount, entries::Side::Debit, closedDebits, closingText);
    items.append(fields.resultAccount, entries::Side::Credit, closedCredits, closingText);
    // The unit is committed only here; every earlier return leaves it uncommitted.
    unit.commit();
    // Set only on success; run reset it to 0 at its start.
    itemsWritten_ = items.written();
    return true;
}

}  // namespace balances
