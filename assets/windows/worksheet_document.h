#pragma once

#include <QString>

class QPagedPaintDevice;

namespace assets {

struct Worksheet;

// The two layouts of the worksheet: the preview, and the PDF document of
// "Exportar", which rules off the level-4 headers, draws a line from each
// level-5 code to the right margin and right-aligns the "DEPR" column.
enum class WorksheetLayout { Preview, Export };

// Draws the worksheet on A4 portrait pages with 10 mm margins, Arial 7 points,
// vertical rules between the columns: the title and headings on the first
// page, a header at each level-4 and level-5 code, a line per row and the
// totals. Returns the count of pages drawn.
int drawWorksheet(QPagedPaintDevice& device, const Worksheet& worksheet, WorksheetLayout layout);

// Saves the worksheet as a PDF document in the export layout. Returns the
// count of pages; throws AppError when the file cannot be written.
int writeWorksheetPdf(const Worksheet& worksheet, const QString& path);

}  // namespace assets
