#pragma once

#include <QString>

namespace reporting {
class ReportPrinter;
}

namespace reporting {

// What a register listing run did.
struct ListingOutcome {
    bool printed = false;  // false: "Confirma Emissao" was answered No
    int pages = 0;         // pages composed
    int lines = 0;         // detail lines written (accounts, histories, cost centres)
};

// The first three lines of the register listings' page headers and the rule
// below them (line 4): at column 1 the module and branch, the maker line and
// the title; at `rightColumn` the date after `dateLabel`, the time after
// "HORA.:" and the plain page number after `pageLabel`.
struct ListingHeaderTop {
    QString title;
    int rightColumn = 0;
    QString dateLabel = QStringLiteral("DATA.:");
    QString pageLabel;
};
void writeListingHeaderTop(reporting::ReportPrinter& printer, const ListingHeaderTop& top);

// The page break of the listings that start at a chosen page number ("Pagina
// Inicial"): the first page takes that number, each later one sends the page
// composed before it (PageEmit). Then the grid is cleared and the current
// line set to 1. A starting page below 1 is taken as 1, since a page
// numbered 0 would never be sent.
void startNumberedListingPage(reporting::ReportPrinter& printer, bool firstPage, int firstPageNumber);

// A rule of `width` "-".
QString listingRule(int width);

// The text of a typed number box ("00001", " 12"), or the conversion error
// "'x' is not a valid integer value" thrown as AppError.
int listingNumber(const QString& typed);

}  // namespace reporting
