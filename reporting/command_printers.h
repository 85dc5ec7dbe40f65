#pragma once

#include "reporting/printer_platform.h"

namespace reporting {

// The system's printers as the print spooler's "lpstat -e" lists them, for
// programs without Qt's printing support (the command line). No spooler
// installed: no printers.
class CommandPrinters : public SystemPrinters {
public:
    QStringList entries() const override;
    bool hasQueue(const QString& port) const override;

private:
    QStringList queues() const;
};

}  // namespace reporting
