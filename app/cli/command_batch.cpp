/*
 * Implements the batch subcommands. show, totals and delete parse "NUMBER --type TYPE", open a
 * session, select the batch through BatchEntry and act on it. list queries Lotectb directly, while
 * headers-from-lines and copy are passed to runHeadersFromLinesCommand and runBatchCopyCommand.
 * Every record goes out as one pipe-separated line through writeLine.
 */
#include "app/cli/cli_errors.h"
#include "app/cli/command_entries.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/named_options.h"

#include "common/dates.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "entries/batch_entry.h"

namespace cli {

namespace {

// The batch key read from the command line: its number and its type.
struct BatchArguments {
    qint64 number = 0;
    int type = 0;
};

// "N --type T".
BatchArguments readBatch(const QString& command, const QStringList& arguments)
{
    // The number must come first; after it only --type is accepted. A repeated --type keeps the
    // last value.
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("Uso: batch %1 NUMERO --type TIPO").arg(command));
    BatchArguments batch;
    batch.number = parseLong(QStringLiteral("batch %1").arg(command), arguments.first());
    OptionReader reader(arguments.mid(1));
    bool typed = false;
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--type"))) {
            batch.type = parseIntegerInRange(QStringLiteral("--type"), *v, 1, 32767);
            typed = true;
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para batch: %1").arg(reader.peek()));
        }
    }
    if (!typed)
        throw UsageError(QStringLiteral("A opção --type é obrigatória."));
    return batch;
}

// Reports a missing batch through the Ui instead of throwing, so callers return exitFailure and no
// usage text is shown.
bool selectOrSay(entries::BatchEntry& entry, const BatchArguments& batch, Ui& ui)
{
    if (entry.selectBatch(batch.number, batch.type))
        return true;
    ui.error(QStringLiteral("Lote não encontrado nesta filial: %1 tipo %2").arg(batch.number).arg(batch.type));
    return false;
}

// The single place where amounts get their text form, so every amount column in this file is
// formatted alike.
QString amount(Money value)
{
    return formatNumberBr(value);
}

int showBatch(CliContext& context, const QStringList& arguments)
{
    const BatchArguments batch = readBatch(QStringLiteral("show"), arguments);
    auto s = openCommandSession(context);
    entries::BatchEntry entry(s->session, context.ui);
    if (!selectOrSay(entry, batch, context.ui))
        return exitFailure;
    const entries::BatchTotals stored = entry.storedTotals();
    // Header record: "lote", branch, batch number, type, date, origin, then the stored debit and
    // credit totals.
    writeLine(QStringList{QStringLiteral("lote"), QString::number(s->session.branchCode), QString::number(batch.number),
                          QString::number(batch.type), formatDate(entry.batchDate()), entry.batchOrigin(),
                          amount(stored.debit), amount(stored.credit)}
                  .join(QLatin1Char('|')));
    // This loop variable shadows the totals above; here stored is one saved line together with its
    // id.
    for (const auto& stored : entry.lines()) {
        const auto& l = stored.line;
        writeLine(QStringList{QStringLiteral("linha"), QString::number(stored.id), QString::number(l.account),
                              l.side == entries::Side::Debit ? QStringLiteral("D") : QStringLiteral("C"),
                              amount(l.amount), formatDate(l.date), l.history, QString::number(l.historyCode),
                              l.document, QString::number(l.business), l.costCentre, l.cheque}
                      .join(QLatin1Char('|')));
    }
    // Trimmed so any spaces around balanceText do not enter the field.
    writeLine(QStringList{QStringLiteral("saldo"), entry.balanceText().trimmed()}.join(QLatin1Char('|')));
    return exitOk;
}

int batchTotals(CliContext& context, const QStringList& arguments)
{
    const BatchArguments batch = readBatch(QStringLiteral("totals"), arguments);
    auto s = openCommandSession(context);
    entries::BatchEntry entry(s->session, context.ui);
    // The || short-circuits, so totals are recomputed only when the batch was found.
    if (!selectOrSay(entry, batch, context.ui) || !entry.recomputeTotals(true))
        return exitFailure;
    // Read after recomputeTotals, so the printed values are the recomputed ones.
    const entries::BatchTotals totals = entry.storedTotals();
    writeLine(
        QStringList{amount(totals.debit), amount(totals.credit), entry.balanceText().trimmed()}.join(QLatin1Char('|')));
    // Exit 1 when debits and credits differ, even though the totals were printed.
    return totals.balanced() ? exitOk : exitFailure;
}

