/*
 * Turns one line of the import file into typed field values and later binds those values to a bulk
 * insert. RecordParser is built once per database and caches, for each record layout, the table's
 * field definitions in layout order and the places of Ano_Mes and Dt_Movim. parse() checks the
 * tag, the framing bars and the field count, and splits the line into views. It then validates
 * each field by its type, fills one FieldValue per field and appends an ImportProblem for each
 * refused field. bindRecord() walks the same cells in layout order, so its record must come from
 * parse() while its line is still alive, because texts stay as views into that line.
 */
#include "export/import_record.h"

#include "common/cp1252.h"
#include "common/dates.h"
#include "common/month.h"
#include "database/bulk_insert.h"
#include "database/database.h"
#include "database/table_def.h"
#include "export/field_text.h"
#include "export/import_file_reader.h"

#include <limits>

namespace exporting {

namespace {

// Inclusive bounds that a whole-number field accepts.
struct Range {
    qint64 low;
    qint64 high;
};

// Short gets the 16-bit bounds, AutoInc the full 64-bit ones, and every other type, Long among
// them, the 32-bit ones. For example, 40000 passes for a Long but is refused for a Short.
Range rangeOf(db::FieldType type)
{
    if (type == db::FieldType::Short)
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    if (type == db::FieldType::AutoInc)
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "-123": an optional minus and digits.
bool isWholeNumber(QByteArrayView text)
{
    // A lone "-" leaves i equal to the size, so it is refused like an empty text. A leading "+" is
    // never accepted.
    qsizetype i = text.startsWith('-') ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

// The general form: "-123", "150,5", "1,5E20", "1E-7".
bool isGeneralNumber(QByteArrayView text)
{
    qsizetype i = text.startsWith('-') ? 1 : 0;
    // Advances i over a run of digits and reports whether it took at least one, so "1," and ",5"
    // both fail because each part needs a digit.
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i > start;
    };
    if (!digits())
        return false;
    // Only a comma works as the decimal separator: "150.5" stops at the dot and then fails the
    // final check.
    if (i < text.size() && text[i] == ',') {
        ++i;
        if (!digits())
            return false;
    }
    // An exponent needs digits after its optional sign: "1E" fails and "1E+3" passes.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (!digits())
            return false;
    }
    // Anything left over, such as a space or a thousands separator, makes the text refuse.
    return i == text.size();
}

// "dd/mm/yyyy" with every digit in place, as the export writes dates; any
// other text is left to the full reading and its messages.
QDate plainDate(QByteArrayView text)
{
    // This is only a fast path, so any text of another shape returns an invalid date and falls
    // back to parseDate.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return {};
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!isDigit(text[i]))
            return {};
    const auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    // A year of 0 gives an invalid date, and so does an impossible day or month such as 31/02,
    // because QDate refuses it; both then go to the full reading.
    const int year = number(6, 4);
    return year < 1 ? QDate() : QDate(year, number(3, 2), number(0, 2));
}

// A number of the general form with its comma read as the decimal point;
// false when it does not read as one.
bool generalNumber(QByteArrayView text, double* value)
{
    // On the stack: two per line of a file of a million.
    char dotted[64];
    // A text longer than the buffer is refused as a number. No terminator is needed because the
    // view below is built with an explicit length.
    if (text.size() > qsizetype(sizeof dotted))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        dotted[i] = text[i] == ',' ? '.' : text[i];
    bool ok = false;
    *value = QByteArrayView(dotted, text.size()).toDouble(&ok);
    return ok;
}

// For example, "MV|a|b||" has the body "a|b|", which splits into "a", "b" and "", three fields.
// "MV||" gives one empty field.
FieldViews fieldViews(QByteArrayView line)
{
    // After the tag's "|", each field is followed by one "|".
    FieldViews parts;
    // A line of three bytes or fewer yields no fields at all.
    if (line.size() <= 3)
        return parts;
    // Drops the tag, its bar and the final bar; parse() has already checked that the line ends
    // with "|".
    const QByteArrayView body = line.sliced(3, line.size() - 4);
    qsizetype from = 0;
    for (;;) {
        const qsizetype bar = body.indexOf('|', from);
        if (bar < 0) {
            parts.append(body.sliced(from));
            break;
        }
        parts.append(body.sliced(from, bar - from));
        from = bar + 1;
    }
    return parts;
}

}  // namespace

QString ImportProblem::text() const
{
    // A problem without a field uses the shorter "Linha N: reason" form.
    return field.isEmpty() ? QStringLiteral("Linha %1: %2").arg(line).arg(reason)
                           : QStringLiteral("Linha %1, campo %2: %3").arg(line).arg(field, reason);
}

QString ParsedRecord::text(int i) const
{
    // Decoded by the reader on each call; nothing is cached.
    return reader->text(fields[i]);
}

