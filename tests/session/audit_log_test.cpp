/*
 * Exercises the monthly audit log writer. Each write finds or creates the LogSys table for the
 * clock's month and year, adds a row of branch, date, time, window, action, user and text, and
 * records new names in the LogSys_Tipos vocabulary. The fixture injects a fixed clock and a pause
 * recorder, so month selection and timing are checked without waiting. Other tests cover
 * action-code names, errors shown through the UI, and the session path whose pauses come from
 * program settings. They also cover the texts built for each audited window.
 */
#include "database/database.h"
#include "database/query.h"
#include "database/schema.h"
#include "database/table.h"
#include "session/audit_log.h"
#include "session/audit_log_texts.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"
#include "support/temp_company.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using session::AuditLogWriter;

// One LogSys_Tipos row, where Tipo is a kind letter (J window, A action, T table in the expected
// lists) and Campo is the name.
struct VocabularyRow {
    QString tipo;
    QString campo;
    bool operator==(const VocabularyRow&) const = default;
};

// Lets gtest print a row when an equality check fails.
std::ostream& operator<<(std::ostream& out, const VocabularyRow& row)
{
    return out << row.tipo.toStdString() << ":" << row.campo.toStdString();
}

// Collects the vocabulary in the table's iteration order, which the tests compare against the
// order in which names were first written.
std::vector<VocabularyRow> vocabulary(db::Database& database)
{
    std::vector<VocabularyRow> rows;
    db::Table t(database, "LogSys_Tipos");
    t.open();
    for (t.first(); !t.eof(); t.next())
        rows.push_back({t.asString("Tipo"), t.asString("Campo")});
    return rows;
}

qint64 rowCount(db::Database& database, const QString& table)
{
    db::Table t(database, table);
    t.open();
    return t.recordCount();
}

class AuditLogTest : public ::testing::Test {
protected:
    // The writer receives the fixed time, and each pause it requests is pushed onto pauses in
    // milliseconds instead of sleeping.
    AuditLogWriter writerAt(const QDateTime& now)
    {
        return AuditLogWriter(
            company.db(), ui, [now] { return now; }, [this](int ms) { pauses.push_back(ms); });
    }

    testing_support::TempCompany company;
    ScriptedUi ui;
    std::vector<int> pauses;
    // The 589 milliseconds let a test show that Hora keeps whole seconds only.
    const QDateTime march{QDate(2025, 3, 14), QTime(9, 26, 53, 589)};
};

// The February table already exists and gets one row. The March write must create LogSys_03_2025
// and leave February's single row alone.
TEST_F(AuditLogTest, FirstActionOfTheMonthCreatesItsTableAndLeavesEarlierMonths)
{
    company.db().ensureTable(db::schema::auditLogTable(2, 2025));
    writerAt(QDateTime(QDate(2025, 2, 28), QTime(18, 0))).write(1, "foCadContas", "I", "fevereiro", "", "ANA");
    ASSERT_FALSE(company.db().tableExists("LogSys_03_2025"));

    writerAt(march).write(3, "foCadContas", "I", "Inclusão conta contabil |12-Caixa", "", "ANA");

    EXPECT_EQ(session::auditLogTableName(march.date()), "LogSys_03_2025");
    ASSERT_TRUE(company.db().tableExists("LogSys_03_2025"));
    EXPECT_EQ(rowCount(company.db(), "LogSys_02_2025"), 1);
    // Opening with the .db suffix reaches the same table the writer filled under the bare name.
    db::Table log(company.db(), "LogSys_03_2025.db");
    log.open();
    ASSERT_EQ(log.recordCount(), 1);
    log.first();
    EXPECT_EQ(log.asInteger("Filial"), 3);
    EXPECT_EQ(log.asDate("Data"), QDate(2025, 3, 14));
    EXPECT_EQ(log.value("Hora").toTime(), QTime(9, 26, 53));
    EXPECT_EQ(log.asString("Janela"), "foCadContas");
    EXPECT_EQ(log.asString("Acao"), "I");
    EXPECT_EQ(log.asString("Usuario"), "ANA");
    // Tabela is empty because the write's table argument was empty.
    EXPECT_EQ(log.asString("Tabela"), "");
    EXPECT_EQ(log.asString("Log"), "Inclusão conta contabil |12-Caixa");
    // Each write pauses 500 ms and then 100 ms, so the February and March writes together give
    // 500, 100, 500, 100.
    EXPECT_EQ(pauses, (std::vector<int>{500, 100, 500, 100}));
    EXPECT_TRUE(ui.messages().empty());
}