int deleteBatch(CliContext& context, const QStringList& arguments)
{
    const BatchArguments batch = readBatch(QStringLiteral("delete"), arguments);
    auto s = openCommandSession(context);
    entries::BatchEntry entry(s->session, context.ui);
    if (!selectOrSay(entry, batch, context.ui) || !entry.excluirLote())
        return exitFailure;
    // A batch still current after excluirLote means the header stayed because some lines were
    // kept; none means the batch was removed as well.
    writeLine(entry.currentBatch() ? QStringLiteral("Lançamentos excluídos; o lote ficou com lançamentos "
                                                    "anteriores à data de processamento.")
                                   : QStringLiteral("Lote excluído."));
    return exitOk;
}

int listBatches(CliContext& context, const QStringList& arguments)
{
    const QStringList names{QStringLiteral("--from"), QStringLiteral("--to")};
    auto values = readNamedOptions(QStringLiteral("batch list"), arguments, names);
    // Both dates are optional; an invalid QDate stands for "no bound" and leaves its clause and
    // its binding out.
    const QDate from = values.count(names[0]) ? parseDateOption(names[0], values[names[0]]) : QDate();
    const QDate to = values.count(names[1]) ? parseDateOption(names[1], values[names[1]]) : QDate();
    auto s = openCommandSession(context);
    // Clauses are appended and bound under the same conditions, so each :De or :Ate in the
    // statement has a value.
    QString statement = QStringLiteral("Select Num_Lote, Tipo_Lote, Dt_Movim, Sistema, TotLot_Deb, TotLot_Cre "
                                       "from Lotectb where Filial = :Filial");
    if (from.isValid())
        statement += QStringLiteral(" and Dt_Movim >= :De");
    if (to.isValid())
        statement += QStringLiteral(" and Dt_Movim <= :Ate");
    db::Query q(*s->session.company, statement + QStringLiteral(" order by Num_Lote, Tipo_Lote"));
    q.bind(QStringLiteral("Filial"), s->session.branchCode);
    if (from.isValid())
        q.bind(QStringLiteral("De"), from);
    if (to.isValid())
        q.bind(QStringLiteral("Ate"), to);
    q.open();
    for (; !q.eof(); q.next())
        writeLine(QStringList{q.asString(QStringLiteral("Num_Lote")), q.asString(QStringLiteral("Tipo_Lote")),
                              formatDate(q.asDate(QStringLiteral("Dt_Movim"))), q.asString(QStringLiteral("Sistema")),
                              amount(Money::fromDouble(q.asDouble(QStringLiteral("TotLot_Deb")))),
                              amount(Money::fromDouble(q.asDouble(QStringLiteral("TotLot_Cre"))))}
                      .join(QLatin1Char('|')));
    return exitOk;
}

}  // namespace

int runBatchCommand(CliContext& context, const QStringList& arguments)
{
    // value(0) gives an empty string when there are no arguments, which falls through to the usage
    // error.
    const QString action = arguments.value(0);
    if (action == QStringLiteral("show"))
        return showBatch(context, arguments.mid(1));
    if (action == QStringLiteral("totals"))
        return batchTotals(context, arguments.mid(1));
    if (action == QStringLiteral("delete"))
        return deleteBatch(context, arguments.mid(1));
    if (action == QStringLiteral("list"))
        return listBatches(context, arguments.mid(1));
    if (action == QStringLiteral("headers-from-lines"))
        return runHeadersFromLinesCommand(context, arguments.mid(1));
    if (action == QStringLiteral("copy"))
        return runBatchCopyCommand(context, arguments.mid(1));
    throw UsageError(QStringLiteral("Use batch show, totals, delete, list, headers-from-lines ou copy."));
}

}  // namespace cli
