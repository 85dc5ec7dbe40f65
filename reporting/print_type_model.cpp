/*
 * Models the print-type dialog without its widgets. show fills the controls from the session's
 * settings and the printer lists. The choose, select and set methods change the controls as the
 * user clicks, and accept writes them back into the settings. The controls persist from one show
 * to the next, so a later show keeps the earlier printer position, pitch and orientation wherever
 * the settings leave them unset. The system printer from the system dialog is held apart and
 * copied only after one was chosen.
 */
#include "reporting/print_type_model.h"

#include "common/text_format.h"

namespace reporting {

const QString PrintTypeModel::viewEntry = QStringLiteral("VISUALIZAR");

QString PrintTypeModel::linesText(int lines)
{
    // The count is written as three digits with leading zeros, for example 66 as "066".
    return textFormat(QStringLiteral("%3.3d"), {lines});
}

void PrintTypeModel::show(PrintSettings& settings, const PrinterLists& lists)
{
    controls_.tsLabelVisible = settings.terminalServer;
    // The position chosen at an earlier show; it is checked against the new list below.
    const int remembered = controls_.selected;

    // An empty pitch code leaves both pitch buttons as they were.
    if (settings.pitchCode == compressedPitch) {
        controls_.compressed = true;
        controls_.normal = false;
    } else if (settings.pitchCode == normalPitch) {
        controls_.compressed = false;
        controls_.normal = true;
    }

    // An unset mode changes neither the Text nor the Graphic button, so on the first show neither
    // is checked.
    if (settings.mode == PrintMode::Text)
        showMode(false);
    else if (settings.mode == PrintMode::Graphic)
        showMode(true);
    // Orientation is applied only in graphic mode, where it also overwrites the lines text: 66 for
    // portrait, 58 for landscape.
    if (controls_.orientationVisible)
        applyOrientation(settings);

    // The default of 66 is written back into the session's settings, not only into the control.
    if (settings.linesPerPage == 0)
        settings.linesPerPage = 66;
    controls_.lines = linesText(settings.linesPerPage);

    // VISUALIZAR is appended to the entries but not to the ports. Its position therefore has no
    // port, and accept leaves outputName empty for it.
    controls_.printers = lists.entries;
    controls_.printers.append(viewEntry);
    controls_.ports = lists.ports;

    // Example: with three entries plus VISUALIZAR, a remembered position of 5 is out of range. The
    // choice then falls to 3, which is VISUALIZAR, or to none when terminal-server printing is on.
    if (remembered >= 0 && remembered < controls_.printers.size())
        controls_.selected = remembered;
    else if (!settings.terminalServer)
        controls_.selected = int(controls_.printers.size()) - 1;
    else
        controls_.selected = -1;
}

void PrintTypeModel::showMode(bool graphic)
{
    controls_.graphic = graphic;
    controls_.text = !graphic;
    // In graphic mode the orientation is shown, the lines are set by the choices rather than
    // typed, and the printer list is disabled.
    controls_.orientationVisible = graphic;
    controls_.linesReadOnly = graphic;
    controls_.printerListEnabled = !graphic;
}

void PrintTypeModel::applyOrientation(const PrintSettings& settings)
{
    // When neither orientation is checked, portrait is forced. Otherwise the settings decide, and
    // an unset orientation keeps the current buttons.
    if (!controls_.portrait && !controls_.landscape) {
        choosePortrait();
    } else if (settings.orientation == Orientation::Portrait) {
        choosePortrait();
    } else if (settings.orientation == Orientation::Landscape) {
        chooseLandscape();
    }
}

// Always returns true, so choosing graphic always opens the system print dialog.
bool PrintTypeModel::chooseGraphic(const PrintSettings& settings)
{
    showMode(true);
    applyOrientation(settings);
    // Pitch overrides the orientation's count: 99 for compressed, 66 for normal, even after
    // landscape set 58. With neither pitch checked, the orientation's value stays.
    if (controls_.compressed)
        controls_.lines = linesText(99);
    else if (controls_.normal)
        controls_.lines = linesText(66);
    return true;
}

void PrintTypeModel::chooseText()
{
    showMode(false);
    controls_.lines = linesText(66);
}

void PrintTypeModel::choosePortrait()
{
    controls_.portrait = true;
    controls_.landscape = false;
    controls_.lines = linesText(66);
}

void PrintTypeModel::chooseLandscape()
{
    controls_.portrait = false;
    controls_.landscape = true;
    controls_.lines = linesText(58);
}

// Pitch changes the lines only in graphic mode; in text mode the typed count is kept.
void PrintTypeModel::chooseCompressed()
{
    controls_.compressed = true;
    controls_.normal = false;
    if (controls_.graphic)
        controls_.lines = linesText(99);
}

void PrintTypeModel::chooseNormal()
{
    controls_.compressed = false;
    controls_.normal = true;
    if (controls_.graphic)
        controls_.lines = linesText(66);
}

void PrintTypeModel::selectPrinter(int position)
{
    // A position out of range clears the selection. Picking VISUALIZAR switches to text mode with
    // 66 lines.
    controls_.selected = position >= 0 && position < controls_.printers.size() ? position : -1;
    if (controls_.selected >= 0 && controls_.printers.at(controls_.selected) == viewEntry)
        chooseText();
}

// In graphic mode, entering the printer list opens the system print dialog.
bool PrintTypeModel::enterPrinterList() const
{
    return controls_.graphic;
}

void PrintTypeModel::setLines(const QString& typed)
{
    // The text is kept exactly as typed; accept later uses only its digits.
    controls_.lines = typed;
}

void PrintTypeModel::setSystemPrinter(const QString& printerName, const QString& pdfFileName)
{
    systemPrinterName_ = printerName;
    pdfFileName_ = pdfFileName;
    // Once set, this choice is copied into the settings at every later OK of this model.
    systemPrinterChosen_ = true;
}

void PrintTypeModel::clickTsLabel(PrintSettings& settings)
{
    // This changes the session's settings at once, even if the dialog is later cancelled.
    settings.terminalServer = false;
    controls_.tsLabelVisible = false;
}

void PrintTypeModel::accept(PrintSettings& settings) const
{
    settings.pitchCode = controls_.normal ? normalPitch : compressedPitch;
    settings.mode = controls_.graphic ? PrintMode::Graphic : PrintMode::Text;
    settings.orientation = controls_.landscape ? Orientation::Landscape : Orientation::Portrait;

    // Example: "0a6 6" keeps "066" and gives 66. A text with no digits gives 0.
    QString digits;
    for (const QChar c : controls_.lines)
        if (c.isDigit())
            digits.append(c);
    settings.linesPerPage = digits.toInt();

    const int position = controls_.selected;
    // A position of -1 gives an empty printer and an empty port, and an empty port later means the
    // program's default port.
    settings.printerName = position >= 0 ? controls_.printers.at(position) : QString();
    settings.outputName = position >= 0 && position < controls_.ports.size() ? controls_.ports.at(position) : QString();

    // The view entry wins over terminal-server printing, and the terminal-server target applies
    // only to text mode.
    settings.target = PrintTarget::Port;
    if (settings.printerName == viewEntry)
        settings.target = PrintTarget::View;
    else if (settings.mode == PrintMode::Text && settings.terminalServer)
        settings.target = PrintTarget::TerminalServer;

    // Without a system-dialog choice, the settings keep their previous system printer and PDF
    // file.
    if (systemPrinterChosen_) {
        settings.systemPrinterName = systemPrinterName_;
        settings.pdfFileName = pdfFileName_;
    }
}

}  // namespace reporting
