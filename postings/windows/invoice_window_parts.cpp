/*
 * Shared pieces of the cash and invoice posting windows: the progress bar and its observer, the
 * six-digit account boxes and how to read them, the business list, and the closing summary.
 * InvoicePostingWindow builds on these. A subclass calls addDateRows and addProgressBarRow in its
 * constructor so that start_, end_ and bar_ are set. From act() it then calls runPosting, which
 * reads the dates, runs the posting callback and reports whether the run went through.
 */
#include "postings/windows/invoice_window_parts.h"

#include "common/ui_port.h"
#include "postings/posting_choices.h"
#include "session/session_context.h"
#include "ui/enter_key.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace postings {

QProgressBar* newInvoiceProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("progressBar"));
    // Range 0..1 at value 0 shows an empty bar until the first progress report.
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

InvoiceProgressObserver barObserver(QProgressBar* bar)
{
    // The QPointer lets the observer notice a bar that was destroyed mid-run, or that was null
    // from the start, and then do nothing.
    QPointer<QProgressBar> guarded(bar);
    return [guarded](int position, int total) {
        if (!guarded)
            return;
        // A total of 0 would make the range 0..0, which QProgressBar shows as a busy indicator;
        // with max(0, 1) the range stays 0..1.
        guarded->setRange(0, std::max(total, 1));
        guarded->setValue(position);
        // Repaints the window while the run keeps control, without letting clicks or keys reach
        // it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

QLineEdit* newAccountBox(QWidget* parent, const QString& objectName, const QString& preset)
{
    auto* box = new QLineEdit(preset, parent);
    box->setObjectName(objectName);
    box->setMaxLength(6);
    // Only digits are accepted, up to six, and a blank box is allowed.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), box));
    ui::enterMovesToNextControl(box);
    return box;
}

qint64 typedAccount(const QLineEdit* box)
{
    // A blank box gives toLongLong's 0, which is how "no account" reaches the posting.
    return box->text().trimmed().toLongLong();
}

void fillBusinessList(QComboBox* list, session::SessionContext& session, Ui& ui)
{
    // The empty entry is added before the query, so it is there even when reading the businesses
    // fails.
    list->addItem(QString(), 0);
    ui::runShowingError(ui, [&] {
        for (const CodedName& business : businessesByName(*session.company, session.branchCode))
            list->addItem(business.name, business.code);
    });
    ui::enterMovesToNextControl(list);
}

void showPostingSummary(Ui& ui, const InvoicePostingResult& result)
{
    // A refused run shows no summary.
    if (!result.refused)
        ui.info(result.summary().join(QLatin1Char('\n')));
}

InvoicePostingWindow::InvoicePostingWindow(const QString& objectName, const QString& caption,
                                           session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(objectName, caption, parent), session_(session), ui_(ui)
{
}

void InvoicePostingWindow::addDateRows(const QString& fromLabel, const QString& toLabel)
{
    start_ = addDateBox(fromLabel, QStringLiteral("startDate"));
    end_ = addDateBox(toLabel, QStringLiteral("endDate"));
}

void InvoicePostingWindow::addProgressBarRow()
{
    bar_ = newInvoiceProgressBar(this);
    addWidgetRow(QString(), bar_);
}

bool InvoicePostingWindow::runPosting(const Post& post, QLabel* progressLine)
{
    const auto from = typedDate(start_, ui_);
    // The end date is read only when the start date is valid, so at most one date error is shown.
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return false;
    // The action button is off for the run so that it cannot be started twice, and it is turned
    // back on after runShowingError returns.
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progressLine);
    bool ran = false;
    ui::runShowingError(ui_, [&] {
        const InvoicePostingResult result = post(*from, *to, progress);
        showPostingSummary(ui_, result);
        // ran is set only after the summary, so it stays false when the callback does not get this
        // far.
        ran = !result.refused;
    });
    actionButton()->setEnabled(true);
    return ran;
}

}  // namespace postings
