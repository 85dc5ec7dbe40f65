/*
 * Writes two comma-separated export files for a branch's fixed assets. The first has one line per
 * Contas account of the branch, with the month's asset debit, its accumulated-depreciation credit
 * and the account's first and last entry dates. The second has one line per level-5 group of
 * Conniv5. Each file is written through QSaveFile, so a failure leaves any file already at that
 * path as it was, and the groups file is started only after the accounts file is committed. Every
 * line has its ASCII letters turned to capitals, is encoded in CP1252 and ends in CR LF. outcome_
 * records the counts and which files were written.
 */
#include "assets/fixed_asset_export.h"

#include "assets/asset_figures.h"

#include "common/cp1252.h"
#include "common/errors.h"
#include "common/month.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/query.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace assets {

namespace {

// These are zero amount fields: nine whole digits and two decimals, and for zeroAmount4 four
// decimals.
const QString zeroAmount = QStringLiteral("000000000.00");
const QString zeroAmount4 = QStringLiteral("000000000.0000");

struct EntryDates {
    QDate first;
    QDate last;
};

// The first and last Dt_Movim of every account's entry lines in the branch.
QHash<qint64, EntryDates> entryDates(db::Database& database, int branch)
{
    // Only lines that have a Dt_Movim count; each account gets its earliest and latest date in the
    // branch.
    db::Query q(database, QStringLiteral("Select Cod_Reduz, min(Dt_Movim) as Primeira, max(Dt_Movim) as Ultima "
                                         "from Loteictb where Filial = :Filial and Dt_Movim is not null "
                                         "group by Cod_Reduz"));
    q.bind(QStringLiteral("Filial"), branch);
    QHash<qint64, EntryDates> dates;
    for (q.open(); !q.eof(); q.next()) {
        // Aggregates come back as stored text on some engines.
        const auto date = [&](int column) {
            const QVariant v = q.value(column);
            // A value that is neither a date nor ISO text gives an invalid date, which yyyymmdd
            // writes as a blank.
            return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
        };
        dates.insert(q.value(0).toLongLong(), {date(1), date(2)});
    }
    return dates;
}

QString yyyymmdd(const QDate& date)
{
    // An invalid date becomes one space, the same blank used for fields that are never filled.
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral(" ");
}

// A code field read as a number: "%N.Nd", or N zeros when it is empty.
// `what` names the field and its row for the message of a code that is no
// number.
QString numericCode(const QString& text, int width, const QString& what)
{
    // With width 6, "42" gives "000042" and "" gives "000000". "4a" or "-3" throws, and the file
    // being written is then cancelled.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString(width, QLatin1Char('0'));
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    if (!ok || number < 0)
        throw AppError(QStringLiteral("%1 não é um número: \"%2\". O arquivo não foi gravado.").arg(what, text));
    // The format is built from the width: 6 gives "%6.6d".
    return textFormat(QStringLiteral("%%1.%1d").arg(width), {number});
}

QString asciiCapitals(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QByteArray exportLine(const QString& text)
{
    // Capitals first, then CP1252 encoding, then CR LF.
    return toCp1252(asciiCapitals(text)) + "\r\n";
}

// The error text of a file that could not be written.
QString fileError(const QSaveFile& file)
{
    // The message shows the numeric QFileDevice error code followed by its text.
    return QStringLiteral("%1 (%2)").arg(static_cast<int>(file.error())).arg(file.errorString());
}

}  // namespace

QString defaultExportFolder(const session::SessionContext& session)
{
    // The folder is the settings value under exportFolderKey, falling back to the home folder;
    // without settings it is the home folder.
    return session.settings ? session.settings->text(exportFolderKey, session.homeFolder) : session.homeFolder;
}

QString exportAmount(Money amount)
{
    const qint64 units = amount.units();
    const qint64 whole = units / Money::UnitsPerWhole;
    const qint64 cents = (units % Money::UnitsPerWhole) / Money::UnitsPerCent;
    // Integer division drops the sign when the whole part is 0, so it is added here. For example,
    // -0.50 gives "-000000000.50", while -12.34 gives "-000000012.34", with the sign coming from
    // %9.9d. Fractions below a cent are cut off.
    const QString sign = units < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + textFormat(QStringLiteral("%9.9d"), {whole}) + QLatin1Char('.') +
           textFormat(QStringLiteral("%2.2d"), {cents < 0 ? -cents : cents});
}

QString exportRate(double value)
{
    // The rate goes through Money, so it is cut to two decimals with three whole digits: 10 gives
    // "010.00".
    const qint64 units = Money::fromDouble(value).units();
    const qint64 whole = units / Money::UnitsPerWhole;
    const qint64 decimals = (units % Money::UnitsPerWhole) / Money::UnitsPerCent;
    return textFormat(QStringLiteral("%3.3d"), {whole}) + QLatin1Char('.') +
           textFormat(QStringLiteral("%2.2d"), {decimals < 0 ? -decimals : decimals});
}

QString translatedCostCentre(const QString& tenDigits)
{
    // A code found in the table is replaced by its paired code; any other code is returned as
    // given.
    static const QHash<QString, QString> table{
        {"0000000001", "0000001101"}, {"0000000002", "0000031132"}, {"0000000003", "0000003103"},
        {"0000000004", "0000004104"}, {"0000000005", "0000005105"}, {"0000000006", "0000006106"},
        {"0000000007", "0000031133"}, {"0000000008", "0000008108"}, {"0000000009", "0000009109"},
        {"0000000010", "0000010110"}, {"0000000012", "0000012112"}, {"0000000013", "0000013113"},
        {"0000000014", "0000014114"}, {"0000000015", "0000021121"}, {"0000000016", "0000016116"},
        {"0000000017", "0000017117"}, {"0000000018", "0000018118"},
    };
    return table.value(tenDigits, tenDigits);
}

FixedAssetExport::FixedAssetExport(session::SessionContext& session, Ui& ui) : session_(session), ui_(ui) {}

bool FixedAssetExport::mayWrite(const QString& path)
{
    // An existing file needs the user's confirmation; declining ends the run with nothing written
    // to that file.
    if (!QFileInfo::exists(path))
        return true;
    return ui_.okCancel(QStringLiteral("ARQUIVO ") + path + QStringLiteral(" Ja existe. Regravar ? "),
                        QStringLiteral("Regravar"));
}

bool FixedAssetExport::run(const FixedAssetExportParameters& p)
{
    // The outcome is reset at every run, so a failed run never shows an earlier run's counts.
    outcome_ = {};
    // The month is checked before any file is asked about or opened.
    if (!isValidMonthKey(p.month)) {
        ui_.error(QStringLiteral("Mês inválido: \"%1\" (use AAAAMM).").arg(p.month));
        return false;
    }
    const QDir folder(p.folder);
    const QString accountsPath = folder.filePath(p.accountsFile);
    if (!mayWrite(accountsPath))
        return false;
    db::Database& database = *session_.company;
    // The last day is kept as yyyyMMdd text so that it can be compared with the entry dates as
    // strings of the same width.
    const QString lastDay = lastDayOfMonthKey(p.month).toString(QStringLiteral("yyyyMMdd"));

    QSaveFile accounts(accountsPath);
    if (!accounts.open(QIODevice::WriteOnly)) {
        ui_.warning(QStringLiteral("Erro na abertura do Arquivo ") + fileError(accounts));
        return false;
    }
    try {
        // Everything that reads the database is inside the try, so any exception cancels the
        // accounts file and shows the error.
        const MonthFigures figures(database, p.branch, p.month);
        const QHash<qint64, EntryDates> dates = entryDates(database, p.branch);
        db::Query q(database, QStringLiteral("Select * from Contas where Filial = :Filial order by Cod_Reduz"));
        q.bind(QStringLiteral("Filial"), p.branch);
        q.open();
        // Lines are built in full before any is written, so an invalid code part-way through
        // leaves nothing written, and the progress total is known.
        QList<std::pair<qint64, QString>> lines;
        for (; !q.eof(); q.next()) {
            const qint64 code = q.asInteger(QStringLiteral("Cod_Reduz"));
            const qint64 k = q.asInteger(QStringLiteral("ContraP"));
            const int life = static_cast<int>(q.asInteger(QStringLiteral("VidaUtil")));
            Money s;
            Money dp;
            QString first = QStringLiteral(" ");
            QString last = QStringLiteral(" ");
            // An account without a useful life gets zero amounts, blank dates and a "000.00" rate.
            if (life > 0) {
                s = figures.debit(code);
                dp = figures.credit(k);
                // The entry dates are looked up by the accumulated account k, not by the asset's
                // own code.
                const auto found = dates.constFind(k);
                if (found != dates.constEnd()) {
                    first = yyyymmdd(found->first);
                    // The last date is filled only when dp is at least s. For example, s = 1000
                    // and dp = 1000 fills it, but dp = 900 leaves it blank.
                    if ((dp - s) >= Money()) {
                        last = yyyymmdd(found->last);
                        // Fixed-width digit strings compare like dates: "20240415" is cut to
                        // "20240331" for a month ending then. A blank " " sorts before any digit,
                        // so it is never cut.
                        if (last > lastDay)
                            last = lastDay;
                    }
                }
            }
            const QString amountS = exportAmount(s);
            // The fields are written in this fixed order. Commas in the name become spaces so that
            // they cannot split the line.
            QStringList f;
            f << textFormat(QStringLiteral("%2.2d"), {q.asInteger(QStringLiteral("Filial"))})
              << textFormat(QStringLiteral("%6.6d"), {code})
              << q.asString(QStringLiteral("Nome")).replace(QLatin1Char(','), QLatin1Char(' '))
              << (life > 0 ? yyyymmdd(q.asDate(QStringLiteral("Data_Aquis"))) : QStringLiteral(" "))
              << QStringLiteral(" ") << QStringLiteral(" ")
              << numericCode(q.asString(QStringLiteral("Nivel5")), 6, QStringLiteral("O nível 5 da conta %1").arg(code))
              << translatedCostCentre(numericCode(q.asString(QStringLiteral("Cod_CCusto")), 10,
                                                  QStringLiteral("O centro de custo da conta %1").arg(code)))
              << (life < 1 ? QStringLiteral("000.00") : exportRate(q.asDouble(QStringLiteral("PercDeprAno"))))
              << amountS << zeroAmount << zeroAmount << zeroAmount << zeroAmount4
              << (s.isPositive() ? exportAmount(dp) : zeroAmount) << QStringLiteral(" ") << QString(6, QLatin1Char(' '))
              << amountS << zeroAmount4 << zeroAmount << zeroAmount4 << zeroAmount << zeroAmount4 << zeroAmount
              << zeroAmount4 << zeroAmount << first << last << (life > 0 ? QStringLiteral("S") : QStringLiteral("N"))
              << QStringLiteral("0") << QString::number(code) << QStringLiteral("N") << QStringLiteral("N") << amountS
              << QStringLiteral("N");
            // Each line ends with ", " after the last field.
            lines.append({code, f.join(QLatin1Char(',')) + QStringLiteral(", ")});
        }
        const int total = static_cast<int>(lines.size());
        int position = 0;
        for (const auto& [code, line] : lines) {
            // A failed write stops the loop; the failure then surfaces at commit, which QSaveFile
            // refuses after a write error.
            if (accounts.write(exportLine(line)) < 0)
                break;
            if (observer_)
                observer_(++position, total, code);
        }
        // The count is of the lines built, not of the lines written.
        outcome_.accounts = static_cast<int>(lines.size());
    } catch (const std::exception& e) {
        accounts.cancelWriting();
        ui_.error(failureText(e));
        return false;
    }
    // If commit fails, the run ends and the groups file is not attempted.
    if (!accounts.commit()) {
        ui_.warning(QStringLiteral("Erro na gravação do registro. ") + fileError(accounts));
        return false;
    }
    outcome_.accountsWritten = true;

    // When the groups file is declined or fails, the accounts file stays written and
    // accountsWritten stays true.
    const QString groupsPath = folder.filePath(p.groupsFile);
    if (!mayWrite(groupsPath))
        return false;
    QSaveFile groups(groupsPath);
    if (!groups.open(QIODevice::WriteOnly)) {
        ui_.warning(QStringLiteral("Erro na abertura do Arquivo ") + fileError(groups));
        return false;
    }
    try {
        // Every branch's groups are exported, not only p.branch's, in branch and level-5 order.
        db::Query q(database, QStringLiteral("Select Filial, Nivel5, Descric5 from Conniv5 order by Filial, Nivel5"));
        for (q.open(); !q.eof(); q.next()) {
            const QString line =
                textFormat(QStringLiteral("%2.2d"), {q.asInteger(QStringLiteral("Filial"))}) + QLatin1Char(',') +
                numericCode(q.asString(QStringLiteral("Nivel5")), 6,
                            QStringLiteral("O nível 5 do grupo \"%1\"").arg(q.asString(QStringLiteral("Descric5")))) +
                QLatin1Char(',') + q.asString(QStringLiteral("Descric5")).replace(QLatin1Char(','), QLatin1Char(' ')) +
                QStringLiteral(",0.00,D,N,N,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, ,2");
            if (groups.write(exportLine(line)) < 0)
                break;
            // groups counts only the lines whose write did not fail.
            ++outcome_.groups;
        }
    } catch (const std::exception& e) {
        groups.cancelWriting();
        ui_.error(failureText(e));
        return false;
    }
    if (!groups.commit()) {
        ui_.warning(QStringLiteral("Erro na gravação do registro. ") + fileError(groups));
        return false;
    }
    outcome_.groupsWritten = true;
    return true;
}

}  // namespace assets
