/*
 * Resolves the installation's home folder and the paths built on it, and reads the company rows of
 * Empresa. The home is always held absolute and cleaned. Company directories are placed under the
 * data root, which is read from the settings file on each call, after any drive letter and leading
 * slashes are dropped. refuseUnusableHome() throws AppError, which CompanySelection::prepare()
 * turns into its single message before it opens the table.
 */
#include "session/installation.h"

#include "common/errors.h"
#include "database/database.h"
#include "database/database_presence.h"
#include "database/engine_error.h"
#include "database/table.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace session {

QString CompanyRow::grupoText() const
{
    // Up to 15 significant digits in 'g' form: 3.0 gives "3" and 2.5 gives "2.5". Groups are
    // compared as this text when timerStep() decides whether they differ.
    return QString::number(grupo, 'g', 15);
}

QString Installation::defaultHome()
{
    // ~/.local/share/contabil on Linux (the per-user data folder).
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Falls back to ~/.local/share when Qt reports no generic data location.
    return QDir(base.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : base)
        .filePath(QStringLiteral("contabil"));
}

QString Installation::resolveHome(const QString& homeOption)
{
    // Precedence: the --home option, then the environment variable, then the default. A relative
    // result becomes absolute against the current directory.
    QString chosen = homeOption.trimmed();
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable(homeEnvironmentVariable).trimmed();
    if (chosen.isEmpty())
        chosen = defaultHome();
    return QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
}

Installation::Installation(const QString& homeFolder) : home_(QDir::cleanPath(QFileInfo(homeFolder).absoluteFilePath()))
{
}

QString Installation::settingsFilePath() const
{
    return QDir(home_).filePath(QString::fromLatin1(settingsFileName));
}

QString Installation::dataRoot() const
{
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    // An absent or blank key gives the home folder. A relative value is taken from the home
    // folder, so "dados" becomes <home>/dados.
    const QString configured = settings.value(QString::fromLatin1(dataRootKey)).toString().trimmed();
    if (configured.isEmpty())
        return home_;
    return QDir::cleanPath(QDir(home_).absoluteFilePath(configured));
}

void Installation::setDataRoot(const QString& folder)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    // A blank folder removes the key, so dataRoot() falls back to the home folder; sync() writes
    // the file at once.
    if (folder.trimmed().isEmpty())
        settings.remove(QString::fromLatin1(dataRootKey));
    else
        settings.setValue(QString::fromLatin1(dataRootKey), folder.trimmed());
    settings.sync();
}

QString Installation::companyDirectory(const QString& diretorio) const
{
    // "C:\EMP\001" becomes "C:/EMP/001", loses "C:" to give "/EMP/001", then loses the slash to
    // give "EMP/001", and resolves to <dataRoot>/EMP/001.
    QString relative = diretorio.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.size() >= 2 && relative[1] == QLatin1Char(':') && relative[0].isLetter())
        relative.remove(0, 2);
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return QDir::cleanPath(QDir(dataRoot()).filePath(relative));
}

QString Installation::empresaFilePath() const
{
    return QDir(home_).filePath(QString::fromLatin1(db::Database::installationFileName));
}

bool Installation::isInstallation() const
{
    return db::installationDatabaseExists(home_);
}

QString Installation::demoMarkerPath() const
{
    return QDir(home_).filePath(QString::fromLatin1(demoMarkerFileName));
}

bool Installation::demoUnfinished() const
{
    return QFileInfo::exists(demoMarkerPath());
}

QString Installation::demoUnfinishedText(const QString& home)
{
    return QStringLiteral("A instalação de demonstração em %1 não foi concluída: a sua criação foi interrompida "
                          "(ou ainda está em andamento).\nPara refazê-la: contabil-cli --home %1 demo --force")
        .arg(QDir::toNativeSeparators(home));
}

void Installation::refuseUnusableHome() const
{
    // The missing folder is checked before the demo marker, so a missing home never reports an
    // unfinished demo.
    if (!QFileInfo(home_).isDir())
        throw AppError(QStringLiteral("A pasta da instalação %1 não existe.").arg(QDir::toNativeSeparators(home_)));
    if (demoUnfinished())
        throw AppError(demoUnfinishedText(home_));
}

QString Installation::loginIniPath() const
{
    return QDir(home_).filePath(QStringLiteral("Login.ini"));
}

QString Installation::printersFilePath() const
{
    return QDir(home_).filePath(QStringLiteral("Printers.txt"));
}

QString Installation::servidorFilePath() const
{
    return QDir(home_).filePath(QStringLiteral("Servidor.txt"));
}

QString Installation::iniDirectory() const
{
    return QDir(home_).filePath(QStringLiteral("ini"));
}

std::unique_ptr<db::Database> Installation::openCompanyTable() const
{
    return db::Database::openInstallation(home_, false);
}

namespace {

CompanyRow companyFromCursor(const db::Table& empresa)
{
    CompanyRow row;
    row.codigo = static_cast<int>(empresa.asInteger(QStringLiteral("Codigo")));
    row.nome = empresa.asString(QStringLiteral("Nome"));
    row.diretorio = empresa.asString(QStringLiteral("Diretorio"));
    // Loja is filled from Codigo where an older table left it null.
    row.loja = empresa.isNull(QStringLiteral("Loja")) ? row.codigo
                                                      : static_cast<int>(empresa.asInteger(QStringLiteral("Loja")));
    row.pwd = empresa.asString(QStringLiteral("PWD"));
    row.grupo = empresa.asDouble(QStringLiteral("Grupo"));
    return row;
}

}  // namespace

QList<CompanyRow> readCompanies(db::Database& installationDb)
{
    db::Table empresa(installationDb, QStringLiteral("Empresa"));
    empresa.open();
    QList<CompanyRow> rows;
    // Rows come in the table's cursor order. Engine errors are not caught here; CompanySelection
    // catches db::EngineError.
    for (empresa.first(); !empresa.eof(); empresa.next())
        rows << companyFromCursor(empresa);
    return rows;
}

std::optional<CompanyRow> readCompany(db::Database& installationDb, int codigo)
{
    db::Table empresa(installationDb, QStringLiteral("Empresa"));
    empresa.open();
    // Looks the company up by its Codigo key; nullopt when no row has it.
    if (!empresa.findKey({codigo}))
        return std::nullopt;
    return companyFromCursor(empresa);
}

}  // namespace session
