/*
 * Drives one report's output. startReport sets the page size and places the current line past the
 * page end. pageHeader emits the page laid out before and then writes the next page's header into
 * the grid. pageEmit sends a page as text bytes or as a graphic page, and outputClose ends the run
 * and hands over any spool file. outputOpen must come before the first page is emitted; it and the
 * destructor first abandon whatever an earlier run left open. The spool path and client folder
 * chosen here are written into the print settings and stay for later reports.
 */
#include "reporting/report_printer.h"

#include "common/cp1252.h"
#include "common/dates.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/company_parameters.h"
#include "reporting/printer_locations.h"
#include "reporting/spool_files.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace reporting {

namespace {

constexpr int classicStartLine = 99;
const QString makerLine = QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA");
const QString emissionQuestion = QStringLiteral("Confirma Emissao");

// Lets queued events, but not user input, run during long output. It is skipped when there is no
// application object.
void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

QString terminalServerReadyMessage()
{
    // The lines are joined with CRLF.
    const QStringList lines = {
        QStringLiteral("O relatorio já pode ser impresso..."),
        QStringLiteral(" "),
        QStringLiteral("o arquivo foi gerado na pasta"),
        QStringLiteral(" "),
        QStringLiteral("C:\\"),
        QStringLiteral(" "),
        QStringLiteral("Minimize o Remote Desktop, e dê um duplo clique no"),
        QStringLiteral(" "),
        QStringLiteral("ícone ImpTmp do seu desktop."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

ReportPrinter::ReportPrinter(session::SessionContext& session, Ui& ui, PrinterServices services)
    : session_(session), ui_(ui), services_(std::move(services)), settings_(session.printing)
{
}

ReportPrinter::~ReportPrinter()
{
    // Closes anything a run left open, ignoring AppError from closing.
    outputAbandon();
}

void ReportPrinter::choosePrintType()
{
    // With no chooser, the settings stay as they are.
    if (services_.chooser)
        services_.chooser->choose(settings_, session_);
}

bool ReportPrinter::choosePrintTypeAndConfirm()
{
    choosePrintType();
    return ui_.confirm(emissionQuestion);
}

int ReportPrinter::startLineFor(int linesPerPage)
{
    // Example: 66 lines gives 99, and 120 gives 121, so the start line is always beyond the page
    // length.
    return std::max(classicStartLine, linesPerPage + 1);
}

void ReportPrinter::startReport(int width)
{
    // A page number of 0 means no page is laid out yet, so the first pageEmit only counts.
    pageNumber = 0;
    pageLength = settings_.linesPerPage;
    pageWidth = width;
    currentLine = startLineFor(settings_.linesPerPage);
}

QDateTime ReportPrinter::now() const
{
    return services_.clock ? services_.clock() : QDateTime::currentDateTime();
}

void ReportPrinter::outputOpen()
{
    // A previous run is closed first, so reopening never leaves an output open.
    outputAbandon();
    if (settings_.mode == PrintMode::Graphic) {
        if (!services_.graphic)
            throw AppError(QStringLiteral("Impressao grafica indisponivel neste programa"));
        // Graphic mode opens nothing here. Pages go out one at a time, and finishRun ends the run.
        graphicRunOpen_ = true;
        return;
    }
    openTextTarget();
}

void ReportPrinter::openTextTarget()
{
    // Both spool targets get a new file named from the current time.
    if (settings_.target == PrintTarget::View || settings_.target == PrintTarget::TerminalServer) {
        const QString name = spoolFileName(now());
        const QString localFolder = spoolFolder(session_);
        // The terminal-server flag, not the target, picks the client drive, so a view target with
        // the flag on also spools there.
        if (settings_.terminalServer) {
            settings_.outputName = terminalServerSpoolPath(name);
            if (services_.desktop)
                services_.desktop->openProgress(settings_.outputName);
            else
                ui_.progress(settings_.outputName);
            progressOpen_ = true;
        } else {
            QDir().mkpath(localFolder);
            settings_.outputName = QDir(localFolder).filePath(name + QStringLiteral(".IMP"));
        }
        // Old spool files are removed from the local spool folder for both spool targets before
        // the new file is opened.
        removeOldSpoolFiles(localFolder, name);
        output_ = openFileOutput(settings_.outputName);
        return;
    }

    // An empty output name means the default port. A port that is a system queue gets a raw
    // printer job; any other is opened as a file, with relative paths taken in the home folder.
    const QString port = settings_.outputName.isEmpty() ? defaultPort(session_) : settings_.outputName;
    if (services_.systemPrinters && services_.systemPrinters->hasQueue(port))
        output_ = openPrinterOutput(port, session_.moduleName);
    else
        output_ = openFileOutput(portPath(session_, port));
}

QString ReportPrinter::terminalServerSpoolPath(const QString& name)
{
    const QString root = clientDriveRoot(session_);
    const QString fileName = name + QStringLiteral(".IMP");

    // The client folder is read anew at every run and kept in the settings.
    settings_.clientFolder = readClientFolder(root);
    // A client folder read from the drive root wins over the company parameter.
    if (!settings_.clientFolder.isEmpty())
        return *clientPath(root, settings_.clientFolder) + QLatin1Char('/') + fileName;

    // With no client folder, the branch's DirImpTmp company parameter is used, then "C" when that
    // is empty or there is no company.
    QString folder;
    if (session_.company)
        folder = db::readCompanyParameter(*session_.company, QString::number(session_.branchCode),
                                          QStringLiteral("DirImpTmp"), ui_);
    if (folder.isEmpty())
        folder = QStringLiteral("C");
    const std::optional<QString> path = clientPath(root, folder);
    // A folder that clientPath rejects throws OutputError.
    if (!path)
        throw OutputError(QStringLiteral("Pasta de impressao invalida em DirImpTmp: ") + folder);
    // Folder "C" is taken as existing; any other folder is created when missing.
    if (folder != QLatin1String("C") && !QDir(*path).exists())
        QDir().mkpath(*path);
    return *path + QLatin1Char('/') + fileName;
}

void ReportPrinter::pageEmit()
{
    // The first call only advances the counter. Each later call emits the page laid out before it.
    if (pageNumber > 0) {
        // A page larger than the grid throws before any byte is written.
        if (pageLength < 0 || pageLength > PageGrid::lineCount || pageWidth < 0 || pageWidth > PageGrid::columnCount)
            throw PageRangeError(QStringLiteral("Pagina maior que a grade (%1 linhas x %2 colunas): %3 x %4")
                                     .arg(PageGrid::lineCount)
                                     .arg(PageGrid::columnCount)
                                     .arg(pageLength)
                                     .arg(pageWidth));
        if (settings_.mode == PrintMode::Graphic)
            emitGraphicPage();
        else
            emitTextPage();
    }
    // The counter is advanced after emitting, so during the next header the page number is that of
    // the new page.
    ++pageNumber;
}

void ReportPrinter::emitTextPage()
{
    if (!output_)
        throw OutputError(QStringLiteral("Pagina emitida sem saida aberta"));

    pageBytes_.clear();
    // When a pitch code is set, each text page starts with it in Windows-1252, followed by ESC
    // "2". An empty code sends neither.
    if (!settings_.pitchCode.isEmpty()) {
        const QByteArray pitch = toCp1252(settings_.pitchCode);
        pageBytes_.append(pitch.constData(), std::size_t(pitch.size()));
        pageBytes_.append("\x1B"
                          "2");
    }

    // Without a progress window, the page is built whole and written once.
    if (!progressOpen_) {
        for (int line = 1; line <= pageLength; ++line) {
            grid_.appendLine(pageBytes_, line, pageWidth);
            pageBytes_.append("\r\n");
        }
        output_->write(pageBytes_);
        return;
    }

    // Terminal-server spooling shows the line being sent.
    for (int line = 1; line <= pageLength; ++line) {
        grid_.appendLine(pageBytes_, line, pageWidth);
        pageBytes_.append("\r\n");
        output_->write(pageBytes_);
        pageBytes_.clear();
        const QString caption = QStringLiteral("Pagina: %1   Linha: %2").arg(pageNumber).arg(line);
        if (services_.desktop) {
            services_.desktop->setProgressCaption(caption);
            processPendingEvents();
        } else {
            ui_.progress(caption);
        }
    }
    // The buffer is empty here unless the page length is 0, when it still holds only the pitch
    // prefix.
    if (!pageBytes_.empty())
        output_->write(pageBytes_);
}

void ReportPrinter::emitGraphicPage()
{
    if (!services_.graphic)
        throw AppError(QStringLiteral("Impressao grafica indisponivel neste programa"));
    GraphicJob job;
    job.title = session_.moduleName;
    // An unset orientation is drawn as portrait.
    job.orientation = settings_.orientation == Orientation::Landscape ? Orientation::Landscape : Orientation::Portrait;
    job.compressed = settings_.pitchCode == compressedPitch;
    job.printerName = settings_.systemPrinterName;
    job.pdfFileName = settings_.pdfFileName;
    // Marked open, so that outputClose or abandoning the run calls finishRun.
    graphicRunOpen_ = true;
    services_.graphic->printPage(grid_, pageLength, pageWidth, job);
}

void ReportPrinter::pageHeader(const QString& title, const QString& subtitle)
{
    // The right-hand fields start 15 columns before the page width; for example, width 80 puts
    // them at column 65.
    const int right = pageWidth - 15;
    const QDateTime moment = now();

    // The previous page is emitted before the grid is cleared for the new one.
    pageEmit();
    pageClear();
    pageWrite(1, 1, session_.moduleName + QLatin1Char(':') + session_.branchName);
    pageWrite(1, right, QStringLiteral("DATA.:") + formatDate(moment.date()));
    pageWrite(2, 1, makerLine);
    pageWrite(2, right, QStringLiteral("HORA.:  ") + moment.time().toString(QStringLiteral("hh:mm:ss")));
    pageWrite(3, 1, title);
    pageWrite(3, right, QStringLiteral("PAG..:") + textFormat(QStringLiteral("%10.10d"), {pageNumber}));
    int line = 4;
    if (!subtitle.isEmpty())
        pageWrite(line++, 1, subtitle);
    pageWrite(line, 1, QString(pageWidth, QLatin1Char('-')));
    currentLine = line;
}

void ReportPrinter::outputClose()
{
    // Closing in graphic mode skips text output and the spool handover, and calls finishRun only
    // once per run.
    if (settings_.mode == PrintMode::Graphic) {
        if (graphicRunOpen_ && services_.graphic) {
            graphicRunOpen_ = false;
            services_.graphic->finishRun();
        }
        return;
    }

    processPendingEvents();
    if (output_) {
        // The output is moved out before closing, so output_ is already empty if close throws and
        // is not closed again.
        std::unique_ptr<TextOutput> output = std::move(output_);
        output->close();
    }
    // The handover comes after the file is closed.
    handOverSpoolFile();
    if (progressOpen_) {
        progressOpen_ = false;
        if (services_.desktop)
            services_.desktop->closeProgress();
    }
}

void ReportPrinter::handOverSpoolFile()
{
    // A view run that laid out no page opens nothing. The terminal-server target always shows the
    // ready message.
    if (settings_.target == PrintTarget::View && pageNumber > 0) {
        if (services_.desktop)
            services_.desktop->openSpoolFile(settings_.outputName);
        else
            ui_.info(QStringLiteral("Relatorio gravado em ") + QDir::toNativeSeparators(settings_.outputName));
    } else if (settings_.target == PrintTarget::TerminalServer) {
        ui_.info(terminalServerReadyMessage());
    }
}

void ReportPrinter::outputAbandon()
{
    // Errors from closing are dropped here.
    try {
        if (output_) {
            std::unique_ptr<TextOutput> output = std::move(output_);
            output->close();
        }
    } catch (const AppError&) {
        // The run has already failed; its own error is the one reported.
    }
    if (progressOpen_) {
        progressOpen_ = false;
        if (services_.desktop)
            services_.desktop->closeProgress();
    }
    // This check is made whatever the current mode, so an open graphic run is always finished.
    if (graphicRunOpen_) {
        graphicRunOpen_ = false;
        try {
            if (services_.graphic)
                services_.graphic->finishRun();
        } catch (const AppError&) {
            // As above.
        }
    }
}

}  // namespace reporting
