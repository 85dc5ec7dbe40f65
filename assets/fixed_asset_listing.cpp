/*
 * Prints the asset listing in three steps. run checks the typed month, sets the print mode and
 * asks for confirmation, and only then reads anything. listedAssets returns the filtered asset
 * accounts and MonthFigures supplies their values. Each asset that passes taken goes to one
 * ListingRun. ListingRun keeps the printer's current line and the last level-4, level-5 and
 * cost-centre codes between calls. Assets must therefore arrive in the query's order (Nivel4,
 * Nivel5, Cod_CCusto, Cod_Reduz), so that each group line is printed once, just above its first
 * asset.
 */
#include "assets/fixed_asset_listing.h"

#include "assets/asset_figures.h"

#include "common/dates.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/text_format.h"
#include "database/query.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QHash>

namespace assets {

namespace {

// Width in columns, passed both to startReport and to the rule under the column titles.
constexpr int pageWidth = 132;
// Lines kept free at the foot of each page: with 66 lines per page, the last detail line is 60.
constexpr int bottomMargin = 6;
// Starting value of each remembered group code, so the first asset prints all three group lines.
// Resetting the lower levels to it forces their lines again under a new higher group, as long as
// no real code is "xxx".
const QString unseenCode = QStringLiteral("xxx");

// One row of the listing query, with the values read as the print needs them; accumulated is the
// ContraP code whose credits give the depreciation.
struct ListedAsset {
    qint64 code = 0;
    qint64 accumulated = 0;
    QString name;
    QDate acquired;
    int usefulLife = 0;
    double annualRate = 0;
    QString level4;
    QString level5;
    QString costCentre;
    QString location;
};

// Each optional filter adds a clause, and its bind is guarded by the same test, so placeholders
// and bindings stay paired; an empty code or a location of 0 adds neither.
QList<ListedAsset> listedAssets(db::Database& database, int branch, const FixedAssetListingParameters& p)
{
    // The left join keeps assets whose cost centre is not in Centcust; their Cod_Local is null and
    // prints as empty.
    QString statement = QStringLiteral("Select A.Cod_Reduz, A.ContraP, A.Nome, A.Data_Aquis, A.VidaUtil, "
                                       "A.PercDeprAno, A.Nivel4, A.Nivel5, A.Cod_CCusto, B.Cod_Local "
                                       "from Contas A left join Centcust B on B.Filial = A.Filial and "
                                       "B.Cod_CCusto = A.Cod_CCusto "
                                       "where A.Filial = :Filial and A.VidaUtil > 0");
    if (!p.level4.isEmpty())
        statement += QStringLiteral(" and A.Nivel4 = :Nivel4");
    if (!p.level5.isEmpty())
        statement += QStringLiteral(" and A.Nivel5 = :Nivel5");
    if (!p.costCentre.isEmpty())
        statement += QStringLiteral(" and A.Cod_CCusto = :CCusto");
    if (p.location != 0)
        statement += QStringLiteral(" and B.Cod_Local = :Local");
    // ListingRun's group breaks rely on this ordering; changing it repeats group lines.
    statement += QStringLiteral(" order by A.Nivel4, A.Nivel5, A.Cod_CCusto, A.Cod_Reduz");
    db::Query q(database, statement);
    q.bind(QStringLiteral("Filial"), branch);
    if (!p.level4.isEmpty())
        q.bind(QStringLiteral("Nivel4"), p.level4);
    if (!p.level5.isEmpty())
        q.bind(QStringLiteral("Nivel5"), p.level5);
    if (!p.costCentre.isEmpty())
        q.bind(QStringLiteral("CCusto"), p.costCentre);
    if (p.location != 0)
        q.bind(QStringLiteral("Local"), p.location);
    QList<ListedAsset> assets;
    for (q.open(); !q.eof(); q.next()) {
        ListedAsset a;
        a.code = q.asInteger(QStringLiteral("Cod_Reduz"));
        a.accumulated = q.asInteger(QStringLiteral("ContraP"));
        a.name = q.asString(QStringLiteral("Nome"));
        a.acquired = q.asDate(QStringLiteral("Data_Aquis"));
        a.usefulLife = static_cast<int>(q.asInteger(QStringLiteral("VidaUtil")));
        a.annualRate = q.asDouble(QStringLiteral("PercDeprAno"));
        a.level4 = q.asString(QStringLiteral("Nivel4"));
        a.level5 = q.asString(QStringLiteral("Nivel5"));
        a.costCentre = q.asString(QStringLiteral("Cod_CCusto"));
        a.location = q.isNull(QStringLiteral("Cod_Local")) ? QString() : q.asString(QStringLiteral("Cod_Local"));
        assets.append(a);
    }
    return assets;
}

// Code -> description of a branch's rows of a register.
QHash<QString, QString> descriptions(db::Database& database, int branch, const QString& table, const QString& code,
                                     const QString& description)
{
    // Table and column names are spliced in as text, and only the branch is bound. A code that
    // appears on two rows keeps the description of the last one read.
    db::Query q(database, QStringLiteral("Select %1, %2 from %3 where Filial = :Filial").arg(code, description, table));
    q.bind(QStringLiteral("Filial"), branch);
    QHash<QString, QString> result;
    for (q.open(); !q.eof(); q.next())
        result.insert(q.value(0).toString(), q.value(1).toString());
    return result;
}

// Holds the page position and the last printed group codes for one print; one instance is built
// per run.
class ListingRun {
public:
    // Loads the three description tables once; a code missing from them prints with an empty
    // description after " - ".
    ListingRun(reporting::ReportPrinter& printer, db::Database& database, int branch)
        : printer_(printer), lastLine_(printer.settings().linesPerPage - bottomMargin),
          level4Names_(descriptions(database, branch, QStringLiteral("Conniv4"), QStringLiteral("Nivel4"),
                                    QStringLiteral("Descric4"))),
          level5Names_(descriptions(database, branch, QStringLiteral("Conniv5"), QStringLiteral("Nivel5"),
                                    QStringLiteral("Descric5"))),
          costCentreNames_(descriptions(database, branch, QStringLiteral("Centcust"), QStringLiteral("Cod_CCusto"),
                                        QStringLiteral("Desc_Custo")))
    {
    }

