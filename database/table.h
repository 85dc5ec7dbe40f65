#pragma once

#include "database/table_def.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlQuery;

namespace db {

class Database;

struct Bookmark {
    qint64 rowId = 0;
    QVariantList sortKey;
    bool isValid() const { return rowId != 0; }
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // the values are prefixes of the field texts
};

// A navigational cursor over one table, in the order of its current index.
// Rows are fetched in keyset-paged batches: moving on never re-reads what it
// passed, so a scan of any size is linear. Edit takes a record lock that other
// sessions cannot take until post or cancel; post writes the row through to
// disk (or into the enclosing Transaction) before it returns.
class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // name: "Contas", "Contas.DB", "CONTAS.db", "\"Contas.DB\"" or a path whose
    // file name is the table's.
    Table(Database& db, const QString& name);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Database& database() const { return db_; }
    QString tableName() const;    // canonical spelling once open
    const TableDef& def() const;  // throws when closed

    // Opening
    void setExclusive(bool exclusive);  // before open
    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Index: "" (primary), a named index (exact name), or a field list
    // "Filial;Cod_Reduz". Changing it keeps the current row.
    void setIndexName(const QString& name);
    void setIndexFieldNames(const QString& fieldList);
    QString indexName() const { return indexName_; }
    QString indexFieldNames() const { return indexFieldNames_; }
    QStringList indexFields() const;

    // Restrictions
    void setFilter(const QString& expression);  // e.g. "Filial = 1"; empty clears
    QString filter() const { return filter_; }
    void setRange(const QVariantList& low, const QVariantList& high);  // leading fields of the index
    void cancelRange();
    // This table follows the current row of master: its leading index fields
    // equal master's masterFields. A new row takes those values.
    void setMaster(Table* master, const QStringList& masterFields);
    void clearMaster();

    // Navigation
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    qint64 recordCount();
    bool findKey(const QVariantList& key);      // exact; position unchanged when missing
    void findNearest(const QVariantList& key);  // first row >= key, else the last row
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& mark);
    void refresh();

    // Values of the current row (or of the row being edited/inserted)
    bool hasField(const QString& field) const;
    QVariant value(const QString& field)
        const;  // typed: QString, int/qlonglong, double, QDate, QTime, QDateTime, bool, QByteArray
    bool isNull(const QString& field) const;
    QString asString(const QString& field) const;
    qint64 asInteger(const QString& field) const;
    double asDouble(const QString& field) const;
    QDate asDate(const QString& field) const;
    bool asBool(const QString& field) const;
    // The stored UTF-8 of a text field of the current row without building a
    // QString, for paths that read every field of many rows; valid until the
    // cursor moves; nullopt when the field is null.
    std::optional<QByteArray> storedText(const QString& field) const;
    // The same readers by the field's number, for paths that read the same
    // fields of many rows: they skip the look-up of the name.
    int fieldNumber(const QString& field) const { return fieldIndex(field); }  // throws on unknown
    QVariant valueAt(int field) const;
    bool isNullAt(int field) const;
    qint64 integerAt(int field) const;
    double doubleAt(int field) const;
    QDate dateAt(int field) const;
    std::optional<QByteArray> storedTextAt(int field) const;
    void setValue(const QString& field, const QVariant& value);  // Alpha texts are cut to their width
    void clear(const QString& field);

    // Changes
    void insert();
    void append() { insert(); }
    void edit();  // throws EngineError(engine_text::recordLocked) when another holds the row
    void post();  // throws EngineError(engine_text::keyViolation) on a duplicate key; state is kept
    void cancel();
    void remove();
    // Deletes every row. Needs exclusive use of the table: throws
    // EngineError(engine_text::tableBusy) while another cursor or session has it open.
    void emptyTable();

private:
    struct RowPage;  // the rows of one fetch, held in one block of cells
    struct Row {
        std::shared_ptr<const RowPage> page;
        int index = 0;
        qint64 rowId() const;
        QVariantList sortKey() const;      // ordering values of the index the row was read in
        QVariant stored(int field) const;  // storage value: QString, qlonglong, double, QByteArray or null
        QVariantList values() const;
        double number(int field) const;  // without building a QVariant
        qint64 integer(int field) const;
        bool isNull(int field) const;
        std::optional<QByteArray> text(int field) const;  // raw stored bytes, no copy
    };
    struct Conditions {
        QString sql;  // "" or " WHERE ..."
        QVariantList binds;
        bool impossible = false;
    };

    void requireOpen() const;
    void requireField(int field) const;  // open, and a field of the table
    void checkBrowseMode();
    void move(bool forward);
    void moveToEnd(bool start);
    int fieldIndex(const QString& field) const;  // throws on unknown
    void applyIndex(const QStringList& fields, const QString& name, const QString& fieldNames);
    QString selectList() const;
    QString sortTerm(const FieldDef& field) const;  // the engine's index term of a field
    int masterPrefix() const;
    QString orderBy(bool descending, int from) const;
    Conditions conditions() const;
    QList<Row> fetch(const QString& extraWhere, const QVariantList& extraBinds, bool descending, int limit,
                     int orderFrom = 0);
    QList<Row> readRows(const QString& sqlText, const QVariantList& binds, int expected);
    QList<Row> fetchFrom(const QVariantList& key, std::optional<qint64> rowId, bool descending, int limit);
    int nextPageSize();
    std::optional<Row> fetchRowId(qint64 rowId, bool withConditions);
    QVariantList sortKeyFor(const QVariantList& values, int count) const;
    QString keyCompare(int count, const QString& op, bool withRowId) const;
    void setCurrent(const std::optional<Row>& row);
    void resetBuffers();
    void notifyDetails();
    void masterMoved();
    QVariant storedValue(int field) const;
    void unlockCurrent();

    Database& db_;
    QString requestedName_;
    std::shared_ptr<const TableDef> defHolder_;
    const TableDef* def_ = nullptr;
    qint64 tableId_ = 0;
    QHash<QString, int> fieldIndexes_;       // lower-case name -> field
    QHash<QString, int> exactFieldIndexes_;  // name as in the layout -> field
    bool exclusive_ = false;
    State state_ = State::Inactive;

    QString indexName_;
    QString indexFieldNames_;
    QList<int> keyFieldIdx_;

    QString filter_;
    QString filterSql_;
    std::optional<std::pair<QVariantList, QVariantList>> range_;
    Table* master_ = nullptr;
    QStringList masterFields_;
    QList<Table*> details_;

    std::optional<Row> current_;
    QList<Row> ahead_;
    QList<Row> behind_;  // nearest first
    bool eof_ = true;
    bool bof_ = true;
    int sequentialPages_ = 0;

    QVariantList editValues_;
    QList<bool> changed_;
    qint64 lockedRowId_ = 0;
};

}  // namespace db
