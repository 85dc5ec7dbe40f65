#pragma once

#include "postings/invoice_posting_run.h"
#include "ui/form_window.h"

#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;
class Ui;

namespace session {
struct SessionContext;
}

// Pieces the posting windows share.
namespace postings {

// A progress bar named "progressBar" starting at 0.
QProgressBar* newInvoiceProgressBar(QWidget* parent);
// Moves the bar as the run goes, keeping the window painted.
InvoiceProgressObserver barObserver(QProgressBar* bar);

// A box for a reduced code of up to six digits; Enter moves on.
QLineEdit* newAccountBox(QWidget* parent, const QString& objectName, const QString& preset = {});
// The code typed in an account box; blank is 0.
qint64 typedAccount(const QLineEdit* box);

// The branch's businesses by Descricao, keyed by CodNegocio, after an
// empty first entry (no choice, data 0).
void fillBusinessList(QComboBox* list, session::SessionContext& session, Ui& ui);

// The run's closing lines, as one message.
void showPostingSummary(Ui& ui, const InvoicePostingResult& result);

// A cash or invoice posting window: its date boxes [startDate] and
// [endDate], the boxes of its own fields, and how it runs its posting.
class InvoicePostingWindow : public ui::FormWindow {
    Q_OBJECT
protected:
    InvoicePostingWindow(const QString& objectName, const QString& caption, session::SessionContext& session, Ui& ui,
                         QWidget* parent);

    void addDateRows(const QString& fromLabel = QStringLiteral("Data Inicial"),
                     const QString& toLabel = QStringLiteral("Data Final"));
    // A progress bar row (newInvoiceProgressBar), kept in bar_.
    void addProgressBarRow();

    // The posting, given the dates typed and the Ui its messages go to.
    using Post = std::function<InvoicePostingResult(const QDate& from, const QDate& to, Ui& progress)>;
    // Reads the dates (told when they are not dates) and runs the posting
    // with the action button off, its messages through the progress line
    // `progressLine` (none when null) and failures shown; shows the
    // summary at the end. True when it ran and was not refused.
    bool runPosting(const Post& post, QLabel* progressLine = nullptr);

    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace postings
