#include "chart/chart_listing.h"

#include "common/text_format.h"
#include "database/query.h"
#include "database/table.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QHash>
#include <QVariantList>

namespace chart {

namespace {

constexpr int pageWidth = 105;
constexpr int bottomMargin = 4;
constexpr int rightColumn = 90;
constexpr int headingLevels = 8;
// The widths add up to 39 columns. The end of a classification range is padded to these widths
// before it is compared.
constexpr int boxWidths[classificationBoxCount] = {2, 3, 3, 3, 4, 6, 6, 6, 6};
// Columns of the level headings without the auxiliary classification.
constexpr int headingColumns[headingLevels] = {1, 3, 5, 7, 9, 9, 9, 9};

struct LevelText {
    QString description;
    QString auxiliary;
};
using LevelTexts = std::array<QHash<QString, LevelText>, headingLevels>;

// "Nivel1" .. "Nivel9", made once.
const QString& levelField(int level)
{
    static const std::array<QString, classificationBoxCount> names = [] {
        std::array<QString, classificationBoxCount> n;
        for (int i = 0; i < classificationBoxCount; ++i)
            n[i] = QStringLiteral("Nivel%1").arg(i + 1);
        return n;
    }();
    // level is 1-based, so it must be 1 to 9; names[0] holds "Nivel1".
    return names[level - 1];
}

// The descriptions and auxiliary classifications of the branch's level codes.
LevelTexts readLevelTexts(db::Database& database, int branch)
{
    LevelTexts texts;
    // Only levels 1 to 8 have heading texts; the level-9 code is never a heading. Within a level,
    // a code that comes back again replaces its earlier text in the hash.
    for (int level = 1; level <= headingLevels; ++level) {
        db::Query query(database, QStringLiteral("Select Nivel%1 as Codigo, Descric%1 as Descricao, "
                                                 "Classif_Aux%1 as Auxiliar from Conniv%1 where Filial = :Filial")
                                      .arg(level));
        query.bind(QStringLiteral("Filial"), branch);
        for (query.open(); !query.eof(); query.next())
            texts[level - 1].insert(
                query.asString(QStringLiteral("Codigo")),
                {query.asString(QStringLiteral("Descricao")), query.asString(QStringLiteral("Auxiliar"))});
    }
    return texts;
}

bool classificationOrder(ChartListingOrder order)
{
    return order == ChartListingOrder::Classification || order == ChartListingOrder::ClassificationName;
}

QString indexName(ChartListingOrder order)
{
    switch (order) {
    case ChartListingOrder::Name:
        return QStringLiteral("Descricao");
    case ChartListingOrder::Code:
        return QString();
    case ChartListingOrder::Classification:
        return QStringLiteral("Niveis");
    case ChartListingOrder::ClassificationName:
        return QStringLiteral("Nivel/Alfabetica");
    }
    return QString();
}

QVariantList startKey(const ChartListingParameters& p, int branch)
{
    // Every key begins with the branch, matching the leading Filial field of the indexes. The
    // range end in run is just {branch}, so the table is bounded by the branch, and the typed
    // upper end is enforced by RangeEnd::passedBy.
    QVariantList key{branch};
    switch (p.order) {
    case ChartListingOrder::Name:
        key << p.nameFrom;
        break;
    case ChartListingOrder::Code:
        key << p.codeFrom;
        break;
    case ChartListingOrder::Classification:
    case ChartListingOrder::ClassificationName: {
        // Classification uses all nine boxes, ClassificationName only the first eight; each box is
        // trimmed of spaces.
        const int boxes = p.order == ChartListingOrder::Classification ? classificationBoxCount : headingLevels;
        for (int box = 0; box < boxes; ++box)
            key << p.classificationFrom[box].trimmed();
        break;
    }
    }
    return key;
}

// The first `count` boxes joined, each as its fixed-width box holds it.
QString joinedBoxes(const ClassificationBoxes& boxes, int count)
{
    QString joined;
    for (int box = 0; box < count; ++box)
        joined += boxes[box].left(boxWidths[box]).leftJustified(boxWidths[box], QLatin1Char(' '));
    return joined;
}

QString joinedLevels(const db::Table& accounts, int count)
{
    QString joined;
    for (int level = 1; level <= count; ++level)
        joined += accounts.asString(levelField(level));
    return joined;
}

struct RangeEnd {
    ChartListingOrder order;
    int codeTo;
    QString nameTo;
    QString classificationTo;  // the final boxes joined (all nine, or the first eight)

