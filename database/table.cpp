/*
 * Keeps a cursor over one stored table, read through the engine in the order of an index or a
 * field list and narrowed by a filter, a key range and a master table's current row. conditions()
 * turns those restrictions into one WHERE clause. fetch and fetchFrom read pages of rows into a
 * shared RowPage. Navigation keeps the current row in current_ and buffers its neighbours, nearest
 * first, in ahead_ and behind_. Each later page is sought from the current row's ordering values
 * and row id rather than by offset. Edits move through the Edit or Insert state with a row lock,
 * and post writes them back; setCurrent tells every registered detail table that the master has
 * moved.
 */
#include "database/table.h"

#include "database/database.h"
#include "database/engine_error.h"
#include "database/local_sql.h"
#include "database/sql_names.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// Size of the first page that moveToEnd and remove read, and the base that nextPageSize doubles up
// to maxPageSize.
constexpr int pageSize = 256;
constexpr int maxPageSize = 4096;
// move() drops the farthest row of the list being left behind once it exceeds this count.
constexpr int keptRows = 256;  // rows kept on the side the cursor comes from

// NULL, or a text without characters: both are a blank value.
bool isBlank(const QVariant& v)
{
    // An invalid variant counts as blank, as does a typed null.
    if (!v.isValid() || v.isNull())
        return true;
    // Only an empty QString is blank: an empty QByteArray or a text holding a single space is not.
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// Values are bound positionally in list order, so the list must follow the order of the '?' marks
// in the statement.
void bindAll(QSqlQuery& q, const QVariantList& binds)
{
    for (const QVariant& v : binds)
        q.addBindValue(v);
}

// Turns a failed prepare or exec into an exception built by the database from the query's last
// error, instead of a false return the caller could ignore.
void execPrepared(const Database& db, QSqlQuery& q, const QString& sql, const QVariantList& binds)
{
    if (!q.prepare(sql))
        throw db.engineError(q.lastError());
    bindAll(q, binds);
    if (!q.exec())
        throw db.engineError(q.lastError());
}
}  // namespace

// ---------------------------------------------------------------- fetched rows

using Cell = StoredCell;
using CellKind = StoredCell::Kind;

// The rows of one fetch: rowid, the index's ordering values and every field
// of each row, in one vector of cells and one block of bytes, so that a page
// costs a handful of allocations whatever its size.
struct Table::RowPage {
    // Cells are addressed as rowid at column 0, then keyCount key columns, then the fields, so
    // every field accessor adds 1 + keyCount.
    static constexpr int keyCount = 0;  // ordering values are derived from the fields
    int fieldCount = 0;
    // A copy of the table's index columns at fetch time, so a Row keeps computing its key in the
    // order it was read, even after the index changes.
    QList<int> keyFields;      // the index the rows were read in
    // One default per entry of keyFields, at the same position.
    QVariantList keyDefaults;  // what a blank key field orders as
    // Row-major: the cell for row r and column c sits at r * columns() + c.
    std::vector<Cell> cells;
    // Text and blob payloads of all rows; their cells refer into it by offset and length.
    QByteArray bytes;
    int columns() const { return 1 + fieldCount; }
    // For example, with 3 fields columns() is 4, so row 2, column 1 is cell 9. There is no bounds
    // check.
    const Cell& cell(int row, int column) const { return cells[static_cast<size_t>(row) * columns() + column]; }

    QVariant decode(const Cell& c) const { return storedCellValue(c, bytes); }
};

// The row id is read from the integer member of column 0.
qint64 Table::Row::rowId() const
{
    return page->cell(index, 0).integer;
}

// Blank index fields are replaced by their per-field default, the same substitution sortKeyFor
// applies to caller keys, so keys taken from rows and keys built from caller values compare alike
// in fetchFrom.
QVariantList Table::Row::sortKey() const
{
    QVariantList key;
    key.reserve(page->keyFields.size());
    for (int i = 0; i < page->keyFields.size(); ++i) {
        const QVariant v = stored(page->keyFields[i]);
        key << (isBlank(v) ? page->keyDefaults[i] : v);
    }
    return key;
}

// The stored form is returned as is, with no fromStorage conversion.
QVariant Table::Row::stored(int field) const
{
    return page->decode(page->cell(index, 1 + page->keyCount + field));
}

QVariantList Table::Row::values() const
{
    QVariantList v;
    v.reserve(page->fieldCount);
    for (int i = 0; i < page->fieldCount; ++i)
        v << stored(i);
    return v;
}

double Table::Row::number(int field) const
{
    const Cell& c = page->cell(index, 1 + page->keyCount + field);
    switch (c.kind) {
    case CellKind::Integer:
        return static_cast<double>(c.integer);
    case CellKind::Real:
        return c.real;
    case CellKind::Text:
        return QByteArray(page->bytes.constData() + c.offset, c.length).toDouble();
    default:
        return 0.0;
    }
}

// A real is truncated by the cast, so 2.9 gives 2 and -2.9 gives -2. Text goes through toLongLong,
// which fails on "12.5" and so yields 0.
qint64 Table::Row::integer(int field) const
{
    const Cell& c = page->cell(index, 1 + page->keyCount + field);
    switch (c.kind) {
    case CellKind::Integer:
        return c.integer;
    case CellKind::Real:
        return static_cast<qint64>(c.real);
    case CellKind::Text:
        return QByteArray(page->bytes.constData() + c.offset, c.length).toLongLong();
    default:
        return 0;
    }
}

// Only the Null kind counts here. An empty text is not null, unlike in isBlank.
bool Table::Row::isNull(int field) const
{
    return page->cell(index, 1 + page->keyCount + field).kind == CellKind::Null;
}

// Text and blob come back through fromRawData, which does not copy. The array points into the
// page's bytes and must not be used once the page is freed.
std::optional<QByteArray> Table::Row::text(int field) const
{
    const Cell& c = page->cell(index, 1 + page->keyCount + field);
    switch (c.kind) {
    case CellKind::Null:
        return std::nullopt;
    case CellKind::Text:
    case CellKind::Blob:
        return QByteArray::fromRawData(page->bytes.constData() + c.offset, c.length);
    default:
        // Integer and real cells are decoded and turned into their string form, encoded as UTF-8.
        return page->decode(c).toString().toUtf8();
    }
}

