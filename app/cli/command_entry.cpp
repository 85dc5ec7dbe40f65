/*
 * Adds, changes and deletes single batch lines through BatchEntry. fillPanel turns options into
 * panel boxes and runs each box's leave action in the order of panelOptions, so the entry's own
 * checks see the values as they would when typed. Change and delete first find the line's batch in
 * the session's branch and select it before acting on the line; add calls incluir first. A
 * successful save prints the ids of the saved lines.
 */
#include "app/cli/cli_errors.h"
#include "app/cli/command_entries.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "common/ui_port.h"
#include "database/query.h"
#include "entries/batch_entry.h"

#include <map>

namespace cli {

namespace {

// The boxes an option fills, and the action leaving the box runs.
struct PanelOption {
    const char* option;
    QString entries::EntryPanel::*box;
    // Runs after the box is filled; a false return stops the filling and makes the command fail.
    bool (entries::BatchEntry::*action)();  // null: none
    // True for options accepted only by add: --batch, --type and --counterpart are unknown
    // arguments to change.
    bool onlyWhenIncluding;
};

// In the order the boxes are left in the window: the history code brings
// its text, a typed text replaces it, and the other account's and the
// customer's names are appended after that.
const PanelOption panelOptions[] = {
    {"--batch", &entries::EntryPanel::batchNumber, nullptr, true},
    {"--type", &entries::EntryPanel::batchType, nullptr, true},
    {"--account", &entries::EntryPanel::account, &entries::BatchEntry::leaveAccount, false},
    {"--counterpart", &entries::EntryPanel::counterpart, &entries::BatchEntry::leaveCounterpart, true},
    {"--history-code", &entries::EntryPanel::historyCode, &entries::BatchEntry::leaveHistoryCode, false},
    {"--history", &entries::EntryPanel::history, nullptr, false},
    {"--other-account", &entries::EntryPanel::otherAccount, &entries::BatchEntry::leaveOtherAccount, false},
    {"--customer", &entries::EntryPanel::customer, &entries::BatchEntry::leaveCustomer, false},
    {"--document", &entries::EntryPanel::document, nullptr, false},
    {"--date", &entries::EntryPanel::date, nullptr, false},
    {"--business", &entries::EntryPanel::business, &entries::BatchEntry::leaveBusiness, false},
    {"--cost-centre", &entries::EntryPanel::costCentre, &entries::BatchEntry::leaveCostCentre, false},
    {"--cheque", &entries::EntryPanel::cheque, nullptr, false},
};

// Fills the entry panel from the options as the window's boxes would be
// typed and left. False when a box's action refused (its message shown).
bool fillPanel(entries::BatchEntry& entry, const QStringList& arguments, bool including)
{
    // Keyed by option, so a repeated option keeps its last value. The boxes are filled later in
    // panelOptions order, not in command-line order.
    std::map<QString, QString> typed;
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        bool known = false;
        // --debit and --credit set the side and the amount directly, with no leave action; if both
        // appear, the last one read decides the side.
        for (const QString& side : {QStringLiteral("--debit"), QStringLiteral("--credit")}) {
            if (auto v = reader.takeValue(side)) {
                entry.panel().side = side == QStringLiteral("--debit") ? entries::Side::Debit : entries::Side::Credit;
                entry.panel().amount = *v;
                known = true;
                break;
            }
        }
        for (const auto& o : panelOptions) {
            // Once an option has been taken in this pass, the remaining ones are skipped, so each
            // pass takes one option or ends in the usage error below.
            if (known || (o.onlyWhenIncluding && !including))
                continue;
            if (auto v = reader.takeValue(QString::fromLatin1(o.option))) {
                typed[QString::fromLatin1(o.option)] = *v;
                known = true;
            }
        }
        if (!known)
            throw UsageError(QStringLiteral("Argumento desconhecido para entry: %1").arg(reader.peek()));
    }
    // Checked before any box is filled, so an account that reads as code 0 is refused as an option
    // error rather than reaching the entry's checks.
    if (typed.count(QStringLiteral("--account")) && entries::typedCode(typed[QStringLiteral("--account")]) == 0)
        throw invalidOptionValue(QStringLiteral("--account"), typed[QStringLiteral("--account")],
                                 QStringLiteral("a conta não pode ser 0"));
    for (const auto& o : panelOptions) {
        const auto value = typed.find(QString::fromLatin1(o.option));
        if (value == typed.end())
            continue;
        // Member pointers: box picks the panel field and action picks the BatchEntry method, e.g.
        // --account fills account and then calls leaveAccount.
        entry.panel().*o.box = value->second;
        if (o.action && !(entry.*o.action)())
            return false;
    }
    return true;
}

int saved(const entries::BatchEntry& entry)
{
    // One id per output line, as listed by savedLines after gravar.
    for (const qint64 id : entry.savedLines())
        writeLine(QString::number(id));
    return exitOk;
}

// The batch of a stored line of the session's branch.
std::optional<entries::BatchKey> batchOfLine(CommandSession& s, qint64 lineId)
{
    // Filtered by the session's branch, so a line id of another branch is treated as not found.
    db::Query q(*s.session.company, QStringLiteral("Select Num_Lote, Tipo_Lote from Loteictb "
                                                   "where Filial = :Filial and Autoincremento = :Id"));
    q.bind(QStringLiteral("Filial"), s.session.branchCode);
    q.bind(QStringLiteral("Id"), lineId);
    q.open();
    if (q.eof())
        return std::nullopt;
    return entries::BatchKey{s.session.branchCode, q.asInteger(QStringLiteral("Num_Lote")),
                             static_cast<int>(q.asInteger(QStringLiteral("Tipo_Lote")))};
}

// Opens the batch entry on the batch of the line, or says there is none.
bool onLineBatch(CommandSession& s, entries::BatchEntry& entry, qint64 lineId, Ui& ui)
{
    const auto key = batchOfLine(s, lineId);
    // A missing line and a batch that selectBatch refuses both give the same message and failure.
    if (!key || !entry.selectBatch(key->number, key->type)) {
        ui.error(QStringLiteral("Lançamento não encontrado nesta filial: %1").arg(lineId));
        return false;
    }
    return true;
}

int addEntry(CliContext& context, const QStringList& arguments)
{
    auto s = openCommandSession(context);
    entries::BatchEntry entry(s->session, context.ui);
    // Starts a new line before the panel is filled; fillPanel is called with including true, so
    // the batch options are accepted.
    entry.incluir();
    if (!fillPanel(entry, arguments, true) || !entry.gravar())
        return exitFailure;
    return saved(entry);
}

int changeEntry(CliContext& context, const QStringList& arguments)
{
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("Falta o número do lançamento (Autoincremento)."));
    // The first argument is the line's Autoincremento id; the rest go to fillPanel as options.
    const qint64 lineId = parseLong(QStringLiteral("entry change"), arguments.first());
    auto s = openCommandSession(context);
    entries::BatchEntry entry(s->session, context.ui);
    if (!onLineBatch(*s, entry, lineId, context.ui) || !entry.alterar(lineId))
        return exitFailure;
    // After alterar has opened the line, any refusal cancels that edit before the command fails.
    if (!fillPanel(entry, arguments.mid(1), false) || !entry.gravar()) {
        entry.cancelar();
        return exitFailure;
    }
    return saved(entry);
}

int deleteEntry(CliContext& context, const QStringList& arguments)
{
    // Exactly one argument, the line id; delete takes no options.
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("Uso: entry delete AUTOINCREMENTO"));
    const qint64 lineId = parseLong(QStringLiteral("entry delete"), arguments.first());
    auto s = openCommandSession(context);
    entries::BatchEntry entry(s->session, context.ui);
    if (!onLineBatch(*s, entry, lineId, context.ui) || !entry.excluir(lineId))
        return exitFailure;
    return exitOk;
}

}  // namespace

int runEntryCommand(CliContext& context, const QStringList& arguments)
{
    // value(0) gives an empty string when there are no arguments, which falls through to the usage
    // error.
    const QString action = arguments.value(0);
    if (action == QStringLiteral("add"))
        return addEntry(context, arguments.mid(1));
    if (action == QStringLiteral("change"))
        return changeEntry(context, arguments.mid(1));
    if (action == QStringLiteral("delete"))
        return deleteEntry(context, arguments.mid(1));
    throw UsageError(QStringLiteral("Use entry add, entry change ou entry delete."));
}

}  // namespace cli
