/*
 * Writes the export file. run() checks the directory and the period, writes the layout block, then
 * writes one section per record layout in recordLayouts() order, and commits the file only after
 * every chosen section has been written. writeSection() walks a table, limited to one branch when
 * one is asked for and the table has Filial, and counts the rows it expects for the section bar.
 * It then turns each row into a line of the form tag|field|…|. Per-run state, namely the records
 * per tag, the total, and the count and first line of text fields that hold a bar or a line break,
 * is reset at the start of run() and read afterwards through the accessors.
 */
#include "export/movement_export.h"

#include "common/cp1252.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/query.h"
#include "database/table.h"
#include "export/export_file_writer.h"
#include "export/field_text.h"

#include <QDir>
#include <QFileInfo>

namespace exporting {

namespace {

// The section bar and the Ui message are updated once every 500 written records.
constexpr qint64 progressEvery = 500;

const QString branchField = QStringLiteral("Filial");
const QString dateField = QStringLiteral("Dt_Movim");

// dd/mm/yyyy from the date's digits: nearly every record has a date.
void appendDate(QByteArray& line, const QDate& date)
{
    // The digits come as year, month, day: 20250315 becomes "15/03/2025".
    char digits[8];
    if (!writeDateDigits(date, digits)) {
        // A date the digit writer refuses falls back to formatDate's text.
        line += formatDate(date).toLatin1();
        return;
    }
    const char text[10] = {digits[6], digits[7], '/',       digits[4], digits[5],
                           '/',       digits[0], digits[1], digits[2], digits[3]};
    line.append(text, 10);
}

bool isDated(const RecordLayout& layout)
{
    // Only batches and entry lines are filtered by the period.
    return layout.section == Section::Batches || layout.section == Section::Entries;
}

// The overall step a section ends: accounts and cost centres together, the
// levels, the histories, the batches, the entry lines.
int stepOf(Section section)
{
    // Five steps, matching ExportProgress::overallSteps; accounts and cost centres share step 1.
    switch (section) {
    case Section::Accounts:
    case Section::CostCentres:
        return 1;
    case Section::Levels:
        return 2;
    case Section::Histories:
        return 3;
    case Section::Batches:
        return 4;
    case Section::Entries:
        return 5;
    }
    return 0;
}

// The separator and line breaks are ASCII: their bytes never occur inside
// another character's UTF-8.
bool breaksTheLine(const QByteArray& utf8)
{
    // Any one of these bytes inside an Alpha text splits the line or shifts its fields for a
    // reader.
    for (const char c : utf8)
        if (c == '|' || c == '\r' || c == '\n')
            return true;
    return false;
}

}  // namespace

ExportProgress::~ExportProgress() = default;

MovementExport::MovementExport(db::Database& database, Ui& ui, ExportProgress* progress)
    : database_(database), ui_(ui), progress_(progress)
{
}

bool MovementExport::refuse(const QString& message, ExportRefusal where)
{
    // Always returns false, so callers can return its result directly.
    refusal_ = where;
    ui_.info(message);
    return false;
}

bool MovementExport::run(const ExportParameters& parameters)
{
    // Cleared on every run so a second run never adds to the first run's counts.
    refusal_ = ExportRefusal::None;
    records_.clear();
    totalRecords_ = 0;
    unreadableFields_ = 0;
    firstUnreadableLine_ = 0;
    const QString directory = parameters.directory.trimmed();
    if (directory.isEmpty())
        return refuse(export_text::directoryBlank, ExportRefusal::Directory);
    if (!QFileInfo(directory).isDir())
        return refuse(export_text::directoryMissing, ExportRefusal::Directory);
    // A final date with no initial date is refused. An initial date alone passes but filters
    // nothing, because writeSection only filters when the final date is valid.
    if (parameters.to.isValid() && !parameters.from.isValid())
        return refuse(export_text::initialDateBlank, ExportRefusal::InitialDate);
    if (parameters.to.isValid() && parameters.from > parameters.to)
        return refuse(export_text::datesReversed, ExportRefusal::FinalDate);

    // Set before any writing, so it still names the target file after a failure.
    filePath_ = QDir(directory).filePath(exportFileName);
    try {
        // An exception before commit() skips the commit and lands in the catch below.
        ExportFileWriter out(filePath_);
        out.open();
        for (const QString& line : layoutBlockLines())
            out.writeLine(toCp1252(line));
        const QList<RecordLayout>& layouts = recordLayouts();
        // Every layout is visited, chosen or not, so the overall bar still passes through all of
        // its steps.
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            if (parameters.sections.contains(layouts[i].section))
                writeSection(layouts[i], parameters, out);
            // The overall bar moves on after the last kind of record of a step.
            const int step = stepOf(layouts[i].section);
            // The bar advances only when the next layout belongs to another step or this is the
            // last one; consecutive layouts of one step advance it once, after the last of them.
            if (progress_ && (i + 1 == layouts.size() || stepOf(layouts[i + 1].section) != step))
                progress_->overallAdvanced(step);
        }
        out.commit();
    } catch (const std::exception& e) {
        // The bars are reset and the error is shown; no counts are reported.
        refusal_ = ExportRefusal::Failed;
        if (progress_)
            progress_->reset();
        ui_.error(failureText(e));
        return false;
    }
    if (progress_)
        progress_->reset();
    // The warning comes only after a completed file.
    if (unreadableFields_ > 0)
        ui_.warning(QStringLiteral("%1 campo(s) contêm o separador \"|\" ou uma quebra de linha e foram gravados "
                                   "como estão: um leitor do arquivo não separará esses registros corretamente "
                                   "(o primeiro na linha %2).")
                        .arg(unreadableFields_)
                        .arg(firstUnreadableLine_));
    ui_.info(export_text::done);
    return true;
}

