/*
 * Exposes the account register's rows to a grid as a read-only table model. Rows come from the
 * controller and columns from accountGridColumns, so the model holds no data of its own and reload
 * only tells attached views to read everything again. cellText turns each stored value into the
 * grid's text, and data adds right alignment for numeric values.
 */
#include "chart/windows/account_grid_model.h"

#include "chart/account_grid.h"
#include "chart/account_register.h"
#include "common/dates.h"

namespace chart {

AccountGridModel::AccountGridModel(const AccountRegister& controller, QObject* parent)
    : QAbstractTableModel(parent), controller_(controller)
{
}

void AccountGridModel::reload()
{
    // An empty reset is enough: rowCount and data read the controller's rows on every call.
    beginResetModel();
    endResetModel();
}

int AccountGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(controller_.rows().size());
}

int AccountGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(accountGridColumns().size());
}

QString AccountGridModel::cellText(const QString& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Matched by field name with case ignored; e.g. 12.5 shows as "12.500".
    if (field.compare(QLatin1String("PercDeprAno"), Qt::CaseInsensitive) == 0)
        return QString::number(value.toDouble(), 'f', 3);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QVariant AccountGridModel::data(const QModelIndex& index, int role) const
{
    // Returns nothing for a row past the controller's current list.
    if (!index.isValid() || index.row() >= controller_.rows().size())
        return {};
    const AccountGridColumn& column = accountGridColumns().at(index.column());
    // value() gives an invalid QVariant when a row has fewer cells than columns, which shows blank
    // and aligns left.
    const QVariant value = controller_.rows().at(index.row()).cells.value(index.column());
    if (role == Qt::DisplayRole)
        return cellText(column.field, value);
    if (role == Qt::TextAlignmentRole) {
        const bool number = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
                            value.typeId() == QMetaType::Double;
        return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant AccountGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from the columns; every other request falls back to the
    // base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= accountGridColumns().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return accountGridColumns().at(section).title;
}

}  // namespace chart