QVariant ParsedRecord::value(int i) const
{
    const FieldValue& cell = cells[i];
    if (cell.null)
        return {};
    // defs must be the list parse() set, in the same order as cells; text types fall to the
    // default and are decoded on each call.
    switch ((*defs)[i].type) {
    case db::FieldType::Short:
    case db::FieldType::Long:
    case db::FieldType::AutoInc:
        return QVariant::fromValue<qlonglong>(cell.integer);
    case db::FieldType::Number:
        return cell.number;
    case db::FieldType::Date:
        return cell.date;
    case db::FieldType::Logical:
        return cell.integer != 0;
    default:
        return text(i);
    }
}

QVariant ParsedRecord::value(const QString& field) const
{
    // An unknown field name gives the same null QVariant as an empty field.
    const int i = layout->position(field);
    return i < 0 ? QVariant() : value(i);
}

QVariantList ParsedRecord::values() const
{
    QVariantList all;
    all.reserve(cells.size());
    for (int i = 0; i < cells.size(); ++i)
        all << value(i);
    return all;
}

RecordParser::RecordParser(db::Database& database)
{
    // Dereferences each field definition, so every layout field must exist in its table.
    for (const RecordLayout& layout : recordLayouts()) {
        const db::TableDef& def = database.tableDef(layout.table);
        LayoutFields fields;
        for (const QString& name : layout.fields)
            fields.defs << *def.field(name);
        // These stay -1 when the layout lacks the field; bindRecord tests the day field against
        // that value.
        fields.month = layout.position(QStringLiteral("Ano_Mes"));
        fields.day = layout.position(QStringLiteral("Dt_Movim"));
        // Keyed by the address of the layout inside recordLayouts(), so lookups must pass those
        // same objects and not copies.
        fields_.insert(&layout, fields);
    }
}

const RecordParser::LayoutFields& RecordParser::layoutFields(const RecordLayout& layout) const
{
    // The lookup is not checked, so the layout must be one of the objects the constructor stored.
    return *fields_.find(&layout);
}

const QList<db::FieldDef>& RecordParser::fields(const RecordLayout& layout) const
{
    return layoutFields(layout).defs;
}

const db::FieldDef& RecordParser::field(const RecordLayout& layout, int index) const
{
    return fields(layout).at(index);
}

QByteArrayView RecordParser::tagOf(const QByteArray& line)
{
    // Takes up to two bytes, so a one-byte line gives a one-byte tag.
    return QByteArrayView(line).first(qMin<qsizetype>(line.size(), 2));
}

