#pragma once

#include "database/engine_backend.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

// A statement prepared on the server once and kept for the whole session
// under its name: a cursor runs the same few statements for every page and
// row, and preparing each again would cost two more round trips.
struct ServerStatement {
    QByteArray name;
    int parameters = 0;
    bool stale = false;  // its plan can no longer serve (the table's layout changed): prepare anew
};

// The table field of a result column, by the table's oid and the field's
// number: one look-up in the catalog for each, kept for the session.
using ColumnOrigins = QHash<QPair<quint32, int>, ColumnOrigin>;

// A statement prepared with libpq on the connection under Qt's driver, for
// the hot paths (cursor pages, bulk inserts). Values travel as text
// parameters ($1, $2...; the '?' of the engine layer's statements are
// numbered when it is prepared), so the server reads each as the type its
// place asks for; nothing is pasted into the text. A run fetches its whole
// result (cursor pages are bounded). Errors throw EngineError with the
// engine layer's text.
class PostgresStatement : public EngineStatement {
public:
    // origins: where the session keeps the columns' origins; without it
    // columnOrigin() knows none.
    PostgresStatement(const QSqlDatabase& connection, const QString& sql, ColumnOrigins* origins = nullptr);
    // A run of a statement the session keeps prepared (see prepareKept).
    PostgresStatement(const QSqlDatabase& connection, std::shared_ptr<ServerStatement> kept);
    // Prepares a statement to be kept for the session; throws EngineError.
    static std::shared_ptr<ServerStatement> prepareKept(const QSqlDatabase& connection, const QString& sql);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    void bind(int position, const QVariant& value) override;
    void bindNull(int position) override;
    void bindInteger(int position, qint64 value) override;
    void bindReal(int position, double value) override;
    void bindText(int position, QByteArrayView utf8) override;
    void bindDate(int position, const QDate& date) override;
    bool step() override;
    void reset() override;
    void readRow(int columns, std::vector<StoredCell>& cells, QByteArray& bytes) override;
    int parameterCount() const override { return parameters_; }
    int columnCount() const override;
    QString columnName(int column) const override;
    std::optional<ColumnOrigin> columnOrigin(int column) override;

    static pg_conn* handleOf(const QSqlDatabase& connection);

private:
    void set(int position, const QByteArray& text, bool null = false);

    pg_conn* conn_ = nullptr;
    QByteArray name_;
    std::shared_ptr<ServerStatement> kept_;  // null: prepared for this object alone
    ColumnOrigins* origins_ = nullptr;
    int parameters_ = 0;
    std::vector<QByteArray> values_;
    std::vector<bool> nulls_;
    pg_result* result_ = nullptr;
    int row_ = -1;
};

namespace postgres {
// The statement with each '?' outside quotes and comments numbered $1, $2...
QString numberedPlaceholders(const QString& sql, int* count = nullptr);
}  // namespace postgres

}  // namespace db
