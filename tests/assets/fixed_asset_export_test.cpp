/*
 * Checks FixedAssetExport, which writes asset accounts to ContasImob.TXT and level-5 groups to
 * GruposImob.TXT in the folder given in its parameters, and checks the helpers that format its
 * amounts, rates and cost centres. The lines are comma-separated and Latin-1; names are uppercased
 * and their commas become spaces. The tests compare both files byte for byte and read the counts
 * in outcome(). The scripted UI answers the prompt to replace an existing file, and the tests
 * check what a cancel or a failure leaves on disk.
 */
#include "assets/fixed_asset_export.h"

#include "assets_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using assets::FixedAssetExport;
using assets::FixedAssetExportParameters;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unopenable file yields "<missing>", so an absent file fails comparisons visibly instead
    // of looking like an empty one, which one test expects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray csvLine(const QStringList& fields)
{
    // Every accounts line ends with a comma, a space and CRLF after its last field.
    return fields.join(',').toLatin1() + ", \r\n";
}

// Amounts come out as nine zero-padded integer digits and two decimals, cut and not rounded
// (1234,5678 gives 000001234.56), with any minus sign ahead of the padding. Rates have three
// integer digits, also cut (33,333 gives 033.33, 171,428 gives 171.42). Codes 15 and 7 are
// replaced by other codes, while 11 passes through unchanged.
TEST(FixedAssetExportFormats, AmountsRatesAndCostCentres)
{
    const struct {
        const char* amount;
        const char* expected;
    } amounts[] = {
        {"1234,5678", "000001234.56"}, {"0", "000000000.00"}, {"-1234,5", "-000001234.50"}, {"-0,5", "-000000000.50"}};
    for (const auto& a : amounts)
        EXPECT_EQ(assets::exportAmount(Money::parse(a.amount).value()), a.expected) << a.amount;
    EXPECT_EQ(assets::exportRate(33.333), "033.33");
    EXPECT_EQ(assets::exportRate(171.428), "171.42");
    EXPECT_EQ(assets::exportRate(10), "010.00");
    EXPECT_EQ(assets::translatedCostCentre("0000000015"), "0000021121");
    EXPECT_EQ(assets::translatedCostCentre("0000000007"), "0000031133");
    EXPECT_EQ(assets::translatedCostCentre("0000000011"), "0000000011");
}

struct ExportTest : ::testing::Test, AssetsFixture {
    QTemporaryDir folder;

    // Each test writes into its own temporary folder, which QTemporaryDir removes when the fixture
    // is destroyed.
    FixedAssetExportParameters parameters()
    {
        FixedAssetExportParameters p;
        p.folder = folder.path();
        return p;
    }
    QString accountsPath() const { return QDir(folder.path()).filePath("ContasImob.TXT"); }
    QString groupsPath() const { return QDir(folder.path()).filePath("GruposImob.TXT"); }

    // Adds one 1,00 credit line on the given account and date. The accounts file takes its dates
    // from these lines, and only lines of the asset's own branch are used.
    void addLine(qint64 account, const QDate& date, int branch = 4)
    {
        testing_support::addRow(company.db(), "Loteictb",
                                {{"Filial", branch},
                                 {"Num_Lote", 1},
                                 {"Tipo_Lote", 1},
                                 {"Cod_Reduz", account},
                                 {"Dt_Movim", date},
                                 {"D_C", 1},
                                 {"Vlr_Contab", 1.0}});
    }

