// The pipe-separated export: its layout block byte for byte, the records of
// every section, the field texts, the branch and date choices, and a file
// that is replaced only by a complete one.

#include "export/field_text.h"

#include "export_fixture.h"
#include "support/golden_file.h"

#include <gtest/gtest.h>

#include <cmath>

using exporting::Section;

namespace {

struct MovementExportTest : ::testing::Test, ExportFixture {
    // The export's file in the output folder, where the refusal test seeds an earlier file and
    // later reads it back.
    QString filePath() const { return QDir(output.path()).filePath(exporting::exportFileName); }
};

TEST(GeneralNumberText, ShortestFormOfFifteenDigitsWithAComma)
{
    // Up to fifteen significant digits in their shortest form, with a comma. 150.50000000000003
    // and 0.1 + 0.2 round to "150,5" and "0,3", and the sixteen-digit 28.30188679245283 loses its
    // last digit. An exponent with "E" appears from 1e-6 down and from 1e15 up, and -0.0 prints as
    // "0".
    const std::pair<double, const char*> cases[] = {
        {150.0, "150"},
        {150.5, "150,5"},
        {150.50000000000003, "150,5"},
        {-0.25, "-0,25"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {1234567.891, "1234567,891"},
        {2.675, "2,675"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {1.5e20, "1,5E20"},
        {28.30188679245283, "28,3018867924528"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(exporting::generalNumberText(value), QString::fromUtf8(text)) << value;
}

TEST(FieldText, EachTypeAsTheFileWritesIt)
{
    using db::FieldType;
    EXPECT_EQ(exporting::fieldText(FieldType::Long, QVariant::fromValue<qlonglong>(-20050131)), "-20050131");
    EXPECT_EQ(exporting::fieldText(FieldType::Date, QDate(2005, 1, 31)), "31/01/2005");
    EXPECT_EQ(exporting::fieldText(FieldType::Logical, true), "True");
    EXPECT_EQ(exporting::fieldText(FieldType::Logical, false), "False");
    // A null value prints as nothing rather than "False".
    EXPECT_EQ(exporting::fieldText(FieldType::Logical, QVariant()), "");
    // A separator inside a text is not escaped.
    EXPECT_EQ(exporting::fieldText(FieldType::Alpha, QStringLiteral("A|B")), "A|B");
}

// The 30 lines as the layout fixes them, quirks included: the blank that
// ends line 1, no "|" after line 5, "N2-" on lines 10 to 14, 13 empty lines,
// Windows-1252 and CR LF after every line.
TEST_F(MovementExportTest, WithNoSectionTheFileIsTheLayoutBlockAlone)
{
    // No section is asked for, so the file holds the layout block only.
    const QByteArray file = exportFile({});
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(testing_support::matchesGoldenFile(file, QStringLiteral("export/golden/layout_block.txt")));
    // Both counts are 30, so every LF in the file belongs to a CR LF.
    EXPECT_EQ(file.count("\r\n"), 30);
    EXPECT_EQ(file.count('\n'), 30);
    const QList<QByteArray> lines = file.split('\n');
    // The literal is split after \xe1 because the next letter, b, would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(lines[0], QByteArray("Exporta\xe7\xe3o de cadastro e movimentos cont\xe1"
                                   "beis : Sistema Velkor Integrado \r"));
    EXPECT_TRUE(lines[4].endsWith("|Cod Icm|Cod Ipi\r"));
    EXPECT_TRUE(lines[9].startsWith("N2-N\xedvel 3      :  N3|"));
    EXPECT_TRUE(lines[13].startsWith("N2-N\xedvel 7      :  N7|"));
    EXPECT_TRUE(lines[14].startsWith("N8-N\xedvel 8      :  N8|"));
    // Indices 17 to 29 are the 13 empty lines, each holding only its CR.
    for (int i = 17; i < 30; ++i)
        EXPECT_EQ(lines[i], "\r") << i;
    // The run reports completion even when it writes no records.
    EXPECT_TRUE(ui.hasMessage(exporting::export_text::done));
}

TEST_F(MovementExportTest, EverySectionOfTheFixtureCompany)
{
    const QByteArray file = exportFile(exporting::allSections());
    EXPECT_TRUE(testing_support::matchesGoldenFile(file, QStringLiteral("export/golden/fixture_company.txt")));
}

TEST_F(MovementExportTest, BatchTotalsInTheGeneralFormAndLevelFiveWithItsFourthField)
{
    const QList<QByteArray> lines = records(exportFile({Section::Batches, Section::Levels}));
    // Totals use the general number form: 150.0 becomes "150" and 150.5 becomes "150,5".
    EXPECT_TRUE(lines.contains("LT|20050131|4|31/01/2005|C|150|150|"));
    EXPECT_TRUE(lines.contains("LT|20050201|4|01/02/2005|C|150,5|150,5|"));
    EXPECT_TRUE(lines.contains("N5|0001|NIVEL 5|CL5|0002|"));
    EXPECT_TRUE(lines.contains("N4|001|NIVEL 4|CL4|"));
    // A record has a "|" after its tag and after each field, so the count is the number of fields
    // plus one: LT has 6 fields and 7 separators, N5 with N5Deprec has 4 fields and 5 separators,
    // and the other levels have 3 fields and 4 separators.
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.count('|'), line.startsWith("LT") ? 7 : line.startsWith("N5") ? 5 : 4) << line.constData();
}

// Rows of every branch in key order, without their branch; the history
// text "PAGTO FORNECEDOR" of code 12 as one line.
TEST_F(MovementExportTest, EveryBranchWithoutItsCodeOrOneBranchWhenChosen)
{
    const QList<QByteArray> all = records(exportFile({Section::Accounts, Section::Histories, Section::Batches}));
    // With no branch chosen, account 10 of branch 1 and account 10 of branch 2 both appear.
    EXPECT_EQ(startingWith(all, "C |10|").size(), 2);
    EXPECT_TRUE(all.contains("H |12|PAGTO FORNECEDOR|"));
    QList<QByteArray> batches;
    for (const QByteArray& line : all)
        if (line.startsWith("LT"))
            batches << line.left(line.indexOf('/') - 2);
    // Branch 1's batches, by number, come before branch 2's batch 7.
    EXPECT_EQ(batches, (QList<QByteArray>{"LT|20050131|4|", "LT|20050201|4|", "LT|7|1|"}));

    // Branch 2 alone; histories have no branch, so history 12 still appears.
    const QList<QByteArray> second = records(exportFile({Section::Accounts, Section::Histories}, 2));
    // 28 empty fields between the name and Nivel9.
    EXPECT_EQ(second, (QList<QByteArray>{QByteArray("C |10|CAIXA DA FILIAL|") + QByteArray(28, '|') + "000010|",
                                         "H |12|PAGTO FORNECEDOR|"}));
}

TEST_F(MovementExportTest, TheDatesLimitBatchesAndLinesOnly)
{
    const QList<QByteArray> january = records(exportFile({Section::Accounts, Section::Batches, Section::Entries},
                                                         std::nullopt, QDate(2005, 1, 1), QDate(2005, 1, 31)));
    // The dates do not limit accounts, so all three go.
    EXPECT_EQ(startingWith(january, "C |").size(), 3);
    // The 31 January batch of branch 1 and the 10 January batch of branch 2, with two lines each.
    EXPECT_EQ(startingWith(january, "LT|").size(), 2);
    EXPECT_EQ(startingWith(january, "MV|").size(), 4);
    for (const QByteArray& line : january)
        EXPECT_FALSE(line.contains("20050201")) << line.constData();
    // Without a final date every batch goes, whatever the initial one.
    EXPECT_EQ(records(exportFile({Section::Batches}, std::nullopt, QDate(2005, 2, 1))).size(), 3);
}

TEST_F(MovementExportTest, RefusalsWriteNothingAndAFailureKeepsTheEarlierFile)
{
    {
        QFile earlier(filePath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        // The earlier file that no refusal or failure may change.
        earlier.write("ANTERIOR\r\n");
    }
    struct Case {
        QString directory;
        QDate from;
        QDate to;
        QString message;
    };
    // A blank folder, a missing folder, a final date without an initial one, and an initial date
    // after the final one.
    const Case cases[] = {
        {QString(), {}, {}, exporting::export_text::directoryBlank},
        {output.filePath("nao-existe"), {}, {}, exporting::export_text::directoryMissing},
        {output.path(), {}, QDate(2005, 1, 31), exporting::export_text::initialDateBlank},
        {output.path(), QDate(2005, 2, 1), QDate(2005, 1, 31), exporting::export_text::datesReversed},
    };
    for (const Case& c : cases) {
        ui.clearMessages();
        exporting::MovementExport run(company.db(), ui);
        EXPECT_FALSE(run.run({c.directory, exporting::allSections(), c.from, c.to, std::nullopt}));
        // Each refusal shows exactly its own message and nothing else.
        EXPECT_EQ(ui.messageTexts(), QStringList{c.message});
    }
    // A table the engine cannot read stops the run before the file is replaced.
    company.db().execRaw(QStringLiteral("DROP TABLE \"Histcon\""));
    ui.clearMessages();
    exporting::MovementExport failing(company.db(), ui);
    // All sections are asked for, so reading the dropped history table fails.
    EXPECT_FALSE(failing.run({output.path(), exporting::allSections(), {}, {}, std::nullopt}));
    EXPECT_FALSE(ui.hasMessage(exporting::export_text::done));
    EXPECT_EQ(readFile(filePath()), "ANTERIOR\r\n");
    // Only the export file remains in the folder, so the failed run left no other file behind.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files), QStringList{exporting::exportFileName});
}

TEST_F(MovementExportTest, AFieldHoldingTheSeparatorIsWrittenAsItIsAndTold)
{
    // A history name that holds the separator.
    testing_support::addRow(company.db(), "Histcon", {{"HCodigo", 13}, {"HNome", "A|B"}});
    const QList<QByteArray> lines = records(exportFile({Section::Histories}));
    EXPECT_TRUE(lines.contains("H |13|A|B|"));
    EXPECT_TRUE(ui.hasMessageContaining(QStringLiteral("na linha 32")));
    // The warning does not stop the run.
    EXPECT_TRUE(ui.hasMessage(exporting::export_text::done));
}

}  // namespace
