/*
 * Builds one demo installation with 500 journal lines in a temporary home before the suite and
 * checks its data through SQL queries per company. openCompany goes from the installation's
 * company table to a company directory and opens its database. count reads the single value of a
 * one-column query. Three tests build extra installations in their own folders, for the seed, for
 * a folder that is not empty and for line counts 0 and 1, and skip themselves when tests run on a
 * server. Most checks count the rows that break a rule and expect zero.
 */
#include "demo/demo_installation.h"
#include "demo/demo_passwords.h"

#include "common/money.h"
#include "database/database.h"
#include "database/query.h"
#include "session/installation.h"
#include "support/scripted_ui.h"
#include "support/test_engine.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Requested total of journal lines across all companies. It is checked against the sum over
// companies 1 to 3 and reused for the seed comparison.
constexpr qint64 demoLines = 500;

// The demo installations are built once for the whole suite.
class DemoInstallationTest : public ::testing::Test {
protected:
    // Runs once before the first test. home_ is a raw pointer so the directory outlives each test
    // until TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        home_ = new QTemporaryDir;
        ScriptedUi ui;
        demo::DemoOptions options;
        options.lines = demoLines;
        ASSERT_TRUE(demo::createDemoInstallation(home_->path(), options, ui));
    }
    static void TearDownTestSuite()
    {
        delete home_;
        home_ = nullptr;
    }

    // Returns null when no company row has that codigo; otherwise opens the database in the
    // directory named by the row.
    static std::unique_ptr<db::Database> openCompany(const QString& home, int codigo)
    {
        session::Installation installation(home);
        auto empresa = installation.openCompanyTable();
        const auto row = session::readCompany(*empresa, codigo);
        if (!row)
            return nullptr;
        return db::Database::openCompany(installation.companyDirectory(row->diretorio));
    }

    // The first column is read by its own name, so any single-value query works whatever its
    // column is called.
    static qint64 count(db::Database& db, const QString& sql)
    {
        db::Query q(db, sql);
        q.open();
        return q.asInteger(q.fieldName(0));
    }

    static QTemporaryDir* home_;
};

QTemporaryDir* DemoInstallationTest::home_ = nullptr;

// Counts of every table and a digest of the rows of the tables that carry
// amounts, per company: equal digests mean the same data.
QStringList fingerprint(const QString& home)
{
    // First adds "codigo/table=count" for every table. Then, for three tables, it adds a hash of
    // all their rows in a fixed order, with fields joined by ';' and rows by newlines, so equal
    // lists mean equal contents.
    QStringList out;
    session::Installation installation(home);
    auto empresa = installation.openCompanyTable();
    for (const session::CompanyRow& c : session::readCompanies(*empresa)) {
        auto db = db::Database::openCompany(installation.companyDirectory(c.diretorio));
        for (const QString& table : db->tableNames()) {
            // tableNames gives names without a suffix, so ".DB" is appended inside the quotes.
            db::Query q(*db, QStringLiteral("Select count(*) as N from \"%1.DB\"").arg(table));
            q.open();
            out << QStringLiteral("%1/%2=%3").arg(c.codigo).arg(table).arg(q.asInteger("N"));
        }
        for (const char* sql : {"Select Filial, Num_Lote, Num_Item, Cod_Reduz, D_C, Vlr_Contab, Dt_Movim, Historico "
                                "from Loteictb order by Autoincremento",
                                "Select Cod_Clifor, Duplicata, Valor, Data_Ven from Duplicat "
                                "order by Filial, Sistema, Cod_Clifor, Duplicata",
                                "Select Cod_Reduz, Nome from Contas order by Filial, Cod_Reduz"}) {
            db::Query q(*db, QString::fromLatin1(sql));
            q.open();
            QStringList rows;
            for (; !q.eof(); q.next()) {
                QStringList fields;
                for (int i = 0; i < q.fieldCount(); ++i)
                    fields << q.value(i).toString();
                rows << fields.join(QLatin1Char(';'));
            }
            // These hashes are only compared with others made in the same run.
            out << QString::number(qHash(rows.join(QLatin1Char('\n'))));
        }
    }
    return out;
}