// ---------------------------------------------------------------- opening

Table::Table(Database& db, const QString& name) : db_(db), requestedName_(name) {}

// close() may throw while posting or cancelling, and a destructor must not let that escape.
// Afterwards the links in both directions are cut, so neither the master nor any detail keeps a
// pointer to this object.
Table::~Table()
{
    try {
        close();
    } catch (...) {
        // closing never reports: the row being edited is simply abandoned
    }
    if (master_)
        master_->details_.removeAll(this);
    for (Table* d : std::as_const(details_))
        d->master_ = nullptr;
}

// Before open() loads the definition, the name is derived from the requested name.
QString Table::tableName() const
{
    return def_ ? def_->name : Database::bareTableName(requestedName_);
}

const TableDef& Table::def() const
{
    requireOpen();
    return *def_;
}

// Only Inactive counts as closed, so Edit and Insert pass this check.
void Table::requireOpen() const
{
    if (state_ == State::Inactive)
        throw EngineError(engine_text::tableClosed);
}

// Field numbers are zero-based positions in the definition's field list.
void Table::requireField(int field) const
{
    requireOpen();
    if (field < 0 || field >= def_->fields.size())
        throw EngineError(QStringLiteral("Field number %1 out of range.").arg(field));
}

// The exclusive flag is passed to both acquireTableOpen and releaseTableOpen, so it must stay
// fixed while a claim is held or the release would not match the acquire.
void Table::setExclusive(bool exclusive)
{
    if (active())
        throw EngineError(QStringLiteral("Cannot change exclusive use of an open table."));
    exclusive_ = exclusive;
}

// The steps run in order: definition, table id, open claim, name maps, then Browse state, then the
// saved index, filter and first row. A table that is already open is left untouched.
void Table::open()
{
    if (active())
        return;
    // defHolder_ keeps the shared definition alive, and def_ is a plain pointer into it.
    defHolder_ = db_.sharedTableDef(requestedName_);
    def_ = defHolder_.get();
    tableId_ = db_.tableId(requestedName_);
    // When the claim is refused the state is still Inactive, so there is nothing to undo before
    // throwing.
    if (!db_.acquireTableOpen(tableId_, exclusive_))
        throw EngineError(engine_text::tableBusy);
    fieldIndexes_.clear();
    exactFieldIndexes_.clear();
    // Two maps back fieldIndex: one keyed by the exact spelling and one keyed by the lower-cased
    // name.
    for (int i = 0; i < def_->fields.size(); ++i) {
        fieldIndexes_.insert(def_->fields[i].name.toLower(), i);
        exactFieldIndexes_.insert(def_->fields[i].name, i);
    }
    // This must come before the calls below: while Inactive they only store names and do not apply
    // them.
    state_ = State::Browse;
    // Any failure closes the table again, which releases the open claim, and then rethrows.
    try {
        // A saved field list wins over an index name. An empty index name selects the primary key.
        if (!indexFieldNames_.isEmpty())
            setIndexFieldNames(indexFieldNames_);
        else
            setIndexName(indexName_);
        // setFilter positions on the first row itself, and first() then reads it again.
        if (!filter_.isEmpty())
            setFilter(filter_);
        first();
    } catch (...) {
        close();
        throw;
    }
}

// Pending changes are cancelled, which also releases an edit lock. The open claim is released with
// the same exclusive flag it was taken with, and the position is reset to an empty one.
void Table::close()
{
    if (!active())
        return;
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    db_.releaseTableOpen(tableId_, exclusive_);
    state_ = State::Inactive;
    current_.reset();
    resetBuffers();
    eof_ = bof_ = true;
    // Details are told after state_ is Inactive, so their conditions() sees a closed master and
    // they end up with no rows.
    for (Table* d : std::as_const(details_))
        if (d->active())
            d->masterMoved();
}

// ---------------------------------------------------------------- index

int Table::fieldIndex(const QString& field) const
{
    // Throws while closed. An exact-case lookup is tried first, then a case-insensitive one, and
    // an unknown name throws fieldNotFound.
    requireOpen();
    // Most callers spell the name as the layout does: no lower-case copy then.
    const auto exact = exactFieldIndexes_.constFind(field);
    if (exact != exactFieldIndexes_.constEnd())
        return exact.value();
    const auto it = fieldIndexes_.constFind(field.toLower());
    if (it == fieldIndexes_.constEnd())
        throw EngineError(engine_text::fieldNotFound(field));
    return it.value();
}

// Unlike fieldIndex, this returns false rather than throwing when the table is closed.
bool Table::hasField(const QString& field) const
{
    return active() && fieldIndexes_.contains(field.toLower());
}

// Returns an empty list until a definition has been loaded. After close() the last index stays
// listed.
QStringList Table::indexFields() const
{
    QStringList out;
    if (def_)
        for (int i : keyFieldIdx_)
            out << def_->fields[i].name;
    return out;
}

// Every name is resolved first, so an unknown field throws before any state changes. The current
// row is then looked up again under the new order.
void Table::applyIndex(const QStringList& fields, const QString& name, const QString& fieldNames)
{
    QList<int> idx;
    for (const QString& f : fields)
        idx << fieldIndex(f.trimmed());
    // The current row is copied before resetBuffers; current_ itself is not cleared.
    const std::optional<Row> keep = current_;
    indexName_ = name;
    indexFieldNames_ = fieldNames;
    keyFieldIdx_ = idx;
    // The range holds ordering values of the old index fields, so it cannot carry over to a new
    // index.
    range_.reset();
    resetBuffers();
    // The row is read without conditions and assigned directly to current_, so details are not
    // notified. If the row has meanwhile been deleted, current_ becomes empty.
    if (keep) {
        // Stay on the same row in the new order.
        current_ = fetchRowId(keep->rowId(), false);
    }
}