    void print(const ListedAsset& a, Money value, Money depreciation, reporting::ListingOutcome& outcome)
    {
        printer_.currentLine += 1;
        if (printer_.currentLine > lastLine_) {
            header();
            ++outcome.pages;
        }
        if (a.level4 != level4_) {
            writeGroup(1, a.level4 + QStringLiteral(" - ") + level4Names_.value(a.level4));
            level4_ = a.level4;
            level5_ = unseenCode;
            costCentre_ = unseenCode;
        }
        if (a.level5 != level5_) {
            writeGroup(4, a.level5 + QStringLiteral(" - ") + level5Names_.value(a.level5));
            level5_ = a.level5;
            costCentre_ = unseenCode;
        }
        if (a.costCentre != costCentre_) {
            writeGroup(7, a.costCentre + QStringLiteral(" - ") + costCentreNames_.value(a.costCentre) +
                              QStringLiteral(" - ") + a.location);
            costCentre_ = a.costCentre;
        }
        // Taken after the group lines, which have moved currentLine down.
        const int line = printer_.currentLine;
        printer_.pageWrite(line, 10, a.name);
        printer_.pageWrite(line, 46, formatDate(a.acquired));
        printer_.pageWrite(line, 65, QString::number(a.usefulLife));
        printer_.pageWrite(line, 73, textFormat(QStringLiteral("%8.4f"), {a.annualRate}));
        printer_.pageWrite(line, 83, textFormat(QStringLiteral("%12.2n"), {value}));
        printer_.pageWrite(line, 97, textFormat(QStringLiteral("%12.2n"), {depreciation}));
        // The remaining value; it is negative when the credits exceed the debits.
        printer_.pageWrite(line, 111, textFormat(QStringLiteral("%12.2n"), {value - depreciation}));
        printer_.pageWrite(line, 125, QString::number(a.code));
        ++outcome.lines;
    }

private:
    void writeGroup(int column, const QString& text)
    {
        printer_.pageWrite(printer_.currentLine, column, text);
        printer_.currentLine += 1;
    }

