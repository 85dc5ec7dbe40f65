/*
 * Lists the system's print queues through QPrinterInfo and tells whether a named queue exists;
 * each entry shows the description, or the queue name when the description is empty, then the
 * queue name.
 */
#include "reporting/windows/qt_system_printers.h"

#include <QPrinterInfo>

namespace reporting {

QStringList QtSystemPrinters::entries() const
{
    QStringList list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        const QString shown = info.description().isEmpty() ? info.printerName() : info.description();
        list.append(shown + QStringLiteral(" on ") + info.printerName());
    }
    return list;
}

bool QtSystemPrinters::hasQueue(const QString& port) const
{
    // The match is exact and case-sensitive, and it is against queue names, not the shown entries.
    return QPrinterInfo::availablePrinterNames().contains(port);
}

}  // namespace reporting