bool RecordParser::parse(const QByteArray& line, qint64 lineNumber, const ImportFileReader& reader,
                         ParsedRecord& record, QList<ImportProblem>& problems) const
{
    // An unknown tag and a line of fewer than three bytes both get the same "Tipo" problem.
    const RecordLayout* layout = layoutOfTag(tagOf(line));
    if (!layout || line.size() < 3) {
        problems.append({lineNumber, QStringLiteral("Tipo"),
                         QStringLiteral("tipo de registro desconhecido \"%1\"").arg(reader.text(tagOf(line)))});
        return false;
    }
    if (line.at(2) != '|' || !line.endsWith('|')) {
        problems.append({lineNumber,
                         {},
                         QStringLiteral("o registro deve começar por \"%1|\" e terminar com \"|\"")
                             .arg(QString::fromLatin1(layout->tag))});
        return false;
    }
    // record.fields is overwritten even when the count check below refuses the line.
    record.fields = fieldViews(line);
    const FieldViews& parts = record.fields;
    const qsizetype expected = layout->fields.size();
    // For example, one extra trailing bar adds an empty field and makes the count differ.
    if (parts.size() != expected) {
        problems.append({lineNumber,
                         {},
                         QStringLiteral("o registro tem %1 campos; o tipo \"%2\" tem %3")
                             .arg(parts.size())
                             .arg(QString::fromLatin1(layout->tag))
                             .arg(expected)});
        return false;
    }

    const QList<db::FieldDef>& defs = fields(*layout);
    record.layout = layout;
    record.defs = &defs;
    record.reader = &reader;
    // The same record object is reused for every line, so each cell is reset to null below and no
    // value from an earlier line carries over.
    record.cells.resize(expected);
    // Only the problems added for this line decide the result; entries already in the list do not
    // count.
    const qsizetype before = problems.size();
    for (int i = 0; i < expected; ++i) {
        const QByteArrayView raw = parts[i];
        const db::FieldDef& def = defs[i];
        FieldValue& cell = record.cells[i];
        cell = FieldValue();
        const auto refuse = [&](const QString& reason) { problems.append({lineNumber, layout->captions[i], reason}); };
        // An empty field stays null for every type; required fields are checked by the caller.
        if (raw.isEmpty())
            continue;
        switch (def.type) {
        case db::FieldType::Short:
        case db::FieldType::Long:
        case db::FieldType::AutoInc: {
            // The digit check runs first so only an optional minus and digits pass. toLongLong
            // then fails through ok for values beyond 64 bits, which are reported as invalid and
            // not as out of range.
            bool ok = isWholeNumber(raw);
            // fromRawData wraps the view's bytes without copying them.
            const qint64 value = ok ? QByteArray::fromRawData(raw.data(), raw.size()).toLongLong(&ok) : 0;
            const Range range = rangeOf(def.type);
            if (!ok)
                refuse(QStringLiteral("número inteiro inválido \"%1\"").arg(reader.text(raw)));
            else if (value < range.low || value > range.high)
                refuse(QStringLiteral("%1 fora do intervalo de %2 a %3").arg(value).arg(range.low).arg(range.high));
            else {
                cell.integer = value;
                cell.null = false;
            }
            break;
        }
        case db::FieldType::Number: {
            // The form check comes first; the conversion can still fail for a text longer than its
            // buffer.
            if (!isGeneralNumber(raw) || !generalNumber(raw, &cell.number))
                refuse(QStringLiteral("número inválido \"%1\" (use vírgula decimal, sem separador de milhar)")
                           .arg(reader.text(raw)));
            else
                cell.null = false;
            break;
        }
        case db::FieldType::Date: {
            cell.date = plainDate(raw);
            // When the fast path gives an invalid date, the decoded text is read fully;
            // surrounding spaces are refused even where parseDate would accept them.
            if (!cell.date.isValid()) {
                const QString text = reader.text(raw);
                const auto date = parseDate(text);
                if (!date || text.trimmed() != text)
                    refuse(QStringLiteral("data inválida \"%1\" (use dd/mm/aaaa)").arg(text));
                else
                    cell.date = *date;
            }
            // The cell is null exactly when no valid date was read, so a refused date is null too.
            cell.null = !cell.date.isValid();
            break;
        }
        case db::FieldType::Logical: {
            const QString text = reader.text(raw);
            // Case-insensitive, so "TRUE" and "true" both match trueText.
            const bool isTrue = text.compare(trueText, Qt::CaseInsensitive) == 0;
            if (!isTrue && text.compare(falseText, Qt::CaseInsensitive) != 0) {
                refuse(QStringLiteral("valor lógico inválido \"%1\" (use %2 ou %3)").arg(text, trueText, falseText));
                break;
            }
            cell.integer = isTrue ? 1 : 0;
            cell.null = false;
            break;
        }
        default: {
            // A plain ASCII text has as many letters as bytes; any other
            // is counted in the file's encoding.
            const qsizetype length = isAscii(raw) ? raw.size() : reader.text(raw).size();
            // Only Alpha fields with a positive size are limited; Memo and other text types pass
            // at any length.
            if (def.type == db::FieldType::Alpha && def.size > 0 && length > def.size)
                refuse(QStringLiteral("texto de %1 caracteres; o campo tem no máximo %2").arg(length).arg(def.size));
            else
                cell.null = false;
            break;
        }
        }
    }
    return problems.size() == before;
}

// Binds in layout order and skips AutoInc, so the caller's insert must have been built with the
// same columns in that order after whatever it binds first.
void RecordParser::bindRecord(const ParsedRecord& record, db::BulkInsert& insert) const
{
    const LayoutFields& layout = layoutFields(*record.layout);
    for (qsizetype i = 0; i < layout.defs.size(); ++i) {
        const db::FieldDef& def = layout.defs[i];
        if (def.type == db::FieldType::AutoInc)
            continue;
        const FieldValue& cell = record.cells[i];
        if (cell.null) {
            // A line's month is its date's when the file leaves it blank.
            if (i == layout.month && layout.day >= 0 && !record.isNull(layout.day))
                insert.text(monthKeyOf(record.date(layout.day)).toUtf8());
            else
                insert.null();
            continue;
        }
        switch (def.type) {
        case db::FieldType::Short:
        case db::FieldType::Long:
        // Logical values were stored as 1 or 0 and are bound as integers; AutoInc never reaches
        // this switch.
        case db::FieldType::Logical:
            insert.integer(cell.integer);
            break;
        case db::FieldType::Number:
            insert.real(cell.number);
            break;
        case db::FieldType::Date:
            insert.date(cell.date);
            break;
        default: {
            // An ASCII field is bound straight from the line's bytes; any other is decoded and
            // re-encoded as UTF-8.
            const QByteArrayView raw = record.fields[i];
            if (isAscii(raw))
                insert.text(raw);
            else
                insert.text(record.text(static_cast<int>(i)).toUtf8());
            break;
        }
        }
    }
}

}  // namespace exporting
