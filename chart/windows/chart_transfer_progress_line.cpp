/*
 * Shows a progress text on the label, if there is one, then processes non-input events so it
 * repaints.
 */
#include "chart/windows/chart_transfer_progress_line.h"

#include <QCoreApplication>

namespace chart {

void ProgressLineUi::progress(const QString& text)
{
    if (line_)
        line_->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace chart