    explicit RangeEnd(const ChartListingParameters& p)
        : order(p.order), codeTo(p.codeTo), nameTo(p.nameTo),
          classificationTo(joinedBoxes(p.classificationTo, p.order == ChartListingOrder::Classification
                                                               ? classificationBoxCount
                                                               : headingLevels))
    {
    }

    // True once the account sorts after the typed end. QString::compare here is case-sensitive,
    // and the default name end is a run of lowercase z.
    bool passedBy(const db::Table& accounts) const
    {
        switch (order) {
        case ChartListingOrder::Name:
            return accounts.asString(QStringLiteral("Nome")).compare(nameTo) > 0;
        case ChartListingOrder::Code:
            return accounts.asInteger(QStringLiteral("Cod_Reduz")) > codeTo;
        case ChartListingOrder::Classification:
            return joinedLevels(accounts, classificationBoxCount).compare(classificationTo) > 0;
        case ChartListingOrder::ClassificationName:
            return joinedLevels(accounts, headingLevels).compare(classificationTo) > 0;
        }
        // An order outside the four cases ends the walk at the first account.
        return true;
    }
};

QString headingText(int level, const LevelText& text, bool auxiliary)
{
    // Without the auxiliary classification, the description is padded to 40 columns. With it, the
    // auxiliary code takes 13 columns, cut or padded, followed by level spaces up to 4 (5 for
    // deeper levels) and then the description; for example, level 2 gets two spaces.
    if (!auxiliary)
        return textFormat(QStringLiteral("%-40s"), {text.description});
    return textFormat(QStringLiteral("%-13.13s"), {text.auxiliary}) +
           QString(level <= 4 ? level : 5, QLatin1Char(' ')) + text.description;
}

QString classificationText(const db::Table& accounts)
{
    QStringList levels;
    for (int level = 1; level <= classificationBoxCount; ++level)
        levels << accounts.asString(levelField(level));
    // The nine level codes are joined with dots; an empty code leaves two dots side by side.
    return levels.join(QLatin1Char('.'));
}

}  // namespace

int classificationBoxWidth(int box)
{
    return boxWidths[box];
}

ClassificationBoxes firstClassification()
{
    ClassificationBoxes boxes;
    boxes.fill(QStringLiteral("0"));
    return boxes;
}

ClassificationBoxes lastClassification()
{
    ClassificationBoxes boxes;
    // Each box gets nines to its full width: box 0 gets "99", box 4 gets "9999".
    for (int box = 0; box < classificationBoxCount; ++box)
        boxes[box] = QString(boxWidths[box], QLatin1Char('9'));
    return boxes;
}

ChartListingBoxUse chartListingBoxUse(ChartListingOrder order)
{
    ChartListingBoxUse use;
    switch (order) {
    case ChartListingOrder::Name:
        use.code = use.classification = false;
        break;
    case ChartListingOrder::Code:
        use.name = use.classification = false;
        break;
    case ChartListingOrder::Classification:
    case ChartListingOrder::ClassificationName:
        use.code = use.name = false;
        break;
    }
    return use;
}

ChartListing::ChartListing(reporting::ReportPrinter& printer) : printer_(printer) {}

reporting::ListingOutcome ChartListing::run(const ChartListingParameters& parameters)
{
    reporting::ListingOutcome outcome;
    // When the user declines, the outcome stays unprinted, with zero pages and lines.
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    session::SessionContext& session = printer_.session();
    const bool headings = classificationOrder(parameters.order);
    // The level texts are read only when headings will be printed.
    const LevelTexts levels = headings ? readLevelTexts(*session.company, session.branchCode) : LevelTexts{};
    const RangeEnd end(parameters);

    db::Table accounts(*session.company, QStringLiteral("Contas.DB"));
    accounts.setIndexName(indexName(parameters.order));
    accounts.open();
    accounts.setRange(startKey(parameters, session.branchCode), {session.branchCode});

    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    const int lastLine = printer_.settings().linesPerPage - bottomMargin;
    std::array<QString, headingLevels> lastPrinted;
    // Every level starts at "0", so a level code of "0" prints no heading until the code changes.
    lastPrinted.fill(QStringLiteral("0"));

    for (accounts.first(); !accounts.eof(); accounts.next()) {
        if (end.passedBy(accounts))
            break;
        // Accounts left out are skipped before the headings, so they never print a heading of
        // their own.
        if (!parameters.includeBalanceteN && accounts.asString(QStringLiteral("Balancete")) == QLatin1String("N"))
            continue;

        if (headings) {
            for (int level = 1; level <= headingLevels; ++level) {
                const QString code = accounts.asString(levelField(level));
                // Each level is compared only with its own last printed code, not with the levels
                // above it.
                if (code == lastPrinted[level - 1])
                    continue;
                const LevelText text = levels[level - 1].value(code);
                // A level 5 to 8 without a description is skipped and not remembered, so it is
                // looked up again at the next account.
                if (level >= 5 && text.description.isEmpty())
                    continue;
                printer_.currentLine += 1;
                if (printer_.currentLine > lastLine)
                    header(parameters, outcome);
                printer_.pageWrite(printer_.currentLine,
                                   parameters.auxiliaryClassification ? 1 : headingColumns[level - 1],
                                   headingText(level, text, parameters.auxiliaryClassification));
                lastPrinted[level - 1] = code;
            }
        }

        if (printer_.currentLine > lastLine)
            header(parameters, outcome);
        printer_.currentLine += 1;
        const int line = printer_.currentLine;
        if (parameters.auxiliaryClassification)
            printer_.pageWrite(line, 1, accounts.asString(QStringLiteral("Classif_Aux")));
        // The reduced code is zero-padded to six digits (42 prints as "000042"); the name is cut
        // or padded to 35 columns.
        printer_.pageWrite(line, 15,
                           textFormat(QStringLiteral("%6.6d"), {accounts.asInteger(QStringLiteral("Cod_Reduz"))}));
        printer_.pageWrite(line, 22,
                           textFormat(QStringLiteral("%-35.35s"), {accounts.asString(QStringLiteral("Nome"))}));
        printer_.pageWrite(line, 58, classificationText(accounts));
        ++outcome.lines;
    }
    // The last page is emitted here; each earlier page is emitted by the header of the page that
    // follows it.
    printer_.pageEmit();
    output.close();
    return outcome;
}

void ChartListing::header(const ChartListingParameters& parameters, reporting::ListingOutcome& outcome)
{
    // The outcome still counts no pages only on the first call, which sets the starting page
    // number instead of emitting a page.
    reporting::startNumberedListingPage(printer_, outcome.pages == 0, parameters.firstPage);
    ++outcome.pages;
    reporting::writeListingHeaderTop(
        printer_, {QStringLiteral("PLANO DE CONTAS"), rightColumn, QStringLiteral("DATA.:"), QStringLiteral("FOLHA:")});
    if (parameters.auxiliaryClassification)
        printer_.pageWrite(5, 1, QStringLiteral("CLAS.AUXILIAR"));
    printer_.pageWrite(5, 15, QStringLiteral("CODIGO"));
    printer_.pageWrite(5, 22, QStringLiteral("DESCRICAO DA CONTA"));
    printer_.pageWrite(5, 58, QStringLiteral("CLASSIFICACAO"));
    printer_.pageWrite(6, 1, reporting::listingRule(pageWidth));
    printer_.currentLine = 7;
}

}  // namespace chart