    // Branch 4 at 12/2009:
    //   10  "TORNO, CNC", 10.000,00 fully depreciated (900), lines of 900
    //       from 30/04/2008 to 15/03/2010, cost centre 15
    //   11  "Mesa de reunião", 1.234,5678 with 100,25 depreciated (901),
    //       36 months, cost centre 11
    //   900, 901 accumulated-depreciation accounts (no useful life)
    // and an account of branch 1, which is not written.
    void addBranch4()
    {
        // The comma in "TORNO, CNC" comes out as a space, giving "TORNO  CNC" with two spaces.
        addAsset({10, "TORNO, CNC", QDate(2008, 3, 10), 60, "20", "201302", 900, "012", "0102", "15", 4});
        addAsset({11, "Mesa de reunião", QDate(2009, 6, 1), 36, "33,333", "201205", 901, "012", "0104", "11", 4});
        addPlainAccount(900, 950, "(-) DEPR. ACUM. MAQUINAS", 4);
        addPlainAccount(901, 950, "(-) DEPR. ACUM. MOVEIS", 4);
        // Account 900's level 5 is written as "000201"; account 901 has no level 5 and is written
        // as "000000".
        db::Query(company.db(), "Update Contas set Nivel5 = '0201' where Cod_Reduz = 900").exec();
        addAsset({12, "OUTRA FILIAL", QDate(2009, 6, 1), 36, "33,333", "201205", 901});
        // The two December rows of account 10 add up to 10.000, which equals 900's credit, so the
        // asset is fully depreciated. November's 99 is outside the month and does not count.
        addBalance("200912", 10, "6000", "0", 0, 4);
        addBalance("200912", 10, "4000", "0", 1, 4);
        addBalance("200912", 900, "0", "10000", 0, 4);
        addBalance("200912", 11, "1234,5678", "0", 0, 4);
        addBalance("200912", 901, "0", "100,25", 0, 4);
        addBalance("200911", 10, "99", "0", 0, 4);
        addLine(900, QDate(2010, 3, 15));
        addLine(900, QDate(2008, 4, 30));
        addLine(901, QDate(2009, 7, 31));
        // This branch-1 line of 2005 on account 901 is not used for branch 4: asset 11's line date
        // is 20090731.
        addLine(901, QDate(2005, 1, 1), 1);
        testing_support::addRow(company.db(), "Conniv5",
                                {{"Filial", 4}, {"Nivel5", "0102"}, {"Descric5", "Maquinas, equipamentos"}});
        testing_support::addRow(company.db(), "Conniv5", {{"Filial", 1}, {"Nivel5", "0101"}, {"Descric5", "IMOVEIS"}});
    }
};