// While closed, only the name is recorded and the field list is cleared, so that open() applies
// the name.
void Table::setIndexName(const QString& name)
{
    if (!active()) {
        indexName_ = name;
        indexFieldNames_.clear();
        return;
    }
    // A pending edit or insert is posted before the order changes.
    checkBrowseMode();
    if (name.isEmpty()) {
        applyIndex(def_->primaryKey, QString(), QString());
        return;
    }
    const IndexDef* ix = def_->index(name);
    if (!ix)
        throw EngineError(engine_text::indexDoesNotExist(name));
    applyIndex(ix->fields, name, QString());
}

// Names are separated by semicolons and empty parts are skipped. For example, "Name; City" gives
// "Name" and " City", which applyIndex trims. A blank list selects the primary key.
void Table::setIndexFieldNames(const QString& fieldList)
{
    if (!active()) {
        indexFieldNames_ = fieldList;
        indexName_.clear();
        return;
    }
    checkBrowseMode();
    if (fieldList.trimmed().isEmpty()) {
        applyIndex(def_->primaryKey, QString(), QString());
        return;
    }
    applyIndex(fieldList.split(QLatin1Char(';'), Qt::SkipEmptyParts), QString(), fieldList);
}

// ---------------------------------------------------------------- restrictions

void Table::setFilter(const QString& expression)
{
    // The expression is stored even while closed, and open() reapplies it.
    filter_ = expression.trimmed();
    filterSql_.clear();
    if (!active())
        return;
    // The filter is wrapped in a full SELECT so the local SQL translator accepts it. The condition
    // text is then cut out after the first " WHERE " of the single translated statement.
    if (!filter_.isEmpty()) {
        LocalSqlContext ctx;
        // These callbacks let the translator tell table names from field names and get their
        // stored spelling.
        ctx.isTable = [this](const QString& n) { return db_.tableExists(n); };
        ctx.isField = [this](const QString& n) { return fieldIndexes_.contains(n.toLower()); };
        ctx.spelling = [this](const QString& n) { return db_.nameSpelling(n); };
        QList<TranslatedStatement> t;
        try {
            t = db_.engine().translate(
                QStringLiteral("SELECT * FROM %1 WHERE %2").arg(sql::quoted(def_->name), filter_), ctx);
        } catch (const LocalSqlError& e) {
            throw EngineError(e.message());
        }
        // t.value(0) yields an empty statement when the translation returned nothing, so indexOf
        // gives -1 and the check below throws.
        const int where = t.value(0).sql.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive);
        if (t.size() != 1 || !t[0].parameters.isEmpty() || where < 0)
            throw EngineError(QStringLiteral("Invalid filter expression: %1").arg(filter_));
        // 7 is the length of " WHERE ".
        filterSql_ = t[0].sql.mid(where + 7);
        // Check it once, so that a bad filter fails here and not in the middle of a scan.
        QSqlQuery q(db_.engine().connection());
        // LIMIT 0 makes the engine compile and check the condition without reading rows.
        execPrepared(
            db_, q, QStringLiteral("SELECT 1 FROM %1 WHERE (%2) LIMIT 0").arg(sql::quoted(def_->name), filterSql_), {});
    }
    // The filter is already in effect here, so posting a pending edit and moving to the first row
    // both see it.
    checkBrowseMode();
    first();
}

// Both bounds may be shorter than the index, in which case they bound only a prefix. An empty list
// leaves that side open. Values are turned into ordering values through sortKeyFor.
void Table::setRange(const QVariantList& low, const QVariantList& high)
{
    requireOpen();
    checkBrowseMode();
    if (low.size() > keyFieldIdx_.size() || high.size() > keyFieldIdx_.size())
        throw EngineError(QStringLiteral("Range has more values than the index has fields."));
    range_ = std::make_pair(sortKeyFor(low, low.size()), sortKeyFor(high, high.size()));
    first();
}

// This works while closed too, and then only forgets the range.
void Table::cancelRange()
{
    range_.reset();
    if (active()) {
        checkBrowseMode();
        first();
    }
}

// The old master is unlinked first. masterFields_ pair by position with the leading fields of this
// table's index. A null master leaves the table unrestricted.
void Table::setMaster(Table* master, const QStringList& masterFields)
{
    clearMaster();
    master_ = master;
    masterFields_ = masterFields;
    if (master_)
        master_->details_.append(this);
    if (active())
        masterMoved();
}

void Table::clearMaster()
{
    if (master_)
        master_->details_.removeAll(this);
    master_ = nullptr;
    masterFields_.clear();
}

// A detail that is editing or inserting keeps its row until it is back in Browse state.
void Table::masterMoved()
{
    if (!active() || state_ != State::Browse)
        return;
    first();
}

void Table::notifyDetails()
{
    for (Table* d : std::as_const(details_))
        d->masterMoved();
}

// The first count values are converted to the storage form of the matching index fields, and blank
// ones take the field's sort default. A missing value reads as an invalid QVariant and is
// therefore blank. count must not exceed the index size.
QVariantList Table::sortKeyFor(const QVariantList& values, int count) const
{
    QVariantList key;
    for (int i = 0; i < count; ++i) {
        const FieldDef& f = def_->fields[keyFieldIdx_[i]];
        const QVariant s = db_.engine().toStorage(f, values.value(i));
        key << (isBlank(s) ? db_.engine().sortDefault(f) : s);
    }
    return key;
}

