#include "database/query.h"

#include "database/database.h"
#include "database/engine_error.h"
#include "database/local_sql.h"
#include "database/table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace db {

struct Query::Prepared {
    TranslatedStatement statement;
};

namespace {
QString errorText(const QSqlQuery& q)
{
    const QSqlError e = q.lastError();
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    static const QString noTable = QStringLiteral("no such table: ");
    if (text.startsWith(noTable))
        return engine_text::tableDoesNotExist(text.mid(noTable.size()));
    return Database::engineText(text);
}

QVariant bindable(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
    default:
        return v;
    }
}

QString normalisedParam(QString name)
{
    if (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    return name.toLower();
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
    const QString key = normalisedParam(name);
    for (auto& p : params_)
        if (p.first == key) {
            p.second = value;
            return;
        }
    params_.append({key, value});
}

QList<Query::Prepared> Query::prepare()
{
    LocalSqlContext ctx;
    ctx.isTable = [this](const QString& n) { return db_.tableExists(n); };
    ctx.isField = [this](const QString& n) { return db_.isFieldName(n); };
    // A SELECT over one table without ORDER BY reads in key order, as the
    // navigational engine did.
    ctx.primaryKey = [this](const QString& t) {
        return db_.tableExists(t) ? db_.tableDef(t).primaryKey : QStringList();
    };
    QList<TranslatedStatement> translated;
    try {
        translated = translateLocalSql(statement_, ctx);
    } catch (const LocalSqlError& e) {
        throw EngineError(e.message());
    }
    QList<Prepared> out;
    for (const TranslatedStatement& t : translated)
        out.append({t});
    return out;
}

void Query::open()
{
    close();
    QList<Prepared> statements = prepare();
    if (statements.size() != 1 || statements[0].statement.kind != TranslatedStatement::Kind::Select)
        throw EngineError(QStringLiteral("Open needs one SELECT statement."));
    const TranslatedStatement& t = statements[0].statement;
    query_ = std::make_unique<QSqlQuery>(db_.connection());
    query_->setForwardOnly(true);
    if (!query_->prepare(t.sql))
        throw EngineError(errorText(*query_));
    for (const QString& p : t.parameters) {
        const QString key = normalisedParam(p);
        auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& e) { return e.first == key; });
        if (it == params_.end())
            throw EngineError(QStringLiteral("Parameter '%1' has no value.").arg(p));
        query_->addBindValue(bindable(it->second));
    }
    if (!query_->exec())
        throw EngineError(errorText(*query_));

    // Column names, with repeated names suffixed, and the table field each comes from.
    const QSqlRecord rec = query_->record();
    sqlite3_stmt* stmt = nullptr;
    const QVariant handle = query_->result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
    QHash<QString, int> seen;
    for (int i = 0; i < rec.count(); ++i) {
        QString name = rec.fieldName(i);
        const int n = seen.value(name.toLower(), 0);
        seen[name.toLower()] = n + 1;
        if (n > 0)
            name += QStringLiteral("_%1").arg(n);
        names_ << name;
        std::optional<FieldDef> source;
        if (stmt) {
            const char* table = sqlite3_column_table_name(stmt, i);
            const char* origin = sqlite3_column_origin_name(stmt, i);
            if (table && origin && db_.tableExists(QString::fromUtf8(table)))
                if (const FieldDef* f = db_.tableDef(QString::fromUtf8(table)).field(QString::fromUtf8(origin)))
                    source = *f;
        }
        sources_ << source;
    }
    active_ = true;
    fetchRow();
}

int Query::exec()
{
    close();
    int changed = 0;
    const QList<Prepared> statements = prepare();
    Transaction tx(db_);
    for (const Prepared& p : statements) {
        const TranslatedStatement& t = p.statement;
        QSqlQuery q(db_.connection());
        if (!q.prepare(t.sql))
            throw EngineError(errorText(q));
        for (const QString& name : t.parameters) {
            const QString key = normalisedParam(name);
            auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& e) { return e.first == key; });
            if (it == params_.end())
                throw EngineError(QStringLiteral("Parameter '%1' has no value.").arg(name));
            q.addBindValue(bindable(it->second));
        }
        if (!q.exec())
            throw EngineError(errorText(q));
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
    query_.reset();
    names_.clear();
    sources_.clear();
    row_.clear();
    active_ = false;
    eof_ = true;
}

void Query::fetchRow()
{
    row_.clear();
    if (!query_ || !query_->next()) {
        eof_ = true;
        if (query_)
            query_->finish();
        return;
    }
    eof_ = false;
    row_.reserve(names_.size());
    for (int i = 0; i < names_.size(); ++i)
        row_ << query_->value(i);
}

void Query::next()
{
    if (!active_)
        throw EngineError(engine_text::tableClosed);
    fetchRow();
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<FieldDef> Query::sourceField(int column) const
{
    return sources_.value(column);
}

QVariant Query::value(int column) const
{
    const QVariant raw = row_.value(column);
    const std::optional<FieldDef> src = sources_.value(column);
    return src ? fromStorage(*src, raw) : raw;
}

QVariant Query::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EngineError(engine_text::fieldNotFound(name));
    return value(i);
}

bool Query::isNull(const QString& name) const
{
    return value(name).isNull();
}

QString Query::asString(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

qint64 Query::asInteger(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    return v.toLongLong();
}

double Query::asDouble(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

QDate Query::asDate(const QString& name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString(), Qt::ISODate);
}

}  // namespace db