void MovementExport::writeSection(const RecordLayout& layout, const ExportParameters& parameters, ExportFileWriter& out)
{
    db::Table table(database_, layout.table);
    table.open();
    const db::TableDef& def = table.def();
    // A table without Filial, such as the histories, is written whole even when a branch is given.
    const bool byBranch = parameters.branch.has_value() && def.field(branchField) != nullptr;
    if (byBranch)
        table.setRange({*parameters.branch}, {*parameters.branch});
    const bool byDate = isDated(layout) && parameters.to.isValid();

    qint64 rows = 0;
    // With a period, the rows are counted by a query with the same bounds and branch, so the
    // section bar's total matches the rows the loop keeps.
    if (byDate) {
        db::Query count(database_,
                        QStringLiteral("Select count(*) as n from %1 where Dt_Movim >= :DataIni and "
                                       "Dt_Movim <= :DataFim%2")
                            .arg(layout.table, byBranch ? QStringLiteral(" and Filial = :Filial") : QString()));
        count.bind(QStringLiteral("DataIni"), parameters.from);
        count.bind(QStringLiteral("DataFim"), parameters.to);
        if (byBranch)
            count.bind(QStringLiteral("Filial"), *parameters.branch);
        count.open();
        rows = count.asInteger(QStringLiteral("n"));
    } else {
        rows = table.recordCount();
    }
    if (progress_)
        progress_->sectionStarted(rows);

    QList<db::FieldType> types;
    QList<int> numbers;  // the fields' numbers in the table
    for (const QString& field : layout.fields) {
        types << def.field(field)->type;
        numbers << table.fieldNumber(field);
    }
    // Read only when filtering by date; -1 otherwise.
    const int dateNumber = byDate ? table.fieldNumber(dateField) : -1;
    const int fieldCount = static_cast<int>(layout.fields.size());
    qint64 written = 0;
    QByteArray line;
    // Every row of the range is read; rows outside the period, or with no valid date, are skipped
    // here.
    for (table.first(); !table.eof(); table.next()) {
        if (byDate) {
            const QDate date = table.dateAt(dateNumber);
            if (!date.isValid() || date < parameters.from || date > parameters.to)
                continue;
        }
        // One buffer is reused for every row.
        line.clear();
        line += layout.tag;
        line += '|';
        for (int i = 0; i < fieldCount; ++i) {
            const int field = numbers[i];
            // A null field is written as nothing followed by its bar.
            if (table.isNullAt(field)) {
                line += '|';
                continue;
            }
            // Whole numbers, numbers, dates and plain texts go straight to bytes:
            // they are nearly every field of the entry lines.
            switch (types[i]) {
            case db::FieldType::Short:
            case db::FieldType::Long:
            case db::FieldType::AutoInc:
                line += QByteArray::number(table.integerAt(field));
                break;
            case db::FieldType::Date: {
                const QDate date = table.dateAt(field);
                // An invalid stored date is also written as an empty field.
                if (date.isValid())
                    appendDate(line, date);
                break;
            }
            case db::FieldType::Number:
                appendGeneralNumber(line, table.doubleAt(field));
                break;
            case db::FieldType::Alpha:
            case db::FieldType::Memo: {
                const std::optional<QByteArray> utf8 = table.storedTextAt(field);
                // A missing or empty text writes an empty field.
                if (!utf8 || utf8->isEmpty())
                    break;
                // Only Alpha texts are counted; a Memo holding these bytes is written without
                // being counted.
                if (types[i] == db::FieldType::Alpha && breaksTheLine(*utf8)) {
                    ++unreadableFields_;
                    if (firstUnreadableLine_ == 0)
                        firstUnreadableLine_ = out.linesWritten() + 1;
                }
                // ASCII bytes are copied as they are; any other text is decoded from UTF-8 and
                // converted to CP1252.
                if (isAscii(*utf8))
                    line += *utf8;
                else
                    line += toCp1252(QString::fromUtf8(*utf8));
                break;
            }
            default:
                // The remaining types, logical values among them, go through fieldText, the same
                // text the import compares with.
                line += toCp1252(fieldText(types[i], table.valueAt(field)));
                break;
            }
            line += '|';
        }
        out.writeLine(line);
        ++written;
        if (written % progressEvery == 0) {
            if (progress_)
                progress_->sectionAdvanced(written);
            ui_.progress(QStringLiteral("Exportando %1: %2 de %3").arg(layout.table).arg(written).arg(rows));
        }
    }
    // A final call so the bar reaches the section's real count.
    if (progress_)
        progress_->sectionAdvanced(written);
    // Accumulates per tag, so layouts that share a tag add up.
    records_[layout.tag] += written;
    totalRecords_ += written;
}

}  // namespace exporting
