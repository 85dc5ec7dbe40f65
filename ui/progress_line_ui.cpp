/*
 * Shows a progress text on the window's line and runs pending events other than user input, so the
 * window repaints.
 */
#include "ui/progress_line_ui.h"

#include <QCoreApplication>

namespace ui {

void ProgressLineUi::progress(const QString& text)
{
    // line_ is a QPointer, so a line that has been deleted is skipped.
    if (line_)
        line_->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
