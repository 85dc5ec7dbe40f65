#pragma once

#include "postings/invoice_posting_run.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QWidget;
class Ui;

namespace session {
struct SessionContext;
}

// Pieces the cash and invoice posting windows share.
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

}  // namespace postings
