#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace chart {

// One column of the account register's grid: the Contas field it shows
// (empty for the referential account's name, looked up) and its title.
struct AccountGridColumn {
    QString field;
    QString title;
};

// The grid's columns, in order.
const QList<AccountGridColumn>& accountGridColumns();

// One account of the grid: its reduced code and one value per column.
struct AccountGridRow {
    qint64 code = 0;
    QVariantList cells;
};

}  // namespace chart