// Builds the combined WHERE with binds in the same order as its '?' marks. For example, a filter,
// one master field and a two-value low bound give " WHERE (f) AND e1 = ? AND (e1,e2) >= (?,?)"
// with binds m, l1, l2.
Table::Conditions Table::conditions() const
{
    Conditions c;
    QStringList parts;
    if (!filterSql_.isEmpty())
        parts << QStringLiteral("(%1)").arg(filterSql_);
    if (master_) {
        // A closed master, or one without a current row, marks the result impossible, and fetch
        // then returns nothing without running SQL.
        if (!master_->active() || !master_->current_) {
            c.impossible = true;
        } else {
            for (int i = 0; i < masterFields_.size() && i < keyFieldIdx_.size(); ++i) {
                const FieldDef& f = def_->fields[keyFieldIdx_[i]];
                parts << QStringLiteral("%1 = ?").arg(sortTerm(f));
                const QVariant s = db_.engine().toStorage(f, master_->value(masterFields_[i]));
                // The master's value gets the same storage conversion and blank default as
                // sortKeyFor, so the equality matches the ordering values.
                c.binds << (isBlank(s) ? db_.engine().sortDefault(f) : s);
            }
        }
    }
    if (range_) {
        const auto& [low, high] = *range_;
        if (!low.isEmpty()) {
            parts << keyCompare(low.size(), QStringLiteral(">="), false);
            c.binds << low;
        }
        if (!high.isEmpty()) {
            parts << keyCompare(high.size(), QStringLiteral("<="), false);
            c.binds << high;
        }
    }
    if (!parts.isEmpty())
        c.sql = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return c;
}

// Builds a row-value comparison over the first count sort terms, optionally followed by the row
// identity. For example, count 2 with ">=" gives "(t1,t2) >= (?,?)"; a single term gets no
// parentheses.
QString Table::keyCompare(int count, const QString& op, bool withRowId) const
{
    QStringList lhs;
    QStringList rhs;
    for (int i = 0; i < count; ++i) {
        lhs << sortTerm(def_->fields[keyFieldIdx_[i]]);
        rhs << QStringLiteral("?");
    }
    if (withRowId) {
        lhs << db_.engine().rowIdentity();
        rhs << QStringLiteral("?");
    }
    if (lhs.size() == 1)
        return QStringLiteral("%1 %2 %3").arg(lhs[0], op, rhs[0]);
    return QStringLiteral("(%1) %2 (%3)").arg(lhs.join(QLatin1Char(',')), op, rhs.join(QLatin1Char(',')));
}

// ---------------------------------------------------------------- fetching

QString Table::sortTerm(const FieldDef& field) const
{
    // The engine supplies the expression used both to order by and to compare this field.
    return db_.engine().sortTerm(field, sql::quoted(field.name));
}

// The row identity comes first, then every field in definition order, which matches the RowPage
// layout of 1 + fieldCount columns.
QString Table::selectList() const
{
    QStringList cols{db_.engine().rowIdentity()};
    for (const FieldDef& f : def_->fields)
        cols << sql::quoted(f.name);
    return cols.join(QLatin1Char(','));
}

// For example, 3 master fields over a 2-field index fix 2 leading fields. Without a master the
// result is 0.
int Table::masterPrefix() const
{
    return master_ ? static_cast<int>(std::min(masterFields_.size(), keyFieldIdx_.size())) : 0;
}

QString Table::orderBy(bool descending, int from) const
{
    // Index fields fixed by equality are left out: the engine would otherwise
    // sort instead of reading the index in order.
    QStringList cols;
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    // Fields before from are held by the caller's equality conditions and are skipped in the same
    // way as master fields.
    for (int j = std::max(from, masterPrefix()); j < keyFieldIdx_.size(); ++j)
        cols << sortTerm(def_->fields[keyFieldIdx_[j]]) + dir;
    // The row identity is appended last as a tie-breaker, so rows with equal keys still have a
    // fixed order, which paging by (key, rowid) relies on.
    cols << db_.engine().rowIdentity() + dir;
    return QStringLiteral(" ORDER BY ") + cols.join(QLatin1Char(','));
}

// extraWhere is joined to the conditions with AND. The binds are the conditions' binds followed by
// extraBinds, which follows the textual order. orderFrom is passed to orderBy.
QList<Table::Row> Table::fetch(const QString& extraWhere, const QVariantList& extraBinds, bool descending, int limit,
                               int orderFrom)
{
    const Conditions c = conditions();
    if (c.impossible)
        return {};
    QString where = c.sql;
    if (!extraWhere.isEmpty())
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + extraWhere;
    // The first arg() fills %1 to %4, and the second fills %5 with the limit.
    return readRows(QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT %5")
                        .arg(selectList(), sql::quoted(def_->name), where, orderBy(descending, orderFrom))
                        .arg(limit),
                    c.binds + extraBinds, limit);
}

// All rows of one read share a single page. Each Row is only the page pointer plus its index, so
// copying rows is cheap.
QList<Table::Row> Table::readRows(const QString& sqlText, const QVariantList& binds, int expected)
{
    const std::unique_ptr<EngineStatement> st = db_.engine().prepare(sqlText);
    // Engine statement parameters are numbered from 1.
    for (int i = 0; i < binds.size(); ++i)
        st->bind(i + 1, binds[i]);
    auto page = std::make_shared<RowPage>();
    page->fieldCount = def_->fields.size();
    // The page copies the index and its defaults so that Row::sortKey works from the page alone.
    page->keyFields = keyFieldIdx_;
    for (int i : keyFieldIdx_)
        page->keyDefaults << db_.engine().sortDefault(def_->fields[i]);
    const int columns = page->columns();
    // max(expected, 1) keeps the reservation non-zero. The 64 bytes per row below is only an
    // initial capacity.
    page->cells.reserve(static_cast<size_t>(std::max(expected, 1)) * columns);
    page->bytes.reserve(std::max(expected, 1) * 64);
    int count = 0;
    while (st->step()) {
        // Each step appends one row of cells and bytes to the page.
        st->readRow(columns, page->cells, page->bytes);
        ++count;
    }
    QList<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(Row{page, i});
    return rows;
}

