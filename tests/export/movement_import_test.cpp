// The import of a file in the export's layout: a round trip through an
// empty branch, every kind of bad record refused with its line and nothing
// written, the dry run, registers changed only on request, the access
// check, the processing date, the audit entry, and a run killed half-way.

#include "export/movement_import.h"

#include "balances/year_end_closing.h"
#include "database/query.h"
#include "export_fixture.h"

#include <gtest/gtest.h>

#include <QHash>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using exporting::Section;

namespace {

// A record of a tag with the given field values (by field name), the
// others empty.
QByteArray record(const QByteArray& tag, const QHash<QString, QString>& values)
{
    // The layout gives the tag's field names in file order; a field missing from values is written
    // empty, and every field is followed by "|", so the record ends with one.
    const exporting::RecordLayout* layout = exporting::layoutOfTag(tag);
    QByteArray line = tag + '|';
    for (const QString& field : layout->fields)
        line += toCp1252(values.value(field)) + '|';
    return line;
}

QByteArray account(int code, const QString& name = QStringLiteral("CONTA NOVA"))
{
    // Nivel9 is the code right-justified with zeros to six digits, so 50 gives "000050".
    return record("C ", {{"Cod_Reduz", QString::number(code)},
                         {"Nome", name},
                         {"Nivel9", QString::number(code).rightJustified(6, '0')}});
}

QByteArray entryLine(QHash<QString, QString> values = {})
{
    // The defaults make a debit of 10 on account 50 in batch 300 type 1 of 15 March 2005, with a
    // month that matches its date.
    const QHash<QString, QString> defaults{{"Num_Lote", "300"},  {"Tipo_Lote", "1"},    {"Historico", "HIST"},
                                           {"Vlr_Contab", "10"}, {"Ano_Mes", "200503"}, {"Dt_Movim", "15/03/2005"},
                                           {"D_C", "0"},         {"Cod_Reduz", "50"}};
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (!values.contains(it.key()))
            values.insert(it.key(), it.value());
    return record("MV", values);
}

QByteArray withLayoutBlock(const QList<QByteArray>& records)
{
    QByteArray file;
    for (const QString& line : exporting::layoutBlockLines())
        file += toCp1252(line) + "\r\n";
    for (const QByteArray& line : records)
        file += line + "\r\n";
    return file;
}

struct MovementImportTest : ::testing::Test, ExportFixture {
    QString writeFile(const QByteArray& bytes, const QString& name = QStringLiteral("entrada.txt"))
    {
        const QString path = output.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    // Imports into the branch; the problems' texts when refused.
    bool import(const QString& path, int branch, exporting::ImportParameters parameters = {})
    {
        // The fixture's session gets the target branch before each run.
        session.branchCode = branch;
        parameters.filePath = path;
        exporting::MovementImport run(session, ui);
        const bool done = run.run(parameters);
        // Problems and summary are replaced on every call, so they describe only the latest run.
        problems.clear();
        for (const auto& problem : run.problems())
            problems << problem.text();
        summary = run.summaryLines();
        return done;
    }

    // What branch 9 holds, for telling that nothing was written.
    QStringList branchNine()
    {
        QStringList counts;
        // Counts branch 9's rows in each table, plus all histories, since Histcon has no branch
        // column.
        for (const char* table : {"Contas", "Centcust", "Conniv5", "Lotectb", "Loteictb"})
            counts << rows(QStringLiteral("Select count(*) from %1 where Filial = 9").arg(table));
        return counts + rows("Select count(*) from Histcon");
    }

    QStringList problems;
    QStringList summary;
};

TEST_F(MovementImportTest, ExportedBranchImportedIntoAnEmptyOneGivesTheSameRecords)
{
    const QList<QByteArray> original = records(exportFile(exporting::allSections(), 1));
    // Branch 1's export is read back into the empty branch 9.
    ASSERT_TRUE(import(QDir(output.path()).filePath(exporting::exportFileName), 9))
        << problems.join('\n').toStdString();
    const QList<QByteArray> copy = records(exportFile(exporting::allSections(), 9));
    // Both exports are in key order, so the records pair up by position.
    ASSERT_EQ(copy.size(), original.size());
    for (qsizetype i = 0; i < copy.size(); ++i) {
        QList<QByteArray> a = original[i].split('|');
        QList<QByteArray> b = copy[i].split('|');
        if (a[0] == "MV") {
            EXPECT_NE(a[3], b[3]);  // the line identity is the engine's
            a[3] = b[3];
        }
        EXPECT_EQ(a, b) << original[i].constData();
    }
    // Accounts 10 and 20 are new in branch 9; history 12 is shared by every branch and already
    // matches.
    EXPECT_EQ(summary.first(), QStringLiteral("Contas: 2 incluídos, 0 alterados, 0 já iguais na filial"));
    EXPECT_TRUE(summary.contains(QStringLiteral("Históricos: 0 incluídos, 0 alterados, 1 já iguais na filial")));
    const QStringList audit =
        rows(QStringLiteral("Select Acao, Log from %1").arg(session::auditLogTableName(QDate::currentDate())));
    // The audit entry counts each record type written: H 0 for the history that was already there,
    // and LT 2 and MV 4 for two batches of two lines each.
    EXPECT_EQ(audit, QStringList{"I|Importacao de ExportContabilVELKOR.TXT na filial 9: C 2, Cc 1, N1 1, N2 1, N3 1, "
                                 "N4 1, N5 1, N6 1, N7 1, N8 1, H 0, LT 2, MV 4"});
}

TEST_F(MovementImportTest, EveryKindOfBadRecordIsRefusedWithItsLineAndNothingIsWritten)
{
    // One character more than the 60 a history name may hold.
    const QByteArray longText(61, 'X');
    const struct {
        QByteArray bad;
        const char* problem;
    } cases[] = {
        {"XX|1|", "Linha 34, campo Tipo: tipo de registro desconhecido \"XX\""},
        {"H |15|", "Linha 34: o registro tem 1 campos; o tipo \"H \" tem 2"},
        {"H |15|SEM FIM", "Linha 34: o registro deve começar por \"H |\" e terminar com \"|\""},
        {"H |1x|ABC|", "Linha 34, campo Codigo Historico: número inteiro inválido \"1x\""},
        {"H |40000|ABC|", "Linha 34, campo Codigo Historico: 40000 fora do intervalo de -32768 a 32767"},
        {"H |15|" + longText + "|", "Linha 34, campo Descrição do Historico: texto de 61 caracteres; o campo tem no "
                                    "máximo 60"},
        {"LT|301|1|15/03/2005|C|1.000,00|0|", "Linha 34, campo Total Debito Lote: número inválido \"1.000,00\""},
        {"LT|300|1|15/03/2005|C|10|10|", "Linha 34, campo Lote: chave repetida: a linha 32 tem a mesma chave"},
        {entryLine({{"Dt_Movim", "31/02/2005"}}), "Linha 34, campo Data Mov: data inválida \"31/02/2005\""},
        {entryLine({{"Ano_Mes", "200504"}}),
         "Linha 34, campo AnoMes: AnoMes \"200504\" não corresponde à data 15/03/2005"},
        {entryLine({{"Conferido", "Sim"}}),
         "Linha 34, campo Conferido: valor lógico inválido \"Sim\" (use True ou False)"},
        {entryLine({{"D_C", "2"}}), "Linha 34, campo Debito ou Credito: use 0 (débito) ou 1 (crédito), não 2"},
        {entryLine({{"Cod_Reduz", "999"}}),
         "Linha 34, campo Conta: conta 999 não cadastrada na filial 9 nem no arquivo"},
        {entryLine({{"Dt_Movim", ""}}), "Linha 34, campo Data Mov: campo obrigatório em branco"},
        {entryLine({{"Num_Lote", "0"}}), "Linha 34, campo Lote: lote 0 fora de 1 a 99999999"},
    };
    const QStringList before = branchNine();
    for (const auto& c : cases) {
        // The bad record in the middle of good ones.
        const QString path = writeFile(withLayoutBlock(
            {account(50), "LT|300|1|15/03/2005|C|10|10|", entryLine(), c.bad, entryLine({{"D_C", "1"}})}));
        EXPECT_FALSE(import(path, 9)) << c.problem;
        ASSERT_FALSE(problems.isEmpty()) << c.problem;
        // Only the first problem is checked, and only up to the expected text.
        EXPECT_TRUE(problems.first().startsWith(QString::fromUtf8(c.problem))) << problems.first().toStdString();
        EXPECT_EQ(branchNine(), before) << c.problem;
        // The whole file is refused, so even its good records are not written.
        EXPECT_TRUE(ui.hasMessageContaining(QStringLiteral("nada foi gravado")));
    }
}

TEST_F(MovementImportTest, TheBranchsOwnRowsAreCheckedToo)
{
    // Branch 1 has batch 20050131 type 4 and account 10 with other values.
    const QString path =
        writeFile(withLayoutBlock({account(10), "H |12|PAGTO FORNECEDOR|", "LT|20050131|4|31/01/2005|C|150|150|"}));
    EXPECT_FALSE(import(path, 1));
    EXPECT_EQ(problems, (QStringList{"Linha 31, campo Cod: já cadastrado na filial 1 com outros dados (use a opção "
                                     "de atualizar cadastros)",
                                     "Linha 33, campo Lote: o lote 20050131 tipo 4 já existe na filial 1"}));

    // With the update the account takes the file's values; the identical
    // history is left alone.
    const QString accounts = writeFile(withLayoutBlock({account(10, "CAIXA RENOMEADO"), "H |12|PAGTO FORNECEDOR|"}));
    exporting::ImportParameters update;
    update.update = true;
    ASSERT_TRUE(import(accounts, 1, update)) << problems.join('\n').toStdString();
    // The update writes every column from the file, empty ones included, so Nivel1 and CreditaIcms
    // of account 10 become empty.
    EXPECT_EQ(rows("Select Nome, Nivel1, CreditaIcms from Contas where Filial = 1 and Cod_Reduz = 10"),
              QStringList{"CAIXA RENOMEADO||"});
    EXPECT_EQ(summary, (QStringList{"Contas: 0 incluídos, 1 alterados, 0 já iguais na filial",
                                    "Históricos: 0 incluídos, 0 alterados, 1 já iguais na filial"}));
}

TEST_F(MovementImportTest, ADryRunValidatesWithoutAskingOrWriting)
{
    // The access row for function 111; its content is the password that later succeeds.
    testing_support::addRow(company.db(), "Acesso", {{"Codigo", 111}, {"Conteudo", "LANC"}});
    const QString path = writeFile(withLayoutBlock({account(50), entryLine()}));
    const QStringList before = branchNine();
    exporting::ImportParameters dryRun;
    dryRun.dryRun = true;
    EXPECT_TRUE(import(path, 9, dryRun));
    EXPECT_EQ(branchNine(), before);
    // The dry run neither prompts for a password nor writes.
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_TRUE(summary.contains(QStringLiteral("Lançamentos: 1 incluídos")));

    // The import itself asks for function 111; a wrong password writes nothing.
    prompt.answerPassword(QStringLiteral("ERRADA"));
    // The wrong password is refused, and branch 9 is unchanged.
    EXPECT_FALSE(import(path, 9));
    EXPECT_EQ(branchNine(), before);
    prompt.answerPassword(QStringLiteral("LANC"));
    EXPECT_TRUE(import(path, 9));
    // One prompt for each real import and none for the dry run.
    EXPECT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(prompt.asked().first().functionNumber, 111);
}

TEST_F(MovementImportTest, LinesWithoutTheirHeaderGetOneWithTheirTotals)
{
    // There is no LT record, so the import makes batch 300 type 1 on the lines' date, with its
    // totals taken from their amounts.
    const QString path = writeFile(withLayoutBlock(
        {account(50), entryLine({{"Vlr_Contab", "10,25"}}), entryLine({{"D_C", "1"}, {"Vlr_Contab", "10,25"}})}));
    ASSERT_TRUE(import(path, 9)) << problems.join('\n').toStdString();
    EXPECT_EQ(
        rows("Select Num_Lote, Tipo_Lote, Dt_Movim, Sistema, TotLot_Deb, TotLot_Cre from Lotectb where Filial = 9"),
        QStringList{"300|1|2005-03-15|C|10.25|10.25"});
    EXPECT_TRUE(summary.contains(QStringLiteral("Lotes criados para lançamentos sem lote: 1")));
}

// Lines go in straight from the file's bytes: a blank month is the date's,
// an accented history of a Windows-1252 file keeps its letters.
TEST_F(MovementImportTest, ALineWithoutItsMonthTakesItsDatesAndAccentedHistoriesKeepTheirLetters)
{
    // The blank month takes 200503 from 15/03/2005. The closing line's 200512 differs from its
    // March date yet is accepted, while the bad-record test refuses 200504 on an ordinary line.
    const QString path = writeFile(
        withLayoutBlock({account(50), entryLine({{"Ano_Mes", ""}, {"Historico", QStringLiteral("DEVOLUÇÃO")}}),
                         entryLine({{"D_C", "1"}, {"Historico", "PLAIN"}}),
                         // The year-end closing's lines keep the closing month.
                         entryLine({{"Tipo_Lote", QString::number(balances::closingBatchType)},
                                    {"Ano_Mes", "200512"},
                                    {"D_C", "1"},
                                    {"Historico", "ENCERRAMENTO"}})}));
    ASSERT_TRUE(import(path, 9)) << problems.join('\n').toStdString();
    // Ordered by D_C and then by month, so the debit comes first.
    EXPECT_EQ(rows("Select Ano_Mes, Historico, D_C, Vlr_Contab from Loteictb where Filial = 9 order by D_C, Ano_Mes"),
              (QStringList{QStringLiteral("200503|DEVOLUÇÃO|0|10"), QStringLiteral("200503|PLAIN|1|10"),
                           QStringLiteral("200512|ENCERRAMENTO|1|10")}));
}

TEST_F(MovementImportTest, LinesBeforeTheProcessingDateAreRefused)
{
    // Branch 9's processing date is 1 April 2005.
    testing_support::addRow(company.db(), "Contcfg", {{"Filial", 9}, {"Data", QDate(2005, 4, 1)}});
    const QString path = writeFile(
        withLayoutBlock({account(50), entryLine({{"Dt_Movim", "20/04/2005"}, {"Ano_Mes", "200504"}}), entryLine()}));
    EXPECT_FALSE(import(path, 9));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().startsWith(QStringLiteral("Linha 33, campo Data Mov: ")))
        << problems.first().toStdString();
}

TEST_F(MovementImportTest, AnUtf8FileIsReadAsUtf8AndAnyOtherAsWindows1252)
{
    QByteArray utf8;
    for (const QString& line : exporting::layoutBlockLines())
        utf8 += line.toUtf8() + "\r\n";
    // A history with accented letters written as UTF-8.
    utf8 += QStringLiteral("H |20|AÇÃO|\r\n").toUtf8();
    // Sixty letters fill the field, though they take 120 bytes in UTF-8.
    const QString full(60, QChar(0xC7));
    utf8 += (QStringLiteral("H |22|") + full + QStringLiteral("|\r\n")).toUtf8();
    ASSERT_TRUE(import(writeFile(utf8), 9)) << problems.join('\n').toStdString();
    const QByteArray cp1252 = withLayoutBlock({"H |21|A\xc7\xc3O|"});
    // The same word as single Windows-1252 bytes.
    ASSERT_TRUE(import(writeFile(cp1252), 9));
    // Codes 20, 21 and 22 in order: both encodings give the same name, and the sixty letters fit
    // the field.
    EXPECT_EQ(rows("Select HNome from Histcon where HCodigo >= 20 order by HCodigo"),
              (QStringList{QStringLiteral("AÇÃO"), QStringLiteral("AÇÃO"), full}));
}

// A child process killed while it writes leaves branch 9 as it was; the
// same import run again afterwards writes the whole file.
TEST_F(MovementImportTest, AKilledImportLeavesTheBranchAsItWasAndARunAgainCompletesIt)
{
    // Enough lines that writing lasts long enough to be killed part-way. They alternate debit and
    // credit, so the header's 200000 is 20000 debits of 10.
    constexpr int lineCount = 40000;
    QList<QByteArray> lines{account(50), "LT|300|1|15/03/2005|C|200000|200000|"};
    for (int i = 0; i < lineCount; ++i)
        lines << entryLine({{"D_C", QString::number(i % 2)}});
    const QString path = writeFile(withLayoutBlock(lines));
    // The child creates this file once its UI shows progress starting with "Gravando", which tells
    // the parent that writing has begun.
    const QString marker = output.filePath(QStringLiteral("gravando"));
    const QStringList before = branchNine();

    // The child runs the import, while the parent waits for the marker and then kills the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 1;
        try {
            struct MarkingUi : ScriptedUi {
                QString marker;
                void progress(const QString& text) override
                {
                    if (text.startsWith(QStringLiteral("Gravando")))
                        QFile(marker).open(QIODevice::WriteOnly);
                }
            } childUi;
            childUi.marker = marker;
            // The child opens its own connection to the company's directory.
            auto database = db::Database::openCompany(company.directory());
            session::SessionContext childSession = session;
            childSession.company = database.get();
            childSession.branchCode = 9;
            exporting::MovementImport run(childSession, childUi);
            exporting::ImportParameters parameters;
            parameters.filePath = path;
            // The exit status is 0 on success and 1 on a refusal or on any exception.
            status = run.run(parameters) ? 0 : 1;
        } catch (...) {
        }
        // _exit ends the child without running atexit handlers or flushing stdio buffers inherited
        // from the parent.
        _exit(status);
    }
    int status = 0;
    bool ended = false;
    // Polls every 500 microseconds until the marker appears or the child ends by itself, reaping
    // it with WNOHANG.
    while (!ended && !QFile::exists(marker)) {
        usleep(500);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        // SIGKILL cannot be caught, so the import stops where it is; waitpid then collects its
        // status.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // A child that finished on its own was not signalled, and then the test shows nothing about an
    // interrupted write.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it could be killed";
    EXPECT_EQ(branchNine(), before);

    // The same file imported again in this process writes all of it.
    ASSERT_TRUE(import(path, 9)) << problems.join('\n').toStdString();
    EXPECT_EQ(rows("Select count(*) from Loteictb where Filial = 9"), QStringList{QString::number(lineCount)});
    // One batch, the file's header, and not one batch per line.
    EXPECT_EQ(rows("Select count(*) from Lotectb where Filial = 9"), QStringList{"1"});
}

}  // namespace
