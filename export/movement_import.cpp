/*
 * Reads an export file back into the company. run() first loads the branch's register rows,
 * accounts and batch headers into a Plan. It then makes one pass in which RecordParser parses each
 * line and checkRecord() checks it against the Plan and against the file's earlier lines. While no
 * problem has been found, the line is also written through a RecordWriter inside a single
 * transaction. After the pass, check() adds the problems that need the whole file, and
 * finishWriting() creates the missing headers, stores batch totals and writes the audit entry
 * before the commit. A dry run makes the same checks with no writer and no transaction.
 */
#include "export/movement_import.h"

#include "balances/year_end_closing.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/ui_port.h"
#include "database/bulk_insert.h"
#include "database/database.h"
#include "database/processing_date_guard.h"
#include "database/query.h"
#include "database/table.h"
#include "entries/batch_model.h"
#include "entries/batch_writer.h"
#include "entries/keyed_lines.h"
#include "export/field_text.h"
#include "export/import_file_reader.h"
#include "session/access_check.h"
#include "session/audit_log.h"
#include "session/session_context.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace exporting {

namespace {

using BatchId = QPair<qint64, int>;

// tell() is called on every 2000th line.
constexpr qint64 progressEvery = 2000;
constexpr qint64 largestAccountCode = 999999;

const QString branchField = QStringLiteral("Filial");

// The messages a check shows, kept to be reported as problems of a line.
class CollectingUi : public Ui {
public:
    // Keeps every message; confirm and okCancel always answer no, and input always answers
    // nothing.
    void info(const QString& text, const QString&) override { texts << text; }
    void warning(const QString& text, const QString&) override { texts << text; }
    void error(const QString& text, const QString&) override { texts << text; }
    bool confirm(const QString& text, const QString&, MessageKind) override
    {
        texts << text;
        return false;
    }
    bool okCancel(const QString& text, const QString&) override
    {
        texts << text;
        return false;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    void progress(const QString&) override {}
    QStringList texts;
};

// Registers are compared with stored rows and may be updated; batches and lines are only appended.
bool isRegister(Section section)
{
    return section == Section::Accounts || section == Section::CostCentres || section == Section::Levels ||
           section == Section::Histories;
}

QString sectionTitle(const RecordLayout& layout)
{
    switch (layout.section) {
    case Section::Accounts:
        return QStringLiteral("Contas");
    case Section::CostCentres:
        return QStringLiteral("Centros de custo");
    case Section::Levels:
        // The level's title uses the part of the tag after its first byte.
        return QStringLiteral("Nível %1").arg(QString::fromLatin1(layout.tag.mid(1)));
    case Section::Histories:
        return QStringLiteral("Históricos");
    case Section::Batches:
        return QStringLiteral("Lotes");
    case Section::Entries:
        return QStringLiteral("Lançamentos");
    }
    return {};
}

// The text of a value as the file writes it, for comparing a record with a
// stored row.
QStringList fieldTexts(const RecordParser& parser, const RecordLayout& layout, const QVariantList& values)
{
    // Both stored rows and parsed records go through fieldText, so they compare equal exactly when
    // the file would write them alike.
    QStringList texts;
    for (int i = 0; i < layout.fields.size(); ++i)
        texts << fieldText(parser.field(layout, i).type, values.value(i));
    return texts;
}

QString keyText(const RecordLayout& layout, const QStringList& texts)
{
    QStringList key;
    for (const QString& field : layout.keyFields)
        key << texts.value(layout.fields.indexOf(field));
    // Joined with U+001F so keys such as ("1","23") and ("12","3") stay different.
    return key.join(QChar(0x1F));
}

// The same key from a record, without the texts of its other fields.
QString keyText(const QList<int>& keyPlaces, const ParsedRecord& record)
{
    // Must build the same text as the overload above, so keys from both kinds of records match.
    QString key;
    for (qsizetype k = 0; k < keyPlaces.size(); ++k) {
        const int i = keyPlaces[k];
        if (k > 0)
            key += QChar(0x1F);
        key += fieldText((*record.defs)[i].type, record.value(i));
    }
    return key;
}

// Whether a month field holds the month of a date, without building the
// month's text: every line of a file of a million has one.
bool isMonthOf(QByteArrayView month, const QDate& date)
{
    char digits[8];
    // The month must equal the first six date digits, year then month: "202503" matches
    // 15/03/2025.
    return writeDateDigits(date, digits) && month == QByteArrayView(digits, 6);
}

// Whether a line of the layout block holds a record instead.
bool looksLikeRecord(const QByteArray& line)
{
    // Applies the same tag and bar test that parse() makes.
    return line.size() >= 3 && line.at(2) == '|' && layoutOfTag(line.first(2)) != nullptr;
}

// The places of the fields the checks read, found once for each layout;
// -1 for a field the layout does not have.
struct CheckedFields {
    explicit CheckedFields(const RecordLayout& layout)
        : account(layout.position(QStringLiteral("Cod_Reduz"))), batch(layout.position(QStringLiteral("Num_Lote"))),
          type(layout.position(QStringLiteral("Tipo_Lote"))), date(layout.position(QStringLiteral("Dt_Movim"))),
          side(layout.position(QStringLiteral("D_C"))), month(layout.position(QStringLiteral("Ano_Mes")))
    {
        // The key field positions, in the order of layout.keyFields.
        for (const QString& field : layout.keyFields)
            key << layout.position(field);
    }

