#pragma once

#include "export/record_layouts.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include "database/table_def.h"

#include <optional>

namespace db {
class BulkInsert;
class Database;
struct FieldDef;
}  // namespace db

namespace exporting {

class ImportFileReader;

// The fields of a record line after its tag, as views into the line.
using FieldViews = QVarLengthArray<QByteArrayView, 32>;

// A record of the file that cannot be imported: its line, the field (its
// name in the layout block) and why.
struct ImportProblem {
    qint64 line = 0;
    QString field;
    QString reason;
    // "Linha 45, campo Data Mov: data inválida "31/02/2025" (use dd/mm/aaaa)"
    QString text() const;
};

// A record read from a line: its layout and one typed value per field, in
// the layout's order (QString, qlonglong, double, QDate or bool; null for
// an empty field).
struct ParsedRecord {
    const RecordLayout* layout = nullptr;
    QVariantList values;
    FieldViews fields;  // the fields' bytes, in the line the record was read from
    QVariant value(const QString& field) const { return values.value(layout->position(field)); }
};

// Reads the lines of the file against the table layouts: the tag, the
// number of fields, and each field's text as the export writes it (whole
// numbers within the field's range, numbers in the general form with a
// comma, dd/mm/yyyy dates, True/False, texts within the field's width).
class RecordParser {
public:
    explicit RecordParser(db::Database& database);

    // The tag of a line ("" when the line is too short to have one).
    static QByteArray tagOf(const QByteArray& line);

    // The record of a line whose tag is known; nullopt with its problems
    // added when the line does not hold one.
    std::optional<ParsedRecord> parse(const QByteArray& line, qint64 lineNumber, const ImportFileReader& reader,
                                      QList<ImportProblem>& problems) const;

    // Binds the values of a record parse() read, while its line lives:
    // every field of the layout but its AutoInc one, after whatever the
    // caller bound first; a blank Ano_Mes takes the month of Dt_Movim.
    void bindRecord(const ParsedRecord& record, db::BulkInsert& insert) const;

    const db::FieldDef& field(const RecordLayout& layout, int index) const;
    const QList<db::FieldDef>& fields(const RecordLayout& layout) const;

private:
    QHash<const RecordLayout*, QList<db::FieldDef>> fields_;
};

}  // namespace exporting