// Two identical writes in the same second must both be stored. The 70-character window is cut to
// the 60-character Janela field, and the 300-character text to the 250-character Log field.
TEST_F(AuditLogTest, SameSecondActionsAreKeptApartAndTextsCutToTheirFields)
{
    const QString longWindow = QString(70, 'J');
    const QString longLog = QString(300, 'x');
    auto writer = writerAt(march);
    writer.write(1, longWindow, "E", longLog, "", "");
    writer.write(1, longWindow, "E", longLog, "", "");

    db::Table log(company.db(), "LogSys_03_2025");
    log.open();
    ASSERT_EQ(log.recordCount(), 2);
    log.first();
    EXPECT_EQ(log.asString("Janela"), QString(60, 'J'));
    EXPECT_EQ(log.asString("Log"), QString(250, 'x'));
    // An empty user code is stored as Nenhum.
    EXPECT_EQ(log.asString("Usuario"), "Nenhum") << "an empty user code";
    EXPECT_EQ(vocabulary(company.db()).front(), (VocabularyRow{"J", QString(60, 'J')}))
        << "a cut window name is found again, not added twice";
    // The three rows are the cut window, the action name and the empty table name, and the second
    // write added none.
    EXPECT_EQ(vocabulary(company.db()).size(), 3u);
}

// Dropping LogSys_Tipos first lets the writer recreate it and grow it from nothing, one write at a
// time.
TEST_F(AuditLogTest, VocabularyGainsEachNameOnce)
{
    company.db().dropTable("LogSys_Tipos");
    auto writer = writerAt(march);
    writer.write(1, "foCadContas", "I", "a", "", "ANA");
    writer.write(1, "foCadContas", "I", "b", "", "ANA");
    writer.write(1, "foMovContabil", "E", "c", "", "ANA");
    writer.write(1, "foMovContabil", "Z", "unknown code: empty name, known already as the empty table", "", "ANA");
    writer.write(1, "Inserir", "X", "a window named like an action is known by its name", "Contas", "ANA");

    // A name already present under any kind is not added again. The unknown action Z yields an
    // empty name that matches the empty table row, and the window Inserir matches the action row
    // Inserir.
    const std::vector<VocabularyRow> expected{
        {"J", "foCadContas"}, {"A", "Inserir"}, {"T", ""},       {"J", "foMovContabil"},
        {"A", "Editar"},      {"A", "Excluir"}, {"T", "Contas"},
    };
    EXPECT_EQ(vocabulary(company.db()), expected);
    EXPECT_EQ(rowCount(company.db(), "LogSys_03_2025"), 5);
}

// Codes are case-sensitive: lowercase i and the empty code both map to an empty name.
TEST_F(AuditLogTest, ActionCodesAndTheirNames)
{
    const QList<std::pair<QString, QString>> names{{"L", "Login"},           {"A", "Acesso"},  {"C", "Consulta"},
                                                   {"E", "Editar"},          {"X", "Excluir"}, {"I", "Inserir"},
                                                   {"S", "Autentica Senha"}, {"i", ""},        {"", ""}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(session::auditActionName(code), name) << code.toStdString();
}

TEST_F(AuditLogTest, WriteErrorIsShownAndSwallowed)
{
    company.db().dropTable("LogSys_Tipos");
    // A LogSys_Tipos with only a one-character Tipo column makes the vocabulary write fail.
    company.db().createTable({"LogSys_Tipos", {db::alpha("Tipo", 1)}, {}, {}});

    writerAt(march).write(1, "foCadContas", "I", "texto", "", "ANA");

    // Exactly one error is shown, framed by CRLF, and write returns normally instead of throwing.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.lastMessage().shown, ScriptedUi::Shown::Error);
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Erro ao gravar log de sistema : \r\n"))
        << ui.lastMessage().text.toStdString();
    EXPECT_TRUE(ui.lastMessage().text.endsWith("\r\n"));
}

// Goes through writeAuditLog with settings pauses of zero, so the test does not wait. The branch
// and user come from the session, and the table is picked by the real current date.
TEST(AuditLogSession, ActionOfTodayAppearsInTheCurrentMonthTable)
{
    testing_support::TempCompany company;
    QTemporaryDir home;
    session::ProgramSettings settings(home.path());
    settings.setValue(session::audit_settings::pauseBeforeKey, 0);
    settings.setValue(session::audit_settings::pauseAfterKey, 0);
    session::SessionContext s;
    s.company = &company.db();
    s.settings = &settings;
    s.branchCode = 2;
    s.userCode = "ANA";
    ScriptedUi ui;

    session::writeAuditLog(s, ui, session::audit_window::businesses, session::audit_action::insert,
                           session::businessAuditText(session::AuditChange::Inclusion, {"2", "7", "Obra Centro"}));

    const QString table = session::auditLogTableName(QDate::currentDate());
    ASSERT_TRUE(company.db().tableExists(table));
    db::Query q(company.db(), "Select Filial, Janela, Acao, Usuario, Log from \"" + table + ".db\"");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInteger("Filial"), 2);
    EXPECT_EQ(q.asString("Janela"), "FoCadNegocios");
    EXPECT_EQ(q.asString("Acao"), "I");
    EXPECT_EQ(q.asString("Usuario"), "ANA");
    EXPECT_EQ(q.asString("Log"), "Inclusão de cadastro de negócio |Filial: 2|Codigo: 7|Descrição: Obra Centro");
}

