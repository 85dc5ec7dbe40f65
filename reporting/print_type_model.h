#pragma once

#include "reporting/print_settings.h"
#include "reporting/printer_entries.h"

#include <QString>
#include <QStringList>

namespace session {
struct SessionContext;
}

namespace reporting {

// The state of the print-type dialog's controls.
struct PrintTypeControls {
    bool graphic = false;     // "Grafico"
    bool text = false;        // "Texto"; before the first "OK" neither is checked
    bool compressed = false;  // "Compactada"
    bool normal = false;      // "Normal"
    bool portrait = false;    // "Retrato"
    bool landscape = false;   // "Paisagem"
    bool orientationVisible = false;
    QString lines;  // "Linhas por pagina", three digits
    bool linesReadOnly = false;
    bool printerListEnabled = true;
    QStringList printers;         // the entries shown, "VISUALIZAR" last
    QStringList ports;            // the hidden port list, parallel, without "VISUALIZAR"
    int selected = -1;            // the position chosen in both lists; -1 none
    bool tsLabelVisible = false;  // "Impressão via TS Habilitada"
};

// What the print-type dialog does, without its widgets. The dialog keeps one
// model for the session, so it reopens with the previous choice.
class PrintTypeModel {
public:
    static const QString viewEntry;  // "VISUALIZAR"

    const PrintTypeControls& controls() const { return controls_; }

    // On showing: the lists from Printers.txt or the system printers, and
    // the controls from the settings (a lines-per-page of 0 becomes 66).
    void show(PrintSettings& settings, const PrinterLists& lists);

    // The choices. chooseGraphic and enterPrinterList return true when the
    // system print dialog is to open.
    bool chooseGraphic(const PrintSettings& settings);
    void chooseText();
    void choosePortrait();
    void chooseLandscape();
    void chooseCompressed();
    void chooseNormal();
    void selectPrinter(int position);
    bool enterPrinterList() const;
    void setLines(const QString& typed);
    // The system printer picked in the system print dialog (or a PDF file).
    void setSystemPrinter(const QString& printerName, const QString& pdfFileName);
    // Clicking the label switches terminal-server printing off for the session.
    void clickTsLabel(PrintSettings& settings);

    // "OK": the settings, the session's pitch code, and the target.
    void accept(PrintSettings& settings) const;

    static QString linesText(int lines);

private:
    void applyOrientation(const PrintSettings& settings);
    void showMode(bool graphic);

    PrintTypeControls controls_;
    QString systemPrinterName_;
    QString pdfFileName_;
    bool systemPrinterChosen_ = false;
};

}  // namespace reporting
