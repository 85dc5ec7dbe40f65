/*
 * Checks readIniValue on INI files written byte by byte. Section and key names match regardless of
 * case. Values are trimmed unless they are quoted, and only the first equals sign splits a line. A
 * missing file, section or key gives an empty text. The first file has no encoding mark and its
 * accented name is read as Windows-1252, while the second starts with a UTF-8 byte-order mark and
 * is read as UTF-8.
 */
#include "database/ini_values.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(IniValue, ReadsValuesAsTheSuiteWritesThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Login.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Windows-1252 text, CR LF lines, a comment, names in other cases.
    file.write("; ultimo acesso\r\n"
               "[Geral]\r\n"
               "Base=Errada\r\n"
               "[BaseDadosUltLogin]\r\n"
               "Base = Silva, Souza & Cia  \r\n"
               "Diretorio=C:\\Dados\\Emp01\r\n"
               "Nome=Constru\xe7\xf5"
               "es Ltda\r\n"
               "Aspas=\"  entre aspas  \"\r\n"
               "Vazio=\r\n"
               "Formula=a=b\r\n");
    file.close();

    struct Case {
        QString section;
        QString key;
        QString expected;
    };
    // Base also exists in [Geral], so the section must be respected. The Formula row shows that
    // later equals signs stay in the value.
    const Case cases[] = {
        {"BaseDadosUltLogin", "Base", "Silva, Souza & Cia"},
        {"basedadosultlogin", "BASE", "Silva, Souza & Cia"},
        {"BaseDadosUltLogin", "Diretorio", "C:\\Dados\\Emp01"},
        {"BaseDadosUltLogin", "Nome", QString::fromUtf8("Construções Ltda")},
        {"BaseDadosUltLogin", "Aspas", "  entre aspas  "},
        {"BaseDadosUltLogin", "Vazio", ""},
        {"BaseDadosUltLogin", "Formula", "a=b"},
        {"Geral", "Base", "Errada"},
        {"BaseDadosUltLogin", "Falta", ""},
        {"Falta", "Base", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readIniValue(path, c.section, c.key), c.expected) << c.key.toStdString();

    // A file that does not exist gives an empty text rather than an error.
    EXPECT_EQ(readIniValue(dir.filePath("Nenhum.ini"), "BaseDadosUltLogin", "Base"), QString());
}

TEST(IniValue, ReadsUtf8Text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Outro.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This file has a UTF-8 byte-order mark and LF line endings instead of CR LF.
    file.write("\xef\xbb\xbf[S]\nK=Constru\xc3\xa7\xc3\xb5"
               "es\n");
    file.close();
    EXPECT_EQ(readIniValue(path, "S", "K"), QString::fromUtf8("Construções"));
}

}  // namespace