    BatchId batchOf(const ParsedRecord& record) const
    {
        // A batch is identified by its number together with its type.
        return {record.integer(batch), static_cast<int>(record.integer(type))};
    }

    int account;
    int batch;
    int type;
    int date;
    int side;
    int month;
    QList<int> key;
};

}  // namespace

// Built afresh for each run from the session's company database.
struct MovementImport::Plan {
    explicit Plan(db::Database& database) : parser(database)
    {
        for (const RecordLayout& layout : recordLayouts())
            checked.emplace(&layout, CheckedFields(layout));
    }

    // at() throws for any layout that did not come from recordLayouts().
    const CheckedFields& fieldsOf(const RecordLayout& layout) const { return checked.at(&layout); }

    RecordParser parser;
    std::map<const RecordLayout*, CheckedFields> checked;
    int branch = 0;
    // Register rows of the branch (histories: of the company) by tag and
    // key, as field texts.
    QHash<QByteArray, QHash<QString, QStringList>> stored;
    // Keys of the file by tag, with the line that had them.
    QHash<QByteArray, QHash<QString, qint64>> seen;
    QSet<qint64> branchAccounts;
    QSet<qint64> fileAccounts;
    // Lines per account not yet known, capped at problemLimit lines for each account.
    QHash<qint64, QList<qint64>> linesOfUnknownAccounts;
    QSet<BatchId> branchHeaders;
    QSet<BatchId> fileHeaders;
    // The batches lines go to, with the date of the first of them.
    QHash<BatchId, QDate> lineBatches;
    // The earliest entry date in the file and the line that had it, for the processing-date guard.
    QDate earliest;
    qint64 earliestLine = 0;
};

// Where the records go: one bulk insert for each kind of batch and line
// record, one cursor for each register.
struct MovementImport::RecordWriter {
    explicit RecordWriter(db::Database& database) : database(database) {}

    db::BulkInsert& bulkFor(const RecordLayout& layout)
    {
        // Created on first use: Filial first, then the layout's fields without Autoincremento.
        // This matches writeRecord, which binds the branch, and bindRecord, which skips AutoInc.
        auto& insert = appended[layout.tag];
        if (!insert) {
            QStringList columns{branchField};
            for (const QString& field : layout.fields)
                if (field != QLatin1String("Autoincremento"))
                    columns << field;
            insert = std::make_unique<db::BulkInsert>(database, layout.table, columns);
        }
        return *insert;
    }