QList<Table::Row> Table::fetchFrom(const QVariantList& key, std::optional<qint64> rowId, bool descending, int limit)
{
    // A row-value comparison over the index expressions would make the engine
    // walk the index from its start on every page. Instead each step fixes a
    // prefix of the key by equality and moves past the next field, which
    // the engine answers with an index seek:
    //   e1=? AND e2=? AND e3=? AND rowid>?,  e1=? AND e2=? AND e3>?,  e1=? AND e2>?,  e1>?
    // Without a row id the rows whose prefix equals the key come first.
    const int fixedAll = rowId ? keyFieldIdx_.size() : key.size();
    // With a row id, every index field is fixed and the row id moves, so the search continues
    // right after that exact row. Without one, only the key's own fields are fixed. Descending
    // order compares with "<".
    const QString cmp = descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?");
    QList<Row> rows;
    // Each step passes its fixed count as orderFrom, so ORDER BY skips the fields it holds equal.
    // It asks only for the rows still missing from the limit.
    auto step = [&](int fixed, const QString& moving, const QVariant& movingValue) {
        QStringList parts;
        QVariantList binds;
        for (int i = 0; i < fixed; ++i) {
            parts << sortTerm(def_->fields[keyFieldIdx_[i]]) + QStringLiteral(" = ?");
            binds << key[i];
        }
        if (!moving.isEmpty()) {
            parts << moving;
            binds << movingValue;
        }
        rows += fetch(parts.join(QStringLiteral(" AND ")), binds, descending, limit - rows.size(), fixed);
    };
    if (rowId)
        step(fixedAll, db_.engine().rowIdentity() + cmp, QVariant::fromValue<qlonglong>(*rowId));
    else
        step(fixedAll, QString(), QVariant());
    // Fields are loosened from the last one back, but never below the master prefix, since
    // conditions() already pins those. For example, a 3-field index with a row id and limit 256,
    // where the first step finds 10 rows, asks next for e1 = ? AND e2 = ? AND e3 > ? with limit
    // 246.
    for (int k = fixedAll - 1; k >= masterPrefix() && rows.size() < limit; --k)
        step(k, sortTerm(def_->fields[keyFieldIdx_[k]]) + cmp, key[k]);
    return rows;
}

// Each call raises the page size until resetBuffers zeroes the counter: 256, 512, 1024, 2048, then
// 4096 from then on. Capping the shift at 4 keeps it from growing without bound.
int Table::nextPageSize()
{
    // Pages grow while a scan goes on in one direction.
    return std::min(maxPageSize, pageSize << std::min(sequentialPages_++, 4));
}

std::optional<Table::Row> Table::fetchRowId(qint64 rowId, bool withConditions)
{
    // With conditions, a row outside the filter, range or master restriction is not found. Without
    // them, the row is read whatever the restrictions.
    const QList<Row> rows = withConditions
                                ? fetch(db_.engine().rowIdentity() + QStringLiteral(" = ?"),
                                        {QVariant::fromValue<qlonglong>(rowId)}, false, 1)
                                : readRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                               .arg(selectList(), sql::quoted(def_->name), db_.engine().rowIdentity()),
                                           {QVariant::fromValue<qlonglong>(rowId)}, 1);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Dropping the neighbour lists also restarts page growth.
void Table::resetBuffers()
{
    ahead_.clear();
    behind_.clear();
    sequentialPages_ = 0;
}

// Every position change made through here notifies the details. Direct assignments to current_ do
// not.
void Table::setCurrent(const std::optional<Row>& row)
{
    current_ = row;
    notifyDetails();
}

// ---------------------------------------------------------------- navigation