TEST_F(ExportTest, TheTwoFilesByteByByte)
{
    addBranch4();
    FixedAssetExport run(session, ui);
    ASSERT_TRUE(run.run(parameters()));
    const QString z = "000000000.00";
    const QString z4 = "000000000.0000";
    // For asset 10, the code is padded to six digits, the acquisition date is written as yyyymmdd,
    // level 5 as "000102" and cost centre 15 in its translated form. The value of 10.000 fills the
    // tenth, eighteenth and thirty-fourth fields, and the accumulated depreciation fills the
    // fifteenth. The two dates are the earliest depreciation line before the month and the month's
    // end, and "S" marks an asset with a useful life.
    QByteArray expected = csvLine({"04",
                                   "000010",
                                   "TORNO  CNC",
                                   "20080310",
                                   " ",
                                   " ",
                                   "000102",
                                   "0000021121",
                                   "020.00",
                                   "000010000.00",
                                   z,
                                   z,
                                   z,
                                   z4,
                                   "000010000.00",
                                   " ",
                                   "      ",
                                   "000010000.00",
                                   z4,
                                   z,
                                   z4,
                                   z,
                                   z4,
                                   z,
                                   z4,
                                   z,
                                   "20080430",
                                   "20091231",
                                   "S",
                                   "0",
                                   "10",
                                   "N",
                                   "N",
                                   "000010000.00",
                                   "N"});
    // Asset 11's start is given as raw bytes because its uppercased name holds a Latin-1 letter.
    // The value is cut to 1234.56, the rate is 033.33, cost centre 11 is kept, and the accumulated
    // depreciation is 100.25. Its second date is blank, where asset 10 has 20091231.
    expected +=
        QByteArray("04,000011,MESA DE REUNI\xe3O,20090601, , ,000104,0000000011,033.33,000001234.56,") +
        csvLine({z,          z,   z,   z4,  "000000100.25", " ", "      ", "000001234.56", z4, z, z4, z, z4, z, z4, z,
                 "20090731", " ", "S", "0", "11",           "N", "N",      "000001234.56", "N"});
    // The two accumulated-depreciation accounts follow the assets, 900 then 901. They have no
    // dates, a zero rate, zero amounts and "N" where the assets have "S".
    for (const char* code : {"900", "901"}) {
        const QString name = QString(code) == "900" ? "(-) DEPR. ACUM. MAQUINAS" : "(-) DEPR. ACUM. MOVEIS";
        expected += csvLine({"04",
                             QString("000") + code,
                             name,
                             " ",
                             " ",
                             " ",
                             QString(code) == "900" ? "000201" : "000000",
                             "0000000000",
                             "000.00",
                             z,
                             z,
                             z,
                             z,
                             z4,
                             z,
                             " ",
                             "      ",
                             z,
                             z4,
                             z,
                             z4,
                             z,
                             z4,
                             z,
                             z4,
                             z,
                             " ",
                             " ",
                             "N",
                             "0",
                             code,
                             "N",
                             "N",
                             z,
                             "N"});
    }
    // Four lines, for accounts 10, 11, 900 and 901; account 12 of branch 1 is absent, which
    // matches outcome().accounts.
    EXPECT_EQ(fileBytes(accountsPath()), expected);
    // One group line per Conniv5 row, for branch 01 and branch 04, each ended by CRLF without the
    // trailing comma and space of the accounts file.
    EXPECT_EQ(
        fileBytes(groupsPath()),
        QByteArray("01,000101,IMOVEIS,0.00,D,N,N,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, ,2\r\n"
                   "04,000102,MAQUINAS  EQUIPAMENTOS,0.00,D,N,N,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, ,2\r\n"));
    EXPECT_EQ(run.outcome().accounts, 4);
    EXPECT_EQ(run.outcome().groups, 2);
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyOnOk)
{
    addBranch4();
    QFile old(accountsPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // With Cancel to the replace prompt, run returns false and the old content stays "old". The
    // message carries the full path with a trailing space.
    ui.expectOkCancel("Ja existe. Regravar ?", false);
    EXPECT_FALSE(FixedAssetExport(session, ui).run(parameters()));
    EXPECT_EQ(fileBytes(accountsPath()), "old");
    EXPECT_EQ(ui.lastMessage().text, "ARQUIVO " + accountsPath() + " Ja existe. Regravar ? ");
    EXPECT_EQ(ui.lastMessage().caption, "Regravar");

    // OK for the first file, Cancel for the second: the first is complete.
    QFile(groupsPath()).open(QIODevice::WriteOnly);
    ui.expectOkCancel("ContasImob.TXT", true);
    ui.expectOkCancel("GruposImob.TXT", false);
    FixedAssetExport run(session, ui);
    EXPECT_FALSE(run.run(parameters()));
    EXPECT_TRUE(run.outcome().accountsWritten);
    EXPECT_TRUE(fileBytes(accountsPath()).startsWith("04,000010,TORNO  CNC,"));
    EXPECT_EQ(fileBytes(groupsPath()), "");
}

TEST_F(ExportTest, AFailureLeavesNoHalfFile)
{
    addBranch4();
    // A level-5 code that is not a number, after the first account.
    db::Query(company.db(), "Update Contas set Nivel5 = 'AB' where Cod_Reduz = 900").exec();
    EXPECT_FALSE(FixedAssetExport(session, ui).run(parameters()));
    EXPECT_EQ(ui.lastMessage().text, "O nível 5 da conta 900 não é um número: \"AB\". O arquivo não foi gravado.");
    // Listing hidden files too shows that not even a hidden temporary file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A folder that cannot be written: one under a plain file.
    db::Query(company.db(), "Update Contas set Nivel5 = '0201' where Cod_Reduz = 900").exec();
    // A path under a plain file cannot be a folder, so opening the output fails. Afterwards only
    // "plain" remains in the temporary folder.
    QFile plain(QDir(folder.path()).filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    FixedAssetExportParameters p = parameters();
    p.folder = plain.fileName() + "/exportacao";
    ui.clearMessages();
    EXPECT_FALSE(FixedAssetExport(session, ui).run(p));
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Erro na abertura do Arquivo "))
        << ui.lastMessage().text.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
}

}  // namespace