    db::Table& tableFor(const RecordLayout& layout)
    {
        // One cursor per register tag, opened once and kept for the whole pass.
        auto& table = registers[layout.tag];
        if (!table) {
            table = std::make_unique<db::Table>(database, layout.table);
            table->open();
        }
        return *table;
    }

    db::Database& database;
    std::map<QByteArray, std::unique_ptr<db::Table>> registers;
    std::map<QByteArray, std::unique_ptr<db::BulkInsert>> appended;
};

MovementImport::MovementImport(session::SessionContext& session, Ui& ui, Progress progress)
    : session_(session), ui_(ui), progress_(std::move(progress))
{
}

MovementImport::~MovementImport() = default;

void MovementImport::addProblem(const ImportProblem& problem)
{
    // Every problem is counted, but only the first problemLimit are kept; the count alone decides
    // refusal.
    ++problemCount_;
    if (problems_.size() < problemLimit)
        problems_.append(problem);
}

void MovementImport::tell(const QString& phase, const ImportFileReader& reader)
{
    // The Ui gets the line number; the callback gets the byte position and the file size.
    ui_.progress(QStringLiteral("%1: linha %2").arg(phase).arg(reader.lineNumber()));
    if (progress_)
        progress_(reader.position(), reader.size());
}

QStringList MovementImport::summaryLines() const
{
    QStringList lines;
    for (const RecordLayout& layout : recordLayouts()) {
        // Follows recordLayouts() order and lists only tags that were counted.
        if (!counts_.contains(layout.tag))
            continue;
        const ImportCounts c = counts_.value(layout.tag);
        QString line = QStringLiteral("%1: %2 incluídos").arg(sectionTitle(layout)).arg(c.inserted);
        if (isRegister(layout.section))
            line += QStringLiteral(", %1 alterados, %2 já iguais na filial").arg(c.updated).arg(c.unchanged);
        lines << line;
    }
    if (headersCreated_ > 0)
        lines << QStringLiteral("Lotes criados para lançamentos sem lote: %1").arg(headersCreated_);
    return lines;
}

bool MovementImport::run(const ImportParameters& parameters)
{
    // All results are reset so each run starts empty.
    problems_.clear();
    problemCount_ = 0;
    counts_.clear();
    headersCreated_ = 0;
    try {
        // A dry run skips the access check.
        if (!parameters.dryRun && !session::checkAccess(session_, ui_, importAccessFunction))
            return false;
        ImportFileReader reader(parameters.filePath);
        plan_ = std::make_unique<Plan>(*session_.company);
        plan_->branch = session_.branchCode;
        // Loaded before the pass, in a dry run too, so both runs check the same way.
        loadBranchRows(parameters);
        if (parameters.dryRun) {
            if (!check(reader, parameters, nullptr))
                return refuseFile(parameters);
            return true;
        }
        // One pass: each record is checked and, while the file has shown no
        // problem, written; a problem anywhere leaves the unit uncommitted.
        session::AuditInUnit audit(session_, ui_);
        db::Transaction unit(*session_.company);
        RecordWriter writer(*session_.company);
        // With a writer, records are written during the same pass that checks them.
        if (!check(reader, parameters, &writer))
            return refuseFile(parameters);
        // Headers, totals and the audit entry are written inside the unit, so they commit together
        // with the records.
        finishWriting(parameters, audit);
        unit.commit();
        audit.finish();
        if (progress_)
            progress_(reader.size(), reader.size());
    } catch (const std::exception& e) {
        // Any exception, a failed row lookup or batch total among them, ends here before commit().
        ui_.error(failureText(e));
        return false;
    }
    return true;
}

void MovementImport::loadBranchRows(const ImportParameters& parameters)
{
    db::Database& database = *session_.company;
    Plan& plan = *plan_;
    for (const RecordLayout& layout : recordLayouts()) {
        if (!parameters.sections.contains(layout.section) || !isRegister(layout.section))
            continue;
        // A register without Filial, such as the histories, is loaded for the whole company.
        const bool byBranch = database.tableDef(layout.table).field(branchField) != nullptr;
        db::Query rows(database,
                       QStringLiteral("Select * from %1%2")
                           .arg(layout.table, byBranch ? QStringLiteral(" where Filial = :Filial") : QString()));
        if (byBranch)
            rows.bind(QStringLiteral("Filial"), plan.branch);
        auto& stored = plan.stored[layout.tag];
        for (rows.open(); !rows.eof(); rows.next()) {
            QVariantList values;
            for (const QString& field : layout.fields)
                values << rows.value(field);
            const QStringList texts = fieldTexts(plan.parser, layout, values);
            // The key text is the one checkRecord builds for register records. A second stored row
            // with the same key replaces the first in the hash.
            stored.insert(keyText(layout, texts), texts);
        }
    }
    // Accounts are loaded even when no entries are chosen.
    db::Query accounts(database, QStringLiteral("Select Cod_Reduz from Contas where Filial = :Filial"));
    accounts.bind(QStringLiteral("Filial"), plan.branch);
    for (accounts.open(); !accounts.eof(); accounts.next())
        plan.branchAccounts.insert(accounts.asInteger(QStringLiteral("Cod_Reduz")));
    // Headers are needed only to check batches and to decide which lines need a new header.
    if (parameters.sections.contains(Section::Batches) || parameters.sections.contains(Section::Entries)) {
        db::Query headers(database, QStringLiteral("Select Num_Lote, Tipo_Lote from Lotectb where Filial = :Filial"));
        headers.bind(QStringLiteral("Filial"), plan.branch);
        for (headers.open(); !headers.eof(); headers.next())
            plan.branchHeaders.insert({headers.asInteger(QStringLiteral("Num_Lote")),
                                       static_cast<int>(headers.asInteger(QStringLiteral("Tipo_Lote")))});
    }
}

bool MovementImport::refuseFile(const ImportParameters& parameters)
{
    ui_.error(QStringLiteral("O arquivo %1 tem %2 erro(s); nada foi gravado.")
                  .arg(QFileInfo(parameters.filePath).fileName())
                  .arg(problemCount_));
    return false;
}

bool MovementImport::check(ImportFileReader& reader, const ImportParameters& parameters, RecordWriter* writer)
{
    Plan& plan = *plan_;
    QByteArray line;
    ParsedRecord record;
    QList<ImportProblem> found;
    while (reader.next(line)) {
        const qint64 number = reader.lineNumber();
        // The first layoutBlockLineCount lines are never parsed; only a line there that looks like
        // a record is reported.
        if (number <= layoutBlockLineCount) {
            if (looksLikeRecord(line))
                addProblem({number,
                            {},
                            QStringLiteral("registro dentro do bloco de layout: as %1 primeiras linhas do arquivo "
                                           "descrevem o layout e não são lidas")
                                .arg(layoutBlockLineCount)});
            continue;
        }
        if (number % progressEvery == 0)
            tell(writer ? QStringLiteral("Gravando") : QStringLiteral("Validando"), reader);
        // Blank lines are skipped without a problem.
        if (line.trimmed().isEmpty())
            continue;
        const RecordLayout* layout = layoutOfTag(RecordParser::tagOf(line));
        // Known tags of sections not chosen are skipped silently; unknown tags go on to parse()
        // and are refused there.
        if (layout && !parameters.sections.contains(layout->section))
            continue;
        // Collected per line so each problem passes through addProblem and is counted.
        found.clear();
        const bool parsed = plan.parser.parse(line, number, reader, record, found);
        for (const ImportProblem& problem : found)
            addProblem(problem);
        if (!parsed)
            continue;
        checkRecord(record, number, parameters);
        // Writing stops at the first problem, but later lines are still checked so the whole
        // file's problems are reported; the file is then refused and nothing is committed.
        if (writer && problemCount_ == 0)
            writeRecord(*writer, record, number);
    }
    if (reader.lineNumber() < layoutBlockLineCount)
        addProblem({reader.lineNumber() + 1,
                    {},
                    QStringLiteral("o arquivo termina antes do fim do bloco de layout de %1 linhas")
                        .arg(layoutBlockLineCount)});

    // Lines whose account was neither in the branch nor among the accounts
    // read before them: the file may still have had it further on.
    const RecordLayout& entryLayout = *layoutOfTag("MV");
    const CheckedFields& entryFields = plan.fieldsOf(entryLayout);
    const QString accountCaption = entryLayout.captions.at(entryFields.account);
    for (auto it = plan.linesOfUnknownAccounts.cbegin(); it != plan.linesOfUnknownAccounts.cend(); ++it) {
        // An account defined anywhere in the file clears its lines, even lines that came before
        // it.
        if (plan.fileAccounts.contains(it.key()))
            continue;
        for (const qint64 number : it.value())
            addProblem(
                {number, accountCaption,
                 QStringLiteral("conta %1 não cadastrada na filial %2 nem no arquivo").arg(it.key()).arg(plan.branch)});
    }
    if (plan.earliest.isValid()) {
        CollectingUi guard;
        // The guard's messages are collected and reported as one problem on the line with the
        // earliest date.
        if (!db::processingDateGuard(*session_.company, plan.branch, entries::accountingModule, plan.earliest, guard))
            addProblem({plan.earliestLine, entryLayout.captions.at(entryFields.date),
                        guard.texts.join(QLatin1Char(' ')).simplified()});
    }
    // Counts the batches that will get a new header, by the same test finishWriting uses.
    for (auto it = plan.lineBatches.cbegin(); it != plan.lineBatches.cend(); ++it)
        if (!plan.fileHeaders.contains(it.key()) && !plan.branchHeaders.contains(it.key()))
            ++headersCreated_;
    // Only the kept problems are sorted, so these are the first found, not necessarily the lowest
    // lines. The sort is stable, so problems of one line keep their order.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
    // For a write, run() completes the bar after the commit instead.
    if (progress_ && !writer)
        progress_(reader.size(), reader.size());
    return problemCount_ == 0;
}

void MovementImport::checkRecord(const ParsedRecord& record, qint64 line, const ImportParameters& parameters)
{
    Plan& plan = *plan_;
    const RecordLayout& layout = *record.layout;
    const CheckedFields& at = plan.fieldsOf(layout);
    // Compared with the total count, so a record with any field problem below stops before the key
    // checks.
    const qsizetype before = problemCount_;
    const auto refuse = [&](int field, const QString& reason) {
        addProblem({line, layout.captions.at(field), reason});
    };
    const QString blank = QStringLiteral("campo obrigatório em branco");

    for (const int field : at.key)
        if (record.isNull(field))
            refuse(field, blank);
    // Only "C " records are checked against the account code range.
    if (layout.tag == "C ") {
        const qint64 code = record.integer(at.account);
        if (!record.isNull(at.account) && (code < 1 || code > largestAccountCode))
            refuse(at.account, QStringLiteral("código reduzido %1 fora de 1 a %2").arg(code).arg(largestAccountCode));
    }
    if (layout.section == Section::Batches || layout.section == Section::Entries) {
        const qint64 number = record.integer(at.batch);
        if (!record.isNull(at.batch) && (number < 1 || number > entries::largestBatchNumber))
            refuse(at.batch, QStringLiteral("lote %1 fora de 1 a %2").arg(number).arg(entries::largestBatchNumber));
    }
    if (layout.section == Section::Entries) {
        for (const int field : {at.date, at.side, at.account})
            if (record.isNull(field))
                refuse(field, blank);
        const qint64 side = record.integer(at.side);
        // The side must be 0 or 1.
        if (!record.isNull(at.side) && side != 0 && side != 1)
            refuse(at.side, QStringLiteral("use 0 (débito) ou 1 (crédito), não %1").arg(side));
        const QDate& date = record.date(at.date);
        // A blank month is allowed; bindRecord fills it from the date.
        if (!record.isNull(at.month) && date.isValid()) {
            // The year-end closing's lines carry the closing month, which
            // may differ from their date's.
            const bool closing = record.integer(at.type) == balances::closingBatchType;
            // Closing lines only need a valid month key; every other line's month must match its
            // date.
            if (closing ? !isValidMonthKey(record.text(at.month)) : !isMonthOf(record.fields[at.month], date))
                refuse(at.month, QStringLiteral("AnoMes \"%1\" não corresponde à data %2")
                                     .arg(record.text(at.month), fieldText(db::FieldType::Date, date)));
        }
    }
    if (problemCount_ > before)
        return;

    // Layouts with no key skip both the repeat check and the stored-row comparison.
    if (!at.key.isEmpty()) {
        // Registers are compared whole with the branch's rows; the other
        // records only by their key.
        const QStringList texts =
            isRegister(layout.section) ? fieldTexts(plan.parser, layout, record.values()) : QStringList();
        // Registers build their key from the full texts; other records build it from their key
        // fields only.
        const QString key = isRegister(layout.section) ? keyText(layout, texts) : keyText(at.key, record);
        auto& seen = plan.seen[layout.tag];
        const auto earlier = seen.constFind(key);
        if (earlier != seen.cend()) {
            refuse(at.key.first(), QStringLiteral("chave repetida: a linha %1 tem a mesma chave").arg(earlier.value()));
            return;
        }
        seen.insert(key, line);
        if (isRegister(layout.section)) {
            const auto& rows = plan.stored[layout.tag];
            const auto stored = rows.constFind(key);
            ImportCounts& counts = counts_[layout.tag];
            // A new key counts as inserted and equal texts as unchanged, which writeRecord skips.
            // Different texts count as updated only with the update option; without it they are
            // refused.
            if (stored == rows.cend()) {
                ++counts.inserted;
            } else if (stored.value() == texts) {
                ++counts.unchanged;
            } else if (parameters.update) {
                ++counts.updated;
            } else {
                refuse(at.key.first(),
                       layout.table == QLatin1String("Histcon")
                           ? QStringLiteral("já cadastrado com outros dados (use a opção de atualizar cadastros)")
                           : QStringLiteral("já cadastrado na filial %1 com outros dados (use a opção de atualizar "
                                            "cadastros)")
                                 .arg(plan.branch));
                return;
            }
        }
    }
    // The account is recorded only after passing every check, so lines after it can use it;
    // earlier lines are settled at the end of the pass.
    if (layout.tag == "C ")
        plan.fileAccounts.insert(record.integer(at.account));
    if (layout.section == Section::Batches) {
        const BatchId batch = at.batchOf(record);
        // A header already stored in the branch is refused rather than added.
        if (plan.branchHeaders.contains(batch)) {
            refuse(at.batch, QStringLiteral("o lote %1 tipo %2 já existe na filial %3")
                                 .arg(batch.first)
                                 .arg(batch.second)
                                 .arg(plan.branch));
            return;
        }
        plan.fileHeaders.insert(batch);
        ++counts_[layout.tag].inserted;
    }
    if (layout.section == Section::Entries) {
        const qint64 account = record.integer(at.account);
        // An unknown account is not refused yet; check() decides once the whole file is read.
        if (!plan.branchAccounts.contains(account) && !plan.fileAccounts.contains(account)) {
            auto& lines = plan.linesOfUnknownAccounts[account];
            if (lines.size() < problemLimit)
                lines << line;
        }
        const QDate& date = record.date(at.date);
        // The date is valid here because a blank date returned above.
        if (!plan.earliest.isValid() || date < plan.earliest) {
            plan.earliest = date;
            plan.earliestLine = line;
        }
        const BatchId batch = at.batchOf(record);
        // Only the first line's date is kept per batch; it becomes the date of any header created
        // for it.
        if (!plan.lineBatches.contains(batch))
            plan.lineBatches.insert(batch, date);
        ++counts_[layout.tag].inserted;
    }
}

void MovementImport::writeRecord(RecordWriter& writer, const ParsedRecord& record, qint64 number)
{
    Plan& plan = *plan_;
    const RecordLayout& layout = *record.layout;
    // The branch is bound first, then the record's fields, in the column order bulkFor used.
    if (!isRegister(layout.section)) {
        db::BulkInsert& insert = writer.bulkFor(layout);
        insert.integer(plan.branch);
        plan.parser.bindRecord(record, insert);
        insert.insertRow();
        return;
    }
    const QVariantList values = record.values();
    const QStringList texts = fieldTexts(plan.parser, layout, values);
    const auto& stored = plan.stored[layout.tag];
    const auto row = stored.constFind(keyText(layout, texts));
    // Rows equal to the stored ones are not written, matching the unchanged count.
    if (row != stored.cend() && row.value() == texts)
        return;
    db::Table& table = writer.tableFor(layout);
    const bool byBranch = table.def().field(branchField) != nullptr;
    // For a changed row the key is the branch, when the table has Filial, then the key fields. If
    // that row is not found, the whole run fails.
    if (row != stored.cend()) {
        QVariantList key;
        if (byBranch)
            key << plan.branch;
        for (const int field : plan.fieldsOf(layout).key)
            key << values[field];
        if (!table.findKey(key))
            throw AppError(QStringLiteral("Linha %1: o registro a alterar não foi encontrado.").arg(number));
        table.edit();
    } else {
        table.insert();
        if (byBranch)
            table.setValue(branchField, plan.branch);
    }
    // Every layout field is set, and nulls are cleared, so an empty field in the file blanks the
    // stored value on update.
    for (int i = 0; i < layout.fields.size(); ++i) {
        if (values[i].isNull())
            table.clear(layout.fields[i]);
        else
            table.setValue(layout.fields[i], values[i]);
    }
    table.post();
}

void MovementImport::finishWriting(const ImportParameters& parameters, session::AuditInUnit& audit)
{
    Plan& plan = *plan_;
    db::Database& database = *session_.company;
    // The batches the lines went to: a header for those that had none, and
    // their stored totals brought to their lines.
    entries::BatchWriter writer(database, QDate::currentDate());
    for (auto it = plan.lineBatches.cbegin(); it != plan.lineBatches.cend(); ++it) {
        // Batches whose header came in the file are skipped, so their totals are not summed here.
        if (plan.fileHeaders.contains(it.key()))
            continue;
        const entries::BatchKey key{plan.branch, it.key().first, it.key().second};
        // A header is created only when the branch had none, dated by the batch's first line.
        if (!plan.branchHeaders.contains(it.key()))
            writer.ensureHeader(key, it.value(), entries::keyedOrigin);
        // Totals are summed from the batch's lines; a failure throws, so the unit is never
        // committed.
        if (!writer.storeTotals(key, writer.sumLines(key), ui_))
            throw AppError(QStringLiteral("Os totais do lote %1 tipo %2 não puderam ser gravados; nada foi gravado.")
                               .arg(key.number)
                               .arg(key.type));
    }

    QStringList counted;
    for (const RecordLayout& layout : recordLayouts()) {
        if (!counts_.contains(layout.tag))
            continue;
        const ImportCounts c = counts_.value(layout.tag);
        // One entry per counted tag, for example "C 3+2 alt" or "MV 120".
        counted << QStringLiteral("%1 %2%3")
                       .arg(QString::fromLatin1(layout.tag).trimmed())
                       .arg(c.inserted)
                       .arg(c.updated > 0 ? QStringLiteral("+%1 alt").arg(c.updated) : QString());
    }
    audit.write(importWindowName, session::audit_action::insert,
                QStringLiteral("Importacao de %1 na filial %2: %3")
                    .arg(QFileInfo(parameters.filePath).fileName())
                    .arg(plan.branch)
                    .arg(counted.join(QStringLiteral(", "))));
}

}  // namespace exporting