void Table::checkBrowseMode()
{
    // A failing post throws, so the navigation that called this does not happen and the edit stays
    // pending.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

void Table::first()
{
    moveToEnd(true);
}

void Table::last()
{
    moveToEnd(false);
}

// Going to the start reads ascending from the low bound. Going to the end reads descending from
// the high bound. The first row read becomes current, and the rest are buffered on the far side.
// For example, first() with no range reads 256 rows: row 0 becomes current and rows 1 to 255 go
// into ahead_.
void Table::moveToEnd(bool start)
{
    requireOpen();
    checkBrowseMode();
    resetBuffers();
    // A static empty list lets bound be a reference in every case.
    static const QVariantList none;
    const QVariantList& bound = !range_ ? none : start ? range_->first : range_->second;
    QList<Row> rows =
        bound.isEmpty() ? fetch(QString(), {}, !start, pageSize) : fetchFrom(bound, std::nullopt, !start, pageSize);
    // The flag for the edge being moved to is set. The opposite one is set only when no row
    // exists.
    bool& here = start ? bof_ : eof_;
    bool& there = start ? eof_ : bof_;
    here = true;
    if (rows.isEmpty()) {
        there = true;
        setCurrent(std::nullopt);
        return;
    }
    there = false;
    // With no rows, both flags end up true and current is empty.
    const Row row = rows.takeFirst();
    (start ? ahead_ : behind_) = rows;  // nearest row first
    setCurrent(row);
}

void Table::next()
{
    move(true);
}

void Table::prior()
{
    move(false);
}

// The buffer on the moving side is consumed from its front. When it runs out, the next page is
// sought from the current row's key and row id, with the page size growing.
void Table::move(bool forward)
{
    requireOpen();
    checkBrowseMode();
    bool& edge = forward ? eof_ : bof_;
    QList<Row>& towards = forward ? ahead_ : behind_;  // nearest row first
    QList<Row>& away = forward ? behind_ : ahead_;
    // With no current row there is nothing to move from, so only the edge flag is set.
    if (!current_) {
        edge = true;
        return;
    }
    if (towards.isEmpty()) {
        // fetchFrom takes descending, so a forward move reads ascending.
        towards = fetchFrom(current_->sortKey(), current_->rowId(), !forward, nextPageSize());
        // At the end of the rows the current row stays, and only the edge flag reports it.
        if (towards.isEmpty()) {
            edge = true;
            return;
        }
    }
    // The row being left becomes the nearest one on the other side.
    away.prepend(*current_);
    if (away.size() > keptRows)
        away.removeLast();
    // After a real move neither edge holds any more.
    eof_ = bof_ = false;
    setCurrent(towards.takeFirst());
}

// This honours the filter, range and master restriction, and reads at most one row.
bool Table::isEmpty()
{
    requireOpen();
    return fetch(QString(), {}, false, 1).isEmpty();
}

// The count uses the same conditions as navigation. An impossible restriction gives 0 without a
// query.
qint64 Table::recordCount()
{
    requireOpen();
    const Conditions c = conditions();
    if (c.impossible)
        return 0;
    QSqlQuery q(db_.engine().connection());
    execPrepared(db_, q, QStringLiteral("SELECT count(*) FROM %1%2").arg(sql::quoted(def_->name), c.sql), c.binds);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The key must cover a prefix of the index. Its values pass through sortKeyFor, so blank values
// match rows whose fields sort as the default. When nothing matches, the position is unchanged and
// false is returned.
bool Table::findKey(const QVariantList& key)
{
    requireOpen();
    checkBrowseMode();
    if (key.isEmpty() || key.size() > keyFieldIdx_.size())
        throw EngineError(
            QStringLiteral("Key has %1 values; the index has %2 fields.").arg(key.size()).arg(keyFieldIdx_.size()));
    QStringList parts;
    for (int i = 0; i < key.size(); ++i)
        parts << QStringLiteral("%1 = ?").arg(sortTerm(def_->fields[keyFieldIdx_[i]]));
    // orderFrom is key.size(), since those fields are held equal.
    const QList<Row> rows =
        fetch(parts.join(QStringLiteral(" AND ")), sortKeyFor(key, key.size()), false, 1, key.size());
    if (rows.isEmpty())
        return false;
    // The buffered neighbours belonged to the old position, so they are dropped.
    resetBuffers();
    eof_ = bof_ = false;
    setCurrent(rows.first());
    return true;
}

// This stands on the first row in ascending order whose key is at or after the given one; rows
// equal on the key's prefix come first.
void Table::findNearest(const QVariantList& key)
{
    requireOpen();
    checkBrowseMode();
    if (key.isEmpty() || key.size() > keyFieldIdx_.size())
        throw EngineError(
            QStringLiteral("Key has %1 values; the index has %2 fields.").arg(key.size()).arg(keyFieldIdx_.size()));
    const QList<Row> rows = fetchFrom(sortKeyFor(key, key.size()), std::nullopt, false, 1);
    // Nothing at or after the key puts the cursor on the last row, with eof cleared because a row
    // is current.
    if (rows.isEmpty()) {
        last();
        eof_ = false;
        return;
    }
    resetBuffers();
    eof_ = bof_ = false;
    setCurrent(rows.first());
}

// The fields may be any fields, not only index fields, and the first match in index order under
// the current conditions becomes current. When nothing matches, the position is unchanged.
bool Table::locate(const QStringList& fields, const QVariantList& values, LocateOptions options)
{
    requireOpen();
    checkBrowseMode();
    if (fields.size() != values.size())
        throw EngineError(QStringLiteral("Locate needs one value per field."));
    QStringList parts;
    QVariantList binds;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = def_->fields[fieldIndex(fields[i])];
        const QString col = sql::quoted(f.name);
        const QVariant v = db_.engine().toStorage(f, values[i]);
        // A blank value matches NULL, and for Alpha and Memo fields also the empty string.
        if (isBlank(v)) {
            const bool text = f.type == db::FieldType::Alpha || f.type == db::FieldType::Memo;
            parts << (text ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                           : QStringLiteral("%1 IS NULL").arg(col));
            continue;
        }
        // Whether the value is text is decided by its storage form, not by the field type.
        const bool text = v.typeId() == QMetaType::QString;
        if (text && (options.caseInsensitive || options.partialKey)) {
            const QString lhs = options.caseInsensitive ? QStringLiteral("upper(%1)").arg(col) : col;
            const QString s = options.caseInsensitive ? v.toString().toUpper() : v.toString();
            // A partial key compares the column's leading characters. For example, "Ro" gives
            // substr(col,1,2) = 'Ro', upper-cased on both sides when case is ignored.
            if (options.partialKey)
                parts << QStringLiteral("substr(%1,1,%2) = ?").arg(lhs).arg(s.size());
            else
                parts << QStringLiteral("%1 = ?").arg(lhs);
            binds << s;
        } else {
            parts << QStringLiteral("%1 = ?").arg(col);
            binds << v;
        }
    }
    const QList<Row> rows = fetch(parts.join(QStringLiteral(" AND ")), binds, false, 1);
    if (rows.isEmpty())
        return false;
    resetBuffers();
    eof_ = bof_ = false;
    setCurrent(rows.first());
    return true;
}

// Without a current row the bookmark is empty.
Bookmark Table::bookmark() const
{
    if (!current_)
        return {};
    return {current_->rowId(), current_->sortKey()};
}

// Only the row id is used, and the current conditions apply. A row that is gone, or no longer
// within the restrictions, throws recordDeleted.
void Table::gotoBookmark(const Bookmark& mark)
{
    requireOpen();
    checkBrowseMode();
    if (!mark.isValid())
        throw EngineError(engine_text::recordDeleted);
    const std::optional<Row> row = fetchRowId(mark.rowId, true);
    if (!row)
        throw EngineError(engine_text::recordDeleted);
    resetBuffers();
    eof_ = bof_ = false;
    setCurrent(row);
}

// The current row is read again by row id under the current conditions. Without a current row this
// behaves like first().
void Table::refresh()
{
    requireOpen();
    checkBrowseMode();
    resetBuffers();
    if (!current_) {
        first();
        return;
    }
    const std::optional<Row> row = fetchRowId(current_->rowId(), true);
    if (row) {
        setCurrent(row);
        return;
    }
    // The row is gone: stand on the next one in index order, else the last.
    const QList<Row> rows = fetchFrom(current_->sortKey(), current_->rowId(), false, 1);
    if (rows.isEmpty()) {
        last();
        return;
    }
    eof_ = bof_ = false;
    setCurrent(rows.first());
}

// ---------------------------------------------------------------- values

QVariant Table::storedValue(int field) const
{
    // While editing, values come from the edit buffer, where an out-of-range field gives an
    // invalid QVariant. In Browse they come from the current row, or an invalid QVariant when
    // there is none.
    if (state_ == State::Edit || state_ == State::Insert)
        return editValues_.value(field);
    return current_ ? current_->stored(field) : QVariant();
}

QVariant Table::value(const QString& field) const
{
    return valueAt(fieldIndex(field));
}

// The stored form is converted to its user-facing type by the engine.
QVariant Table::valueAt(int i) const
{
    requireField(i);
    return db_.engine().fromStorage(def_->fields[i], storedValue(i));
}

bool Table::isNull(const QString& field) const
{
    return isNullAt(fieldIndex(field));
}

bool Table::isNullAt(int i) const
{
    requireField(i);
    // In Browse state the cell's kind is checked directly, without decoding the value.
    if (state_ == State::Browse && current_)
        return current_->isNull(i);
    const QVariant v = storedValue(i);
    return !v.isValid() || v.isNull();
}

// A null value gives an empty string. Dates use day/month/year with a four-digit year, times use
// 24-hour hours, and Logical gives "True" or "False".
QString Table::asString(const QString& field) const
{
    const int i = fieldIndex(field);
    const QVariant v = db_.engine().fromStorage(def_->fields[i], storedValue(i));
    if (v.isNull())
        return QString();
    switch (def_->fields[i].type) {
    case FieldType::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Timestamp:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case FieldType::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Logical:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

qint64 Table::asInteger(const QString& field) const
{
    return integerAt(fieldIndex(field));
}

qint64 Table::integerAt(int i) const
{
    requireField(i);
    // In Browse state the value is read straight from the cell.
    if (state_ == State::Browse && current_)
        return current_->integer(i);
    const QVariant v = storedValue(i);
    // In the edit buffer, null gives 0 and doubles are truncated. Text that is not an integer
    // gives 0 through toLongLong.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    return v.toLongLong();
}

double Table::asDouble(const QString& field) const
{
    return doubleAt(fieldIndex(field));
}

double Table::doubleAt(int i) const
{
    requireField(i);
    if (state_ == State::Browse && current_)
        return current_->number(i);
    const QVariant v = storedValue(i);
    return v.isNull() ? 0.0 : v.toDouble();
}

QDate Table::asDate(const QString& field) const
{
    return dateAt(fieldIndex(field));
}

QDate Table::dateAt(int i) const
{
    requireField(i);
    // In Browse state, Date fields try a direct parse of the stored text first. Text that does not
    // parse falls back to the general conversion below.
    if (state_ == State::Browse && current_ && def_->fields[i].type == FieldType::Date) {
        const std::optional<QByteArray> text = current_->text(i);
        // A NULL cell gives an invalid QDate.
        if (!text)
            return {};
        if (const QDate date = isoDateOf(text->constData(), text->size()); date.isValid())
            return date;
    }
    return db_.engine().fromStorage(def_->fields[i], storedValue(i)).toDate();
}

std::optional<QByteArray> Table::storedText(const QString& field) const
{
    return storedTextAt(fieldIndex(field));
}

std::optional<QByteArray> Table::storedTextAt(int i) const
{
    requireField(i);
    // In Browse state, text and blob cells come back without a copy, tied to the row's page.
    if (state_ == State::Browse && current_)
        return current_->text(i);
    const QVariant v = storedValue(i);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Edit-buffer values are copied: byte arrays as they are, anything else as UTF-8 text.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

// A null value reads as false.
bool Table::asBool(const QString& field) const
{
    const QVariant v = value(field);
    return !v.isNull() && v.toBool();
}

// The value is converted to storage form when it is set. The changed flag limits an UPDATE to the
// touched fields, while an insert writes every non-null field.
void Table::setValue(const QString& field, const QVariant& v)
{
    requireOpen();
    if (state_ != State::Edit && state_ != State::Insert)
        throw EngineError(engine_text::notEditing);
    const int i = fieldIndex(field);
    editValues_[i] = db_.engine().toStorage(def_->fields[i], v);
    changed_[i] = true;
}

// An empty QVariant goes through the same conversion as any other value.
void Table::clear(const QString& field)
{
    setValue(field, QVariant());
}

// ---------------------------------------------------------------- changes

void Table::insert()
{
    // A pending edit is posted first. The new buffer holds one empty value per field. current_
    // still holds the earlier row, but reads now come from the buffer.
    requireOpen();
    checkBrowseMode();
    editValues_ = QVariantList(def_->fields.size());
    changed_ = QList<bool>(def_->fields.size(), false);
    state_ = State::Insert;
    // For a detail table, the leading index fields are preset from the master's current values, so
    // the new row falls inside the master restriction.
    if (master_ && master_->current_) {
        for (int i = 0; i < masterFields_.size() && i < keyFieldIdx_.size(); ++i) {
            editValues_[keyFieldIdx_[i]] =
                db_.engine().toStorage(def_->fields[keyFieldIdx_[i]], master_->value(masterFields_[i]));
            changed_[keyFieldIdx_[i]] = true;
        }
    }
}

// Calling this while already editing or inserting does nothing.
void Table::edit()
{
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (!current_)
        throw EngineError(QStringLiteral("Cannot perform this operation on an empty dataset."));
    // The lock is taken before the re-read, so no other holder can lock the row between the read
    // and the edit.
    if (!db_.tryLockRow(tableId_, current_->rowId()))
        throw EngineError(engine_text::recordLocked);
    std::optional<Row> fresh;
    try {
        // If the re-read throws or finds no row, the lock just taken is released before the error
        // goes out.
        fresh = fetchRowId(current_->rowId(), false);
    } catch (...) {
        db_.unlockRow(tableId_, current_->rowId());
        throw;
    }
    if (!fresh) {
        db_.unlockRow(tableId_, current_->rowId());
        throw EngineError(engine_text::recordDeleted);
    }
    // lockedRowId_ remembers which row to unlock on post or cancel.
    lockedRowId_ = fresh->rowId();
    current_ = fresh;
    // Edits start from the freshly read stored values, with nothing marked as changed.
    editValues_ = fresh->values();
    changed_ = QList<bool>(def_->fields.size(), false);
    state_ = State::Edit;
}

void Table::unlockCurrent()
{
    // 0 stands for no lock held.
    if (lockedRowId_ != 0) {
        db_.unlockRow(tableId_, lockedRowId_);
        lockedRowId_ = 0;
    }
}

void Table::post()
{
    requireOpen();
    if (state_ != State::Edit && state_ != State::Insert)
        throw EngineError(engine_text::notEditing);
    QSqlQuery q(db_.engine().connection());
    qint64 rowId = 0;
    // An insert writes only the non-null buffer values and leaves the rest to the table's
    // defaults. With nothing set, it uses DEFAULT VALUES. For example, setting Name and City gives
    // INSERT INTO T ("Name","City") VALUES (?,?).
    if (state_ == State::Insert) {
        QStringList cols;
        QStringList marks;
        QVariantList binds;
        for (int i = 0; i < def_->fields.size(); ++i) {
            if (editValues_[i].isNull())
                continue;
            cols << sql::quoted(def_->fields[i].name);
            marks << QStringLiteral("?");
            binds << editValues_[i];
        }
        const QString sqlText =
            cols.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sql::quoted(def_->name))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(sql::quoted(def_->name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        execPrepared(db_, q, sqlText, binds);
        // The new row's id comes from the query's last insert id.
        rowId = q.lastInsertId().toLongLong();
    } else {
        rowId = current_->rowId();
        QStringList sets;
        QVariantList binds;
        for (int i = 0; i < def_->fields.size(); ++i) {
            if (!changed_[i])
                continue;
            sets << QStringLiteral("%1 = ?").arg(sql::quoted(def_->fields[i].name));
            binds << editValues_[i];
        }
        // With no changed field there is no UPDATE, but the lock is still released.
        if (!sets.isEmpty()) {
            binds << QVariant::fromValue<qlonglong>(rowId);
            execPrepared(db_, q,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                             .arg(sql::quoted(def_->name), sets.join(QLatin1Char(',')), db_.engine().rowIdentity()),
                         binds);
        }
        // If the UPDATE throws, this is not reached: the state stays Edit and the lock is kept for
        // a retry or a cancel.
        unlockCurrent();
    }
    state_ = State::Browse;
    resetBuffers();
    // The written row is read without conditions, so it becomes current even if it falls outside
    // the filter or range.
    std::optional<Row> row = fetchRowId(rowId, false);
    eof_ = bof_ = false;
    setCurrent(row);
}

void Table::cancel()
{
    // Only Edit holds a row lock; Insert has none.
    if (state_ == State::Edit)
        unlockCurrent();
    if (state_ == State::Edit || state_ == State::Insert)
        state_ = State::Browse;
    editValues_.clear();
    changed_.clear();
    // The row shown before the edit or insert stays current. Without one, both edges are set.
    if (state_ == State::Browse && !current_)
        eof_ = bof_ = true;
}

void Table::remove()
{
    requireOpen();
    // A row not yet posted exists only in the buffer, so removing it means cancelling.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (!current_)
        throw EngineError(QStringLiteral("Cannot perform this operation on an empty dataset."));
    // The row is copied because current_ changes below, and its key is needed to find the next
    // row.
    const Row gone = *current_;
    // In Edit the lock is already held. In Browse one is taken for the delete and released after
    // it.
    const bool holdsLock = state_ == State::Edit;
    if (!holdsLock && !db_.tryLockRow(tableId_, gone.rowId()))
        throw EngineError(engine_text::recordLocked);
    QSqlQuery q(db_.engine().connection());
    try {
        execPrepared(
            db_, q,
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sql::quoted(def_->name), db_.engine().rowIdentity()),
            {QVariant::fromValue<qlonglong>(gone.rowId())});
    } catch (...) {
        // On failure only a lock taken here is released. An edit lock stays with the edit.
        if (!holdsLock)
            db_.unlockRow(tableId_, gone.rowId());
        throw;
    }
    if (holdsLock) {
        unlockCurrent();
        state_ = State::Browse;
    } else {
        db_.unlockRow(tableId_, gone.rowId());
    }
    editValues_.clear();
    // Stand on the row that followed, else on the one before.
    resetBuffers();
    // The deleted row's key and row id find the rows that followed it. The rest of the page
    // becomes the buffer ahead.
    QList<Row> rows = fetchFrom(gone.sortKey(), gone.rowId(), false, pageSize);
    if (!rows.isEmpty()) {
        eof_ = bof_ = false;
        Row head = rows.takeFirst();
        ahead_ = rows;
        setCurrent(head);
        return;
    }
    last();
}

// This works whether the table is open or closed, and needs an exclusive claim for the delete. An
// open, shared table swaps its shared claim for an exclusive one and back again.
void Table::emptyTable()
{
    const bool wasOpen = active();
    if (wasOpen)
        checkBrowseMode();
    if (!wasOpen) {
        // While closed, only the definition and id are loaded. The field maps and state stay
        // untouched.
        defHolder_ = db_.sharedTableDef(requestedName_);
        def_ = defHolder_.get();
        tableId_ = db_.tableId(requestedName_);
    }
    const bool haveExclusive = wasOpen && exclusive_;
    if (!haveExclusive) {
        if (wasOpen)
            db_.releaseTableOpen(tableId_, false);
        if (!db_.acquireTableOpen(tableId_, true)) {
            // If the exclusive claim is refused, the shared claim is taken back. If that fails
            // too, the table counts as closed.
            if (wasOpen && !db_.acquireTableOpen(tableId_, false))
                state_ = State::Inactive;
            throw EngineError(engine_text::tableBusy);
        }
    }
    QString error;
    {
        QSqlQuery q(db_.engine().connection());
        // Any error text is captured rather than thrown at once, so the claims are restored before
        // the exception is raised.
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(sql::quoted(def_->name))))
            error = db_.engine().engineText(q.lastError().databaseText());
    }
    if (!haveExclusive) {
        db_.releaseTableOpen(tableId_, true);
        if (wasOpen && !db_.acquireTableOpen(tableId_, false))
            state_ = State::Inactive;
    }
    if (!error.isEmpty())
        throw EngineError(error);
    // active() is checked again because the state may have become Inactive above.
    if (active()) {
        current_.reset();
        resetBuffers();
        eof_ = bof_ = true;
        notifyDetails();
    }
}

}  // namespace db
