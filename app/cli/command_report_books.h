#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Ui;

namespace reporting {
class ReportPrinter;
struct ListingOutcome;
}  // namespace reporting

namespace cli {

// report ledger|journal|cash-book [options]: the general ledger, the journal
// book and the cash book, one option per field of their windows (see the
// usage text). The run of report NAME with the options read, or an empty
// function when NAME is none of these; bad options throw UsageError. The
// run tells its progress through `ui`.
std::function<reporting::ListingOutcome(reporting::ReportPrinter&)>
booksReportRun(const QString& name, const QStringList& arguments, Ui& ui);

// "ledger, journal, cash-book", for the messages of report.
QString booksReportNames();

}  // namespace cli