TEST_F(DemoInstallationTest, TheSameSeedGivesTheSameDataAndAnotherSeedOtherData)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "a second demo installation beside the suite's would share its company schemas: "
                        "one server database holds one installation";
    QTemporaryDir again;
    QTemporaryDir other;
    ScriptedUi ui;
    demo::DemoOptions options;
    options.lines = demoLines;
    ASSERT_TRUE(demo::createDemoInstallation(again.path(), options, ui));
    // Only the seed differs from the options the suite installation used, so a different
    // fingerprint comes from the seed.
    options.seed = 7;
    ASSERT_TRUE(demo::createDemoInstallation(other.path(), options, ui));

    const QStringList first = fingerprint(home_->path());
    // Same options give an equal fingerprint; the other seed must give a different one.
    EXPECT_EQ(first, fingerprint(again.path()));
    EXPECT_NE(first, fingerprint(other.path()));
}

TEST_F(DemoInstallationTest, CompanyTableHasThreeCompaniesInTwoGroupsOneWithPassword)
{
    session::Installation installation(home_->path());
    ASSERT_TRUE(installation.isInstallation());
    auto empresa = installation.openCompanyTable();
    const QList<session::CompanyRow> companies = session::readCompanies(*empresa);
    ASSERT_EQ(companies.size(), 3);
    QStringList groups;
    int withPassword = 0;
    for (const session::CompanyRow& c : companies) {
        EXPECT_TRUE(QDir(installation.companyDirectory(c.diretorio)).exists()) << c.diretorio.toStdString();
        // The stored directory uses backslashes, yet companyDirectory still resolves it to an
        // existing folder.
        EXPECT_TRUE(c.diretorio.contains(QLatin1Char('\\')));
        EXPECT_EQ(c.loja, c.codigo);
        groups << c.grupoText();
        // Exactly one of the three companies has a password, and it equals the demo's company
        // password.
        if (!c.pwd.isEmpty()) {
            ++withPassword;
            EXPECT_EQ(c.pwd, QString::fromLatin1(demo::passwords::company));
        }
    }
    EXPECT_EQ(withPassword, 1);
    // removeDuplicates keeps first-seen order, so the expected list also requires the first
    // company read to be in group 1.
    groups.removeDuplicates();
    EXPECT_EQ(groups, (QStringList{"1", "2"}));
    EXPECT_TRUE(QFile::exists(installation.loginIniPath()));
    EXPECT_TRUE(QDir(installation.iniDirectory()).exists());
}

