#pragma once

#include "reporting/printer_platform.h"

namespace reporting {

// The system's printers as Qt's printing support lists them: each entry is
// "<description> on <queue name>".
class QtSystemPrinters : public SystemPrinters {
public:
    QStringList entries() const override;
    bool hasQueue(const QString& port) const override;
};

}  // namespace reporting
