/*
 * Out-of-line destructors of the four printing interfaces.
 */
#include "reporting/printer_platform.h"

namespace reporting {

PrintTypeChooser::~PrintTypeChooser() = default;
GraphicPrinter::~GraphicPrinter() = default;
SystemPrinters::~SystemPrinters() = default;
SpoolDesktop::~SpoolDesktop() = default;

}  // namespace reporting