// The installation's lines in total, every batch balanced with totals equal
// to its lines, months consistent with dates, all in the demo year.
TEST_F(DemoInstallationTest, JournalHasTheLinesAskedForInBalancedBatches)
{
    qint64 total = 0;
    for (int codigo : {1, 2, 3}) {
        auto db = openCompany(home_->path(), codigo);
        ASSERT_TRUE(db);
        struct Sums {
            Money debit;
            Money credit;
        };
        // The key text "Filial/Num_Lote/Tipo_Lote" names a batch; debit and credit are summed per
        // batch.
        QHash<QString, Sums> byBatch;
        db::Query lines(*db, "Select Filial, Num_Lote, Tipo_Lote, D_C, Vlr_Contab, Ano_Mes, Dt_Movim, Cod_Reduz "
                             "from Loteictb");
        lines.open();
        for (; !lines.eof(); lines.next()) {
            ++total;
            const QString key = QStringLiteral("%1/%2/%3")
                                    .arg(lines.asInteger("Filial"))
                                    .arg(lines.asInteger("Num_Lote"))
                                    .arg(lines.asInteger("Tipo_Lote"));
            const Money value = Money::fromDouble(lines.asDouble("Vlr_Contab"));
            EXPECT_TRUE(value.isPositive()) << key.toStdString();
            // Truncating to cents must change nothing, so no amount carries a fraction of a cent.
            EXPECT_EQ(value, value.truncatedToCents());
            (lines.asInteger("D_C") == 0 ? byBatch[key].debit : byBatch[key].credit) += value;
            const QDate day = lines.asDate("Dt_Movim");
            EXPECT_EQ(day.year(), 2025);
            // Ano_Mes must be the line's date formatted as yyyyMM, the four-digit year followed by
            // the two-digit month.
            EXPECT_EQ(lines.asString("Ano_Mes"), day.toString("yyyyMM"));
        }
        db::Query headers(*db, "Select Filial, Num_Lote, Tipo_Lote, TotLot_Deb, TotLot_Cre, Sistema from Lotectb");
        headers.open();
        int headerCount = 0;
        for (; !headers.eof(); headers.next()) {
            ++headerCount;
            const QString key = QStringLiteral("%1/%2/%3")
                                    .arg(headers.asInteger("Filial"))
                                    .arg(headers.asInteger("Num_Lote"))
                                    .arg(headers.asInteger("Tipo_Lote"));
            // Every header needs lines, and the count comparison after the loop then rules out
            // lines without a header.
            ASSERT_TRUE(byBatch.contains(key)) << "header without lines " << key.toStdString();
            EXPECT_EQ(Money::fromDouble(headers.asDouble("TotLot_Deb")), byBatch[key].debit) << key.toStdString();
            EXPECT_EQ(Money::fromDouble(headers.asDouble("TotLot_Cre")), byBatch[key].credit) << key.toStdString();
            EXPECT_EQ(byBatch[key].debit, byBatch[key].credit) << key.toStdString();
            EXPECT_EQ(headers.asString("Sistema"), "C");
        }
        EXPECT_EQ(headerCount, byBatch.size()) << "lines without a header";
        // Every line's account is in the chart of its branch.
        EXPECT_EQ(count(*db, "Select count(*) from Loteictb I where not exists "
                             "(Select 1 from Contas C where C.Filial = I.Filial and C.Cod_Reduz = I.Cod_Reduz)"),
                  0);
    }
    EXPECT_EQ(total, demoLines);
}

TEST_F(DemoInstallationTest, ChartKeepsTheLevelInvariantsAndAssetChains)
{
    auto db = openCompany(home_->path(), 1);
    const qint64 accounts = count(*db, "Select count(*) from Contas where Filial = 1");
    EXPECT_GE(accounts, 150);
    EXPECT_LE(accounts, 300);
    EXPECT_EQ(count(*db, "Select count(*) from Contas where Filial = 1 and (Nivel5 is null or Nivel6 is null "
                         "or Nivel7 is null or Nivel8 is null or Nivel9 is null or Nivel8 = Nivel9)"),
              0);
    // The last level is the reduced code in six digits.
    db::Query codes(*db, QStringLiteral("Select Cod_Reduz, Nivel9 from Contas where Filial = 1"));
    // Nivel9 must be Cod_Reduz padded to six digits with zeros, for example 42 gives "000042".
    for (codes.open(); !codes.eof(); codes.next())
        EXPECT_EQ(codes.asString("Nivel9"),
                  QStringLiteral("%1").arg(codes.asInteger("Cod_Reduz"), 6, 10, QLatin1Char('0')));
    // Every level code used has its description.
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(
            count(*db, QStringLiteral("Select count(*) from Contas C where C.Filial = 1 and not exists "
                                      "(Select 1 from Conniv%1 N where N.Filial = C.Filial and N.Nivel%1 = C.Nivel%1)")
                           .arg(level)),
            0)
            << "level " << level;
    for (int level = 6; level <= 8; ++level)
        EXPECT_GT(count(*db, QStringLiteral("Select count(*) from Conniv%1 where Filial = 1").arg(level)), 0);
    // Asset -> accumulated depreciation -> depreciation expense.
    EXPECT_GE(count(*db, "Select count(*) from Contas where Filial = 1 and VidaUtil > 0"), 10);
    // Each account with VidaUtil > 0 must lead through ContraP to an account D, and D's ContraP to
    // an account E whose Nivel1 is '04'.
    EXPECT_EQ(count(*db, "Select count(*) from Contas A where A.Filial = 1 and A.VidaUtil > 0 and not exists "
                         "(Select 1 from Contas D, Contas E where D.Filial = 1 and D.Cod_Reduz = A.ContraP "
                         "and E.Filial = 1 and E.Cod_Reduz = D.ContraP and E.Nivel1 = '04')"),
              0);
    EXPECT_EQ(count(*db, "Select count(*) from Contas where Filial = 1 and VidaUtil > 0 and "
                         "(Data_Aquis is null or AnoMesFimDepr is null or PercDeprAno <= 0)"),
              0);
    // The income statement has accounts in it, and the branch kept for the
    // chart transfer has no chart.
    EXPECT_GT(count(*db, "Select count(*) from Contas where Filial = 1 and SaiDemo = 'S' and NivDemo2 >= '800'"), 10);
    // Filial 9 exists in the Filial table but has no Contas rows.
    EXPECT_EQ(count(*db, "Select count(*) from Contas where Filial = 9"), 0);
    EXPECT_EQ(count(*db, "Select count(*) from Filial where Filial = 9"), 1);
}