// The edit and deletion texts are compared only up to their heading and first field through
// left(), while inclusion, batch deletion and closing texts are compared whole.
TEST(AuditLogTexts, TextsOfTheAuditedWindows)
{
    using session::AuditChange;
    const session::AccountAuditFields account{"12", "Caixa geral", "30", "1.01.01", "01", "001", "002", "003", "0004"};
    const session::EntryAuditFields entry{"1", "C", "20250301", "14/03/2025", "1500,5", "12", "30", "0"};
    const session::BatchAuditFields batch{"1", "C", "20250301", "1", "14/03/2025", "1500,5", "1500,5"};
    const session::ClosingAuditFields closing{"31/12/2024", "12/2024", "3", "4", "250", "120"};
    const session::BusinessAuditFields business{"1", "7", "Obra"};

    const QList<std::pair<QString, QString>> texts{
        {session::accountAuditText(AuditChange::Inclusion, account),
         "Inclusão conta contabil |12-Caixa geral|Contra Partida:30|Conta Referencial:1.01.01|Nv1:01|Niv2:001"
         "|Niv3:002|Niv4:003|Niv5:0004"},
        {session::accountAuditText(AuditChange::Edit, account).left(28), "Edição de conta contabil |12"},
        {session::accountAuditText(AuditChange::Deletion, account).left(30), "Exclusão de conta contabil |12"},
        {session::entryAuditText(AuditChange::Inclusion, entry),
         "Inclusão de Mov Contabil |Filial: 1|Sistema: C|Numero: 20250301|Data: 14/03/2025|Valor: 1500,5"
         "|Conta: 12|Contra Part.: 30|Negocio: 0"},
        {session::entryAuditText(AuditChange::Edit, entry).left(36), "Edição de Mov Contabil |Filial: 1|Si"},
        {session::batchDeletionAuditText(batch),
         "Exclusão de Lote Contabil |Filial: 1|Sistema: C|Numero: 20250301|Tipo: 1|Data: 14/03/2025"
         "|Vlr Cred: 1500,5|Vlr Deb: 1500,5"},
        {session::closingAuditText(closing),
         "Encerramento do exercício contabil: |Data Rel :31/12/2024 |Mes/Ano: 12/2024 |Classif. Ini: 3"
         " |Classif. Fim: 4 |Conta Resultado: 250 |Conta Passivo: 120"},
        {session::businessAuditText(AuditChange::Edit, business),
         "Edição de cadastro de negócio |Filial: 1|Codigo: 7|Descrição: Obra"},
        {session::businessAuditText(AuditChange::Deletion, business),
         "Exclusão de cadastro de negócio |Filial: 1|Codigo: 7|Descrição: Obra"},
    };
    for (const auto& [actual, expected] : texts)
        EXPECT_EQ(actual, expected);
}

TEST(AuditLogTexts, FieldTextsOfARow)
{
    testing_support::TempCompany company;
    db::Table contas(company.db(), "Contas");
    contas.open();
    contas.append();
    contas.setValue("Filial", 1);
    contas.setValue("Cod_Reduz", 12);
    contas.setValue("Des_Conta", "Caixa");
    contas.setValue("Nivel1", "01");
    // fromRow reads the current record, so fields never set come out as empty strings in the text.
    const session::AccountAuditFields fields = session::AccountAuditFields::fromRow(contas);
    EXPECT_EQ(session::accountAuditText(session::AuditChange::Inclusion, fields),
              "Inclusão conta contabil |12-Caixa|Contra Partida:|Conta Referencial:|Nv1:01|Niv2:|Niv3:|Niv4:|Niv5:");
    // Cancelling drops the appended record, so the Contas table is left unchanged.
    contas.cancel();

    // Numbers use a decimal comma and no trailing .0, dates print as dd/MM/yyyy, booleans as True,
    // and a null value as empty text.
    EXPECT_EQ(session::auditValueText(QVariant(1500.5)), "1500,5");
    EXPECT_EQ(session::auditValueText(QVariant(100.0)), "100");
    EXPECT_EQ(session::auditValueText(QVariant(QDate(2025, 3, 4))), "04/03/2025");
    EXPECT_EQ(session::auditValueText(QVariant(true)), "True");
    EXPECT_EQ(session::auditValueText(QVariant()), "");
}

}  // namespace
