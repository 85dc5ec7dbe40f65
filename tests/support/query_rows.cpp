/*
 * Runs a statement through db::Query and returns each row as its field values turned to text and
 * joined by "|", for example "1|MATRIZ"; a query with no rows gives an empty list.
 */
#include "support/query_rows.h"

#include "database/query.h"

namespace testing_support {

QStringList queryRows(db::Database& database, const QString& statement)
{
    db::Query q(database, statement);
    q.open();
    QStringList result;
    for (; !q.eof(); q.next()) {
        QStringList fields;
        for (int c = 0; c < q.fieldCount(); ++c)
            fields << q.value(c).toString();
        result << fields.join(QLatin1Char('|'));
    }
    return result;
}

}  // namespace testing_support
