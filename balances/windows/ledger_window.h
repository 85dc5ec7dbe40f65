#pragma once

#include "balances/ledger_inquiry.h"
#include "ui/form_window.h"

#include <QSet>

class QCloseEvent;
class QTableView;
class Ui;

namespace session {
struct SessionContext;
}

namespace balances {

class LedgerAccountPicker;
class LedgerRowsModel;

// What both ledger inquiry windows share: the account picker, the period,
// the business box ("Negócio", 0 for every business), the grid of the rows
// built by "OK", and the placement and column layout kept between runs.
// The subclass lays the boxes and the grid out.
//
// Object names: [fromDate], [toDate], [businessEdit], [accountEdit],
// [accountList], [ledgerGrid], [actionButton] ("OK"), [closeButton].
class LedgerWindow : public ui::FormWindow {
    Q_OBJECT
public:
    using Inquiry = std::unique_ptr<LedgerRowSource> (*)(db::Database&, const LedgerRequest&);

    // Reads the branch's accounts and restores the placement and the grid's
    // columns; false after telling why.
    bool open();

    // The rows read so far (the grid reads more as it is scrolled).
    const QList<LedgerRow>& rows() const;

protected:
    LedgerWindow(session::SessionContext& session, Ui& ui, const QString& objectName, const QString& caption,
                 const QStringList& headings, const QSet<int>& rightAligned, Inquiry inquiry, QWidget* parent);

    LedgerAccountPicker* addAccountPicker(const QString& label);
    void addBusinessBox();
    QTableView* grid() const { return grid_; }
    void setColumnWidths(const QList<int>& widths);

    void act() override;
    // The check boxes of a window.
    virtual void readOptions(LedgerRequest& request) const { Q_UNUSED(request); }
    void closeEvent(QCloseEvent* event) override;

    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;

private:
    QString gridName() const;
    void restoreDefaultColumns();

    session::SessionContext& session_;
    Ui& ui_;
    Inquiry inquiry_;
    LedgerAccountPicker* account_ = nullptr;
    QLineEdit* business_ = nullptr;
    QTableView* grid_ = nullptr;
    LedgerRowsModel* model_ = nullptr;
    bool savesColumns_ = true;
};

}  // namespace balances
