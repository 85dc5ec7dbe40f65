#include "database/query.h"

#include "database/database.h"
#include "database/engine_error.h"
#include "database/local_sql.h"
#include "database/table.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
QString errorText(const EngineBackend& engine, const QSqlQuery& q)
{
    const QSqlError e = q.lastError();
    return engine.engineText(e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

// A parameter's name without its ':'; names compare in any case.
QString parameterName(QString name)
{
    if (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    return name;
}

// The value bound to a parameter; null when none.
QVariant* boundValue(QList<std::pair<QString, QVariant>>& parameters, const QString& name)
{
    for (auto& [bound, value] : parameters)
        if (bound.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

// The names of `names` that `other` lacks.
QStringList namesMissingFrom(const QStringList& names, const QStringList& other)
{
    QStringList missing;
    for (const QString& n : names)
        if (!other.contains(n, Qt::CaseInsensitive))
            missing << n;
    return missing;
}

QString parameterList(const QStringList& names)
{
    return QLatin1Char(':') + names.join(QStringLiteral(", :"));
}
}  // namespace

Query::Query(Database& db) : db_(db) {}

Query::Query(Database& db, const QString& statement) : db_(db), statement_(statement) {}

Query::~Query() = default;

void Query::setSql(const QString& statement)
{
    close();
    statement_ = statement;
    params_.clear();
}

void Query::bind(const QString& name, const QVariant& value)
{
    const QString key = parameterName(name);
    if (QVariant* bound = boundValue(params_, key))
        *bound = value;
    else
        params_.append({key, value});
}

// Translates the statement and checks the values bound against its
// parameters: each parameter needs a value and, unless the access allows
// spare values, each value a parameter.
QList<TranslatedStatement> Query::translate()
{
    LocalSqlContext ctx;
    ctx.isTable = [this](const QString& n) { return db_.tableExists(n); };
    ctx.isField = [this](const QString& n) { return db_.isFieldName(n); };
    ctx.tableHasField = [this](const QString& t, const QString& f) {
        return db_.tableExists(t) && db_.tableDef(t).field(f) != nullptr;
    };
    ctx.spelling = [this](const QString& n) { return db_.nameSpelling(n); };
    // A SELECT over one table without ORDER BY reads in key order, as the
    // navigational engine did.
    ctx.primaryKey = [this](const QString& t) {
        return db_.tableExists(t) ? db_.tableDef(t).primaryKey : QStringList();
    };
    const QList<TranslatedStatement> translated = db_.engine().translate(statement_, ctx);
    QStringList used;
    for (const TranslatedStatement& t : translated)
        for (const QString& p : t.parameters)
            if (!used.contains(p, Qt::CaseInsensitive))
                used << p;
    QStringList bound;
    for (const auto& p : params_)
        bound << p.first;
    if (const QStringList missing = namesMissingFrom(used, bound); !missing.isEmpty())
        throw EngineError(QStringLiteral("Falta o valor do parâmetro %1 da instrução SQL").arg(parameterList(missing)));
    if (const QStringList surplus = namesMissingFrom(bound, used); !surplus.isEmpty() && !access_.spareValues)
        throw EngineError(
            QStringLiteral("A instrução SQL não tem o parâmetro %1 a que se deu valor").arg(parameterList(surplus)));
    return translated;
}

bool Query::changesData()
{
    const QList<TranslatedStatement> translated = translate();
    return translated.size() != 1 || translated.first().kind != TranslatedStatement::Kind::Select;
}

// Compiles one translated statement under the access guard and binds its
// parameters, after checking that the engine counts as many as the
// translation wrote.
void Query::prepare(QSqlQuery& q, const TranslatedStatement& t)
{
    EngineBackend& engine = db_.engine();
    {
        const std::unique_ptr<AccessGuardScope> guard = engine.guardAccess(access_, t);
        if (!guard->refusal().isEmpty())
            throw EngineError(guard->refusal());
        if (!q.prepare(t.sql))
            throw EngineError(guard->refusal().isEmpty() ? errorText(engine, q) : guard->refusal());
    }
    if (engine.parameterCount(q) != t.parameters.size())
        throw EngineError(QStringLiteral("A instrução SQL traduzida não tem os %1 parâmetro(s) da original: %2")
                              .arg(t.parameters.size())
                              .arg(statement_));
    for (const QString& p : t.parameters)
        q.addBindValue(engine.bindable(*boundValue(params_, p)));
}

// A change of a table's layout has no parameters, and an engine may refuse
// to prepare one: it runs as it stands, under the same access guard.
void Query::runLayoutChange(QSqlQuery& q, const TranslatedStatement& t)
{
    EngineBackend& engine = db_.engine();
    const std::unique_ptr<AccessGuardScope> guard = engine.guardAccess(access_, t);
    if (!guard->refusal().isEmpty())
        throw EngineError(guard->refusal());
    if (!q.exec(t.sql))
        throw EngineError(guard->refusal().isEmpty() ? errorText(engine, q) : guard->refusal());
}

void Query::open()
{
    close();
    const QList<TranslatedStatement> statements = translate();
    if (statements.size() != 1 || statements[0].kind != TranslatedStatement::Kind::Select)
        throw EngineError(QStringLiteral("Open needs one SELECT statement."));
    const TranslatedStatement& t = statements[0];
    EngineBackend& engine = db_.engine();
    {
        const std::unique_ptr<AccessGuardScope> guard = engine.guardAccess(access_, t);
        if (!guard->refusal().isEmpty())
            throw EngineError(guard->refusal());
        try {
            rows_ = engine.prepareQuery(t.sql);
        } catch (const EngineError&) {
            if (!guard->refusal().isEmpty())
                throw EngineError(guard->refusal());
            throw;
        }
    }
    if (rows_->parameterCount() != t.parameters.size())
        throw EngineError(QStringLiteral("A instrução SQL traduzida não tem os %1 parâmetro(s) da original: %2")
                              .arg(t.parameters.size())
                              .arg(statement_));
    for (qsizetype p = 0; p < t.parameters.size(); ++p)
        rows_->bind(static_cast<int>(p + 1), engine.bindable(*boundValue(params_, t.parameters[p])));
    const bool hasRow = rows_->step();

    // Column names, with repeated names suffixed, and the table field each comes from.
    engineColumns_ = rows_->columnCount();
    QHash<QString, int> seen;
    for (int i = 0; i < engineColumns_; ++i) {
        QString name = rows_->columnName(i);
        // The engine's own row identity column, which "*" reads along on an
        // engine that keeps it as a column, is no field of the table.
        if (name == engine.rowIdentity() && name.startsWith(QLatin1Char('_')))
            continue;
        columns_ << i;
        const int n = seen.value(name.toLower(), 0);
        seen[name.toLower()] = n + 1;
        if (n > 0)
            name += QStringLiteral("_%1").arg(n);
        names_ << name;
        std::optional<FieldDef> source;
        if (const std::optional<ColumnOrigin> origin = rows_->columnOrigin(i))
            if (db_.tableExists(origin->table))
                if (const FieldDef* f = db_.tableDef(origin->table).field(origin->field))
                    source = *f;
        sources_ << source;
    }
    active_ = true;
    if (hasRow) {
        eof_ = false;
        rows_->readRow(engineColumns_, cells_, bytes_);
    } else {
        rows_.reset();
    }
}

int Query::exec()
{
    close();
    int changed = 0;
    const QList<TranslatedStatement> statements = translate();
    Transaction tx(db_);
    for (const TranslatedStatement& t : statements) {
        QSqlQuery q(db_.engine().connection());
        if (t.kind == TranslatedStatement::Kind::AlterAdd) {
            runLayoutChange(q, t);
        } else {
            prepare(q, t);
            if (!q.exec())
                throw EngineError(errorText(db_.engine(), q));
        }
        if (t.kind == TranslatedStatement::Kind::AlterAdd)
            db_.recordAddedField(t.alteredTable, t.addedField);
        else if (q.numRowsAffected() > 0)
            changed += q.numRowsAffected();
    }
    tx.commit();
    return changed;
}

void Query::close()
{
    rows_.reset();
    engineColumns_ = 0;
    names_.clear();
    columns_.clear();
    sources_.clear();
    cells_.clear();
    bytes_.clear();
    active_ = false;
    eof_ = true;
}

// The statement goes as soon as its rows end: it holds the engine's read
// of the tables until then.
void Query::fetchRow()
{
    cells_.clear();
    bytes_.clear();
    if (!rows_ || !rows_->step()) {
        eof_ = true;
        rows_.reset();
        return;
    }
    eof_ = false;
    rows_->readRow(engineColumns_, cells_, bytes_);
}

void Query::next()
{
    if (!active_)
        throw EngineError(engine_text::tableClosed);
    fetchRow();
}

int Query::fieldIndex(const QString& name) const
{
    // Called for every value read by name: the length sorts out most names
    // before the comparison that ignores case.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].size() == name.size() && names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<FieldDef> Query::sourceField(int column) const
{
    return sources_.value(column);
}

QVariant Query::value(int column) const
{
    if (column < 0 || column >= columns_.size() || cells_.empty())
        return {};
    const StoredCell& cell = cells_[static_cast<size_t>(columns_[column])];
    if (sources_[column])
        return db_.engine().fromStorage(*sources_[column], storedCellValue(cell, bytes_));
    // A null of a computed column reads as a null text, as the rows of
    // Qt's drivers gave it.
    if (cell.kind == StoredCell::Kind::Null)
        return QVariant(QMetaType::fromType<QString>());
    return storedCellValue(cell, bytes_);
}

QVariant Query::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EngineError(engine_text::fieldNotFound(name));
    return value(i);
}

// The current row's cell of a column; its source field, or null for a
// computed column. Throws EngineError on an unknown name.
const StoredCell* Query::cellOf(const QString& name, const FieldDef** source) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EngineError(engine_text::fieldNotFound(name));
    *source = sources_[i] ? &*sources_[i] : nullptr;
    return cells_.empty() ? nullptr : &cells_[static_cast<size_t>(columns_[i])];
}

bool Query::isNull(const QString& name) const
{
    const FieldDef* source = nullptr;
    const StoredCell* cell = cellOf(name, &source);
    if (!cell || cell->kind == StoredCell::Kind::Null)
        return true;
    return source ? value(name).isNull() : false;
}

QString Query::asString(const QString& name) const
{
    const FieldDef* source = nullptr;
    const StoredCell* cell = cellOf(name, &source);
    if (cell && cell->kind == StoredCell::Kind::Text &&
        (!source || source->type == FieldType::Alpha || source->type == FieldType::Memo))
        return QString::fromUtf8(bytes_.constData() + cell->offset, cell->length);
    const QVariant v = value(name);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

qint64 Query::asInteger(const QString& name) const
{
    const FieldDef* source = nullptr;
    const StoredCell* cell = cellOf(name, &source);
    if (cell && cell->kind == StoredCell::Kind::Integer) {
        if (!source)
            return cell->integer;
        if (source->type == FieldType::Short || source->type == FieldType::Long || source->type == FieldType::AutoInc)
            return static_cast<int>(cell->integer);
    }
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    return v.toLongLong();
}

double Query::asDouble(const QString& name) const
{
    const FieldDef* source = nullptr;
    const StoredCell* cell = cellOf(name, &source);
    if (cell && cell->kind == StoredCell::Kind::Real && (!source || source->type == FieldType::Number))
        return cell->real;
    const QVariant v = value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

QDate Query::asDate(const QString& name) const
{
    const FieldDef* source = nullptr;
    const StoredCell* cell = cellOf(name, &source);
    if (cell && cell->kind == StoredCell::Kind::Text) {
        if (const QDate date = isoDateOf(bytes_.constData() + cell->offset, cell->length); date.isValid())
            return date;
    }
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString(), Qt::ISODate);
}

}  // namespace db
