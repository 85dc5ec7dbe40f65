/*
 * Supplies the pieces the statements share. These are the page heading with its right-hand date,
 * time and page fields, the reading and writing of observation files, the writing of one
 * observation line with its width check, and the check that a branch has any level description
 * before a statement is built.
 */
#include "books/balance_sheet_page.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "reporting/listing_page.h"
#include "reporting/report_printer.h"
#include "session/session_context.h"

#include <QFile>
#include <QTextStream>

namespace books {

namespace {

// "DATA.:" plus one space fills columns 115 to 121, so the date has columns 122 to 132 of the
// 132-column page.
constexpr int rightColumn = 115;

}  // namespace

void startStatementPage(reporting::ReportPrinter& printer, const StatementHeading& heading)
{
    reporting::startNumberedListingPage(printer, printer.pageNumber == 0, heading.firstPage);
    const session::SessionContext& session = printer.session();
    printer.pageWrite(1, 1, session.moduleName + QLatin1Char(':') + session.branchName);
    printer.pageWrite(1, rightColumn, QStringLiteral("DATA.:") + heading.fieldSpace + heading.date);
    printer.pageWrite(2, 1, QStringLiteral("SISTEMA: VELKOR INFORMATICA LTDA"));
    // The time is read afresh for each page, so every page shows when it was started.
    printer.pageWrite(2, rightColumn,
                      QStringLiteral("HORA.:") + heading.fieldSpace +
                          printer.now().time().toString(QStringLiteral("hh:mm:ss")));
    printer.pageWrite(3, 1, heading.title);
    printer.pageWrite(3, rightColumn,
                      QStringLiteral("FOLHA:") + heading.fieldSpace + QString::number(printer.pageNumber));
    printer.pageWrite(4, 1, reporting::listingRule(statementWidth));
}

QStringList loadObservationLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(
            QStringLiteral("Não foi possível ler o arquivo de observação %1: %2").arg(path, file.errorString()));
    QTextStream in(&file);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    // A failure while reading is only seen after the loop, through the file's error state, since
    // readLine itself reports none.
    if (file.error() != QFileDevice::NoError)
        throw AppError(
            QStringLiteral("Não foi possível ler o arquivo de observação %1: %2").arg(path, file.errorString()));
    return lines;
}

void saveObservationLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // Truncate keeps a shorter text from leaving the tail of the old file behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw AppError(
            QStringLiteral("Não foi possível gravar o arquivo de observação %1: %2").arg(path, file.errorString()));
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
    // The stream is flushed first so its buffered text reaches the file before both the stream
    // status and the file flush are checked.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.flush())
        throw AppError(
            QStringLiteral("Não foi possível gravar o arquivo de observação %1: %2").arg(path, file.errorString()));
}

QString observationTooWideMessage(int lineNumber)
{
    return QStringLiteral("Linha de observação maior que o tamanho do papel:") + QString::number(lineNumber);
}

void writeObservationLine(reporting::ReportPrinter& printer, Ui& ui, const QString& line, int lineNumber)
{
    // A line of exactly 132 characters still prints. The caller has already advanced the current
    // line, so a refused line stays blank on the page.
    if (line.size() > statementWidth) {
        ui.warning(observationTooWideMessage(lineNumber));
        return;
    }
    printer.pageWrite(printer.currentLine, 1, line);
}

}  // namespace books

#include "database/query.h"

namespace books {

bool hasLevelDescriptions(db::Database& database, int branch, int levels)
{
    for (int level = 1; level <= levels; ++level) {
        // One count query per level register, its table name built from the level number.
        db::Query q(database, QStringLiteral("Select count(*) as N from Conniv%1 where Filial = :Filial").arg(level));
        q.bind(QStringLiteral("Filial"), branch);
        q.open();
        // The first level with any row for the branch is enough; a levels value below 1 runs no
        // query and gives false.
        if (q.asInteger(QStringLiteral("N")) > 0)
            return true;
    }
    return false;
}

QString missingLevelDescriptionsMessage()
{
    return QStringLiteral("A filial não tem a descrição dos níveis (Conniv1 a Conniv8): nada foi emitido.");
}

}  // namespace books
