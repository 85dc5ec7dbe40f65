/*
 * Checks how session::Installation maps a home folder to its files. It covers company directories
 * built from a stored Diretorio value, the data root setting, the home chosen from an option, the
 * environment or a default, and the names of the files kept in the home. Each test uses its own
 * temporary home, except the environment test, which leaves the variable as it found it.
 */
#include "session/installation.h"

#include "database/database.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Installation, CompanyDirectoryIsDataRootPlusDiretorio)
{
    QTemporaryDir home;
    session::Installation installation(home.path());
    const QString root = QDir::cleanPath(home.path());
    const QList<std::pair<QString, QString>> cases{
        {"Empresas\\Emp001", root + "/Empresas/Emp001"},     {"C:\\Empresas\\Emp001", root + "/Empresas/Emp001"},
        {"c:Empresas\\Emp001\\", root + "/Empresas/Emp001"}, {"\\Velkor\\Dados", root + "/Velkor/Dados"},
        {"Empresas/Emp002", root + "/Empresas/Emp002"},      {"  Emp003  ", root + "/Emp003"},
    };
    for (const auto& [diretorio, expected] : cases)
        EXPECT_EQ(installation.companyDirectory(diretorio), expected) << diretorio.toStdString();
}

TEST(Installation, DataRootSettingAbsoluteOrRelativeToTheHome)
{
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    session::Installation installation(home.path());
    EXPECT_EQ(installation.dataRoot(), QDir::cleanPath(home.path()));

    // Setting the data root writes the settings file. A relative value is taken under the home,
    // and an empty one goes back to the home itself.
    installation.setDataRoot(elsewhere.path());
    EXPECT_EQ(installation.companyDirectory("Empresas\\Emp001"),
              QDir::cleanPath(elsewhere.path()) + "/Empresas/Emp001");
    EXPECT_TRUE(QFile::exists(installation.settingsFilePath()));

    installation.setDataRoot("dados");
    EXPECT_EQ(installation.dataRoot(), QDir::cleanPath(home.path()) + "/dados");

    installation.setDataRoot(QString());
    EXPECT_EQ(installation.dataRoot(), QDir::cleanPath(home.path()));
}

TEST(Installation, HomeFromOptionThenEnvironmentThenDefault)
{
    const QByteArray saved = qgetenv(session::Installation::homeEnvironmentVariable);
    // An explicit option wins over the variable. With the variable unset, the default is used, and
    // it ends in /contabil.
    qputenv(session::Installation::homeEnvironmentVariable, "/srv/velkor");
    EXPECT_EQ(session::Installation::resolveHome("/tmp/opcao"), "/tmp/opcao");
    EXPECT_EQ(session::Installation::resolveHome(QString()), "/srv/velkor");
    qunsetenv(session::Installation::homeEnvironmentVariable);
    EXPECT_EQ(session::Installation::resolveHome(QString()), session::Installation::defaultHome());
    EXPECT_TRUE(session::Installation::defaultHome().endsWith("/contabil"));
    if (!saved.isNull())
        qputenv(session::Installation::homeEnvironmentVariable, saved);
}

TEST(Installation, FilesOfTheHomeFolder)
{
    QTemporaryDir home;
    session::Installation installation(home.path());
    EXPECT_FALSE(installation.isInstallation());
    EXPECT_EQ(QFileInfo(installation.loginIniPath()).fileName(), "Login.ini");
    EXPECT_EQ(QFileInfo(installation.printersFilePath()).fileName(), "Printers.txt");
    EXPECT_EQ(QFileInfo(installation.servidorFilePath()).fileName(), "Servidor.txt");
    EXPECT_EQ(QFileInfo(installation.iniDirectory()).fileName(), "ini");
    // An empty home is not an installation, and opening its company table throws.
    EXPECT_THROW(installation.openCompanyTable(), std::exception);
}

}  // namespace
