#pragma once

#include "reporting/printer_platform.h"

#include <memory>

class QPainter;
class QPrinter;

namespace reporting {

// Graphic output with Qt's printing: every page drawn in a fixed-pitch font
// ("Courier New", or the system's nearest fixed-pitch face) at 12 points, or
// for the compressed pitch 7 points portrait and 8 landscape, one cell after
// the other, each advancing by the width of "M", lines the font's height
// apart, from the paper's corner. Each page is a print job of its own on
// the chosen system printer; the pages of a PDF file are gathered in one
// document until finishRun.
class QtGraphicPrinter : public GraphicPrinter {
public:
    QtGraphicPrinter();
    ~QtGraphicPrinter() override;

    void printPage(const PageGrid& grid, int pageLength, int pageWidth, const GraphicJob& job) override;
    void finishRun() override;

    // The point size of a job's font.
    static int pointSize(const GraphicJob& job);

private:
    static void setUp(QPrinter& printer, const GraphicJob& job);
    static void drawPage(QPainter& painter, const QPrinter& printer, const PageGrid& grid, int pageLength,
                         int pageWidth, const GraphicJob& job);

    std::unique_ptr<QPrinter> pdfPrinter_;
    std::unique_ptr<QPainter> pdfPainter_;
    QString pdfFileName_;
};

}  // namespace reporting
