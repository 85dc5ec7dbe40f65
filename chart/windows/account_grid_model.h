#pragma once

#include <QAbstractTableModel>

namespace chart {

class AccountRegister;

// The account register's grid: the controller's rows, read-only, with the
// columns and titles of the register.
class AccountGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AccountGridModel(const AccountRegister& controller, QObject* parent = nullptr);

    // Reads the controller's rows again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A cell as the grid shows it: dates "dd/mm/yyyy", the depreciation rate
    // with three decimals, logicals "True"/"False", null as blank.
    static QString cellText(const QString& field, const QVariant& value);

private:
    const AccountRegister& controller_;
};

}  // namespace chart