TEST_F(DemoInstallationTest, OtherModulesRowsAreThereAndCoherent)
{
    auto db = openCompany(home_->path(), 1);
    // Contract customers in their range, each with its own account.
    EXPECT_GT(
        count(*db, "Select count(*) from Clifor where Filial = 1 and Cod_Clifor > 899999 and Cod_Clifor < 950000"), 0);
    // Contract customers lie between 900000 and 949999. Adding 60000 must stay within 999999, so
    // 939999 passes and 940000 would be counted. Cod_Contab must equal the code and exist in
    // Contas.
    EXPECT_EQ(count(*db, "Select count(*) from Clifor L where L.Cod_Clifor > 899999 and L.Cod_Clifor < 950000 and "
                         "(L.Cod_Clifor + 60000 > 999999 or L.Cod_Contab <> L.Cod_Clifor or not exists "
                         "(Select 1 from Contas C where C.Filial = L.Filial and C.Cod_Reduz = L.Cod_Contab))"),
              0);
    // Bought documents point at their addendum and its contracting customer.
    EXPECT_GT(count(*db, "Select count(*) from Aditivo where Filial = 1"), 0);
    // Only documents with a non-empty Contrato must match an Aditivo on Filial, Cod_Aditiv and
    // Contratant.
    EXPECT_EQ(count(*db, "Select count(*) from Duplicat D where D.Contrato <> '' and not exists "
                         "(Select 1 from Aditivo A where A.Filial = D.Filial and A.Cod_Aditiv = D.Contrato "
                         "and A.Contratant = D.Contratant)"),
              0);
    // Every settlement belongs to a document; settlement and discount/interest histories exist.
    EXPECT_EQ(count(*db, "Select count(*) from Baixadpl B where not exists (Select 1 from Duplicat D where "
                         "D.Filial = B.Filial and D.Sistema = B.Sistema and D.Cod_Clifor = B.Cod_Clifor and "
                         "D.Duplicata = B.Duplicata and D.Data_Ent = B.Data_Ent)"),
              0);
    EXPECT_GT(count(*db,
                    "Select count(*) from Baixadpl B, Histcc H where B.Cod_Histo = H.Cod_Histo and H.Tipo_Histo = '1' "
                    "and H.TipoContabil <> 'D'"),
              0);
    EXPECT_GT(count(*db, "Select count(*) from Baixadpl B, Histcc H where B.Cod_Histo = H.Cod_Histo and "
                         "H.TipoContabil = 'D'"),
              0);
    EXPECT_EQ(count(*db, "Select count(*) from Banco B where not exists "
                         "(Select 1 from Contas C where C.Filial = B.Filial and C.Cod_Reduz = B.Contabil)"),
              0);
    // Invoices: items, natures, service orders with parts.
    EXPECT_GT(count(*db, "Select count(*) from Notas where Filial = 1 and Tipo_Nota = 3 and Est_Hist = 75"), 0);
    EXPECT_EQ(count(*db, "Select count(*) from Notas N where not exists (Select 1 from Natuoper O where "
                         "O.Cod_NatOpe = N.Nat_Oper and O.ComplNatOp = N.ComplNatOp)"),
              0);
    EXPECT_GT(count(*db, "Select count(*) from Notai where Num_Item > 1"), 0);
    EXPECT_EQ(count(*db, "Select count(*) from ParametrosEmpresa where NomeParametro = 'DirImpTmp'"), 3);
    EXPECT_EQ(count(*db, "Select count(*) from Acesso where upper(Inf_Usuario) = 'S' and trim(Conteudo) <> ''"), 1);
    EXPECT_EQ(count(*db, "Select count(*) from Usuarios where Nivel = 'SUP'"), 1);
    EXPECT_GT(count(*db, "Select count(*) from Munic"), 0);
    EXPECT_EQ(count(*db, "Select count(*) from Contcfg where Data > '2025-01-01'"), 0);
}