    // Titles on rows 5 and 6, with detail from row 7 on.
    void header()
    {
        printer_.pageHeader(QStringLiteral("RELATORIO DE BENS DO IMOBILIZADO"));
        printer_.pageWrite(5, 10, QStringLiteral("Descricao"));
        printer_.pageWrite(5, 46, QStringLiteral("Aquisicao  Vida(Meses)  %Depr.Anual"));
        printer_.pageWrite(5, 85, QStringLiteral("Vlr.Aquis.   Vlr.Deprec.         Saldo  Placa"));
        printer_.pageWrite(6, 1, reporting::listingRule(pageWidth));
        printer_.currentLine = 7;
    }

    reporting::ReportPrinter& printer_;
    const int lastLine_;
    const QHash<QString, QString> level4Names_;
    const QHash<QString, QString> level5Names_;
    const QHash<QString, QString> costCentreNames_;
    QString level4_ = unseenCode;
    QString level5_ = unseenCode;
    QString costCentre_ = unseenCode;
};

// Example: value 1000 and depreciation 1000 is taken by FullyDepreciated and not by
// StillDepreciating; All takes every asset.
bool taken(AssetSelection selection, Money value, Money depreciation)
{
    switch (selection) {
    case AssetSelection::FullyDepreciated:
        return depreciation >= value;
    case AssetSelection::StillDepreciating:
        return value > depreciation;
    case AssetSelection::All:
        break;
    }
    return true;
}

}  // namespace

// "2009/12" gives "200912". The key is cut before the check, but the length and slash tests reject
// texts such as "2009/1" or "200912x". The message quotes the text as typed, before trimming.
QString referenceMonthKey(const QString& typed)
{
    const QString text = typed.trimmed();
    const QString key = text.left(4) + text.mid(5, 2);
    if (text.size() != 7 || text.at(4) != QLatin1Char('/') || !isValidMonthKey(key))
        throw AppError(QStringLiteral("Mês de referência inválido: \"%1\" (use AAAA/MM).").arg(typed));
    return key;
}

FixedAssetListing::FixedAssetListing(reporting::ReportPrinter& printer) : printer_(printer) {}

reporting::ListingOutcome FixedAssetListing::run(const FixedAssetListingParameters& parameters)
{
    reporting::ListingOutcome outcome;
    // A bad month throws here, before any print dialog or query.
    const QString month = referenceMonthKey(parameters.referenceMonth);
    printer_.settings().pitchCode = reporting::normalPitch;
    printer_.settings().mode = reporting::PrintMode::Text;
    // If the user declines, the outcome is returned with printed false and zero lines.
    if (!printer_.choosePrintTypeAndConfirm())
        return outcome;
    outcome.printed = true;

    session::SessionContext& session = printer_.session();
    db::Database& database = *session.company;
    const int branch = session.branchCode;
    const QList<ListedAsset> assets = listedAssets(database, branch, parameters);
    const MonthFigures figures(database, branch, month);
    ListingRun run(printer_, database, branch);

    printer_.startReport(pageWidth);
    reporting::ReportOutput output(printer_);
    printer_.pageClear();
    for (const ListedAsset& a : assets) {
        // The value is the debits of the asset's own code; the depreciation is the credits of its
        // ContraP account, both from the month's figures.
        const Money value = figures.debit(a.code);
        const Money depreciation = figures.credit(a.accumulated);
        if (taken(parameters.selection, value, depreciation))
            run.print(a, value, depreciation, outcome);
    }
    // The last page is emitted before the output is closed.
    printer_.pageEmit();
    output.close();
    return outcome;
}

}  // namespace assets
