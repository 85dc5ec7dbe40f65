#pragma once

#include "export/record_layouts.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include "database/table_def.h"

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

// One field of a record as read. A null field was empty in the file.
// Whole numbers are in `integer` (logical values as 1 or 0), numbers with
// decimals in `number`, dates in `date`; a text stays in the line until it
// is asked for.
struct FieldValue {
    bool null = true;
    qint64 integer = 0;
    double number = 0;
    QDate date;
};

// A record read from a line, while that line lives: its layout, the
// fields' bytes and one value per field, in the layout's order.
struct ParsedRecord {
    const RecordLayout* layout = nullptr;
    const QList<db::FieldDef>* defs = nullptr;  // the table's fields, in the layout's order
    const ImportFileReader* reader = nullptr;   // decodes the texts
    FieldViews fields;
    QVarLengthArray<FieldValue, 32> cells;

    bool isNull(int i) const { return cells[i].null; }
    qint64 integer(int i) const { return cells[i].integer; }
    const QDate& date(int i) const { return cells[i].date; }
    // The field's text in the file's encoding.
    QString text(int i) const;
    // The value as a QString, qlonglong, double, QDate or bool by the
    // field's type; null for an empty field.
    QVariant value(int i) const;
    QVariant value(const QString& field) const;
    QVariantList values() const;
};

// Reads the lines of the file against the table layouts: the tag, the
// number of fields, and each field's text as the export writes it (whole
// numbers within the field's range, numbers in the general form with a
// comma, dd/mm/yyyy dates, True/False, texts within the field's width).
class RecordParser {
public:
    explicit RecordParser(db::Database& database);

    // The tag of a line ("" when the line is too short to have one).
    static QByteArrayView tagOf(const QByteArray& line);

    // Reads the record a line holds into `record`, which then refers to
    // the line; false with its problems added when the line does not hold
    // one.
    bool parse(const QByteArray& line, qint64 lineNumber, const ImportFileReader& reader, ParsedRecord& record,
               QList<ImportProblem>& problems) const;

    // Binds the values of a record parse() read, while its line lives:
    // every field of the layout but its AutoInc one, after whatever the
    // caller bound first; a blank Ano_Mes takes the month of Dt_Movim.
    void bindRecord(const ParsedRecord& record, db::BulkInsert& insert) const;

    const db::FieldDef& field(const RecordLayout& layout, int index) const;
    const QList<db::FieldDef>& fields(const RecordLayout& layout) const;

private:
    struct LayoutFields {
        QList<db::FieldDef> defs;
        int month = -1;  // Ano_Mes
        int day = -1;    // Dt_Movim
    };
    const LayoutFields& layoutFields(const RecordLayout& layout) const;

    QHash<const RecordLayout*, LayoutFields> fields_;
};

}  // namespace exporting
