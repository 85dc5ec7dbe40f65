#pragma once

#include "reporting/report_printer.h"
#include "reporting/windows/desktop_spool.h"
#include "reporting/windows/print_type_dialog.h"
#include "reporting/windows/qt_graphic_printer.h"
#include "reporting/windows/qt_system_printers.h"

class QWidget;

namespace reporting {

// The desktop program's printing pieces, created once at start: the
// print-type dialog (kept for the session, so it reopens with the previous
// choice), graphic output, the spool file's way to the user and the system
// printers. Give services() to the session's ReportPrinter, which must not
// outlive this object.
class DesktopPrinting {
public:
    explicit DesktopPrinting(QWidget* parent = nullptr) : spool_(parent), dialog_(&printers_, parent) {}

    PrinterServices services()
    {
        PrinterServices services;
        services.chooser = &dialog_;
        services.graphic = &graphic_;
        services.desktop = &spool_;
        services.systemPrinters = &printers_;
        return services;
    }

    PrintTypeDialog& dialog() { return dialog_; }

private:
    QtSystemPrinters printers_;
    QtGraphicPrinter graphic_;
    DesktopSpool spool_;
    PrintTypeDialog dialog_;
};

}  // namespace reporting