TEST_F(DemoInstallationTest, RefusesAFolderThatIsNotEmptyUnlessForced)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "a second demo installation beside the suite's would share its company schemas: "
                        "one server database holds one installation";
    QTemporaryDir home;
    // An unrelated file makes the folder not empty.
    QFile other(QDir(home.path()).filePath("notas.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    ScriptedUi ui;
    demo::DemoOptions options;
    options.lines = 20;
    // Without force the installer refuses, shows a message and leaves no installation behind.
    EXPECT_FALSE(demo::createDemoInstallation(home.path(), options, ui));
    EXPECT_TRUE(ui.hasMessageContaining("não está vazia"));
    EXPECT_FALSE(session::Installation(home.path()).isInstallation());

    options.force = true;
    EXPECT_TRUE(demo::createDemoInstallation(home.path(), options, ui));
    options.lines = 40;
    // A forced second run with 40 lines replaces the first, so the three companies total 40 lines,
    // not 60.
    EXPECT_TRUE(demo::createDemoInstallation(home.path(), options, ui));  // replaces the earlier demo
    EXPECT_TRUE(QFile::exists(other.fileName()));                         // and leaves other files alone
    qint64 lines = 0;
    for (int codigo : {1, 2, 3})
        lines += count(*openCompany(home.path(), codigo), "Select count(*) from Loteictb");
    EXPECT_EQ(lines, 40);  // the earlier demo's 20 lines are gone
}

TEST_F(DemoInstallationTest, LineCountsOfZeroAndOne)
{
    if (testing_support::testsRunOnServer())
        GTEST_SKIP() << "a second demo installation beside the suite's would share its company schemas: "
                        "one server database holds one installation";
    QTemporaryDir none;
    ScriptedUi ui;
    demo::DemoOptions options;
    options.lines = 0;
    // Zero lines is accepted and still builds a chart of accounts.
    ASSERT_TRUE(demo::createDemoInstallation(none.path(), options, ui));
    auto db = openCompany(none.path(), 1);
    EXPECT_EQ(count(*db, "Select count(*) from Loteictb"), 0);
    EXPECT_GT(count(*db, "Select count(*) from Contas"), 0);

    QTemporaryDir one;
    options.lines = 1;
    // One line is refused, while zero was accepted, and the message shown mentions "lançamentos".
    EXPECT_FALSE(demo::createDemoInstallation(one.path(), options, ui));
    EXPECT_TRUE(ui.hasMessageContaining("lançamentos"));
}

}  // namespace
