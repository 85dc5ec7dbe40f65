// The factoring postings: the standard one (purchases, settlements, bank
// counterparts in one batch of type 5), the one by addendum of variant 78,
// and the correction of lines written on the debtor instead of the
// contracting customer.

#include "postings/factoring_by_addendum_posting.h"
#include "postings/factoring_correction.h"
#include "postings/factoring_posting.h"

#include "posting_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using postings::RepeatedPosting;

// The constructor registers contracting customer 123 with ledger code 1123, addendum 00000001
// crediting 965, and document F1 of 1000 with discount 30 and IOF 5. So 1000 - 30 - 5 = 965
// matches the addendum credit.
struct FactoringPostingTest : ::testing::Test, PostingFixture {
    FactoringPostingTest()
    {
        add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 123}, {"Nome", "FOMENTADA SA"}, {"Cod_Contab", 1123}});
        addAddendum("00000001", QDate(2005, 3, 1), 965.0);
        addBought("F1", 1000.0, 30.0, 5.0);
    }
    // The history "CREDITO ADITIVO " + code is what the bank credit line later carries.
    void addAddendum(const QString& code, const QDate& bought, double credit, qint64 contracting = 123)
    {
        add("Aditivo", {{"Filial", 1},
                        {"Cod_Aditiv", code},
                        {"Contratant", contracting},
                        {"Data_Cad", bought},
                        {"Historico", "CREDITO ADITIVO " + code},
                        {"Banco", 1},
                        {"Vlr_Credito", credit}});
    }
    // A document of debtor 345 bought under an addendum by customer 123.
    void addBought(const QString& number, double value, double discount, double iof,
                   const QString& contract = "00000001")
    {
        // Debtor 345 owns the document, while Contratant 123 and the contract code tie it to the
        // addendum.
        addDocument(
            345, number, QDate(2005, 3, 1), value,
            {{"Contratant", 123}, {"Contrato", contract}, {"Vlr_Desag", discount}, {"Vlr_Iof", iof}, {"Cod_Banco", 1}});
    }
    // Posts the whole of March 2005 with fixed charge, IOF, CPMF and interest accounts. The
    // summary is captured even when the run returns false, so refusals can be inspected.
    bool post(RepeatedPosting repeated = RepeatedPosting::Refuse)
    {
        postings::FactoringPostingFields f;
        f.from = QDate(2005, 3, 1);
        f.to = QDate(2005, 3, 31);
        f.bankChargesAccount = 2201;
        f.iofAccount = 2202;
        f.cpmfAccount = 2203;
        f.interestAccount = 3401;
        f.interestHistory = 20;
        postings::FactoringPosting posting(session, ui, today);
        const bool done = posting.run(f, repeated);
        summary = posting.summary().report();
        return done;
    }
    QStringList factoringLines()
    {
        // Lines of the batch numbered by the period's last day (20050331), type 5, in insertion
        // order through Autoincremento.
        return rows("Select Dt_Movim, Cod_Reduz, D_C, Vlr_Contab, Historico, Ano_Mes from Loteictb where Num_Lote = "
                    "20050331 and Tipo_Lote = 5 order by Autoincremento");
    }
    QStringList summary;
};

TEST_F(FactoringPostingTest, APurchaseAndItsFirstSettlementGiveTheExampleLines)
{
    addSettlement(345, "F1", QDate(2005, 3, 1), QDate(2005, 3, 20), 1000.0);
    EXPECT_TRUE(post());
    // Purchase day: customer 123 debited 1000 against credits 30, 5 and 965. Settlement day: the
    // discount and IOF move from 10123/30123 to 60123/2202, and 123 is credited 1000 against bank
    // account 1105. Each day's debits equal its credits.
    EXPECT_EQ(factoringLines(), (QStringList{
                                    "2005-03-01|123|0|1000|VALOR DA DUPLICATA F1|200503",
                                    "2005-03-01|10123|1|30|VALOR DO DESAGIO/ADVALOREN DPL NR.F1|200503",
                                    "2005-03-01|30123|1|5|VLR.IOF DPL NRF1|200503",
                                    "2005-03-01|1105|1|965|CREDITO ADITIVO 00000001|200503",
                                    "2005-03-20|60123|1|30|VLR DO DESAGIO/ADVALOREN DPL NR.F1|200503",
                                    "2005-03-20|10123|0|30|VLR DO DESAGIO/ADVALOREN DPL NR.F1|200503",
                                    "2005-03-20|2202|1|5|VLR IOF DPL NR.F1|200503",
                                    "2005-03-20|30123|0|5|VLR IOF DPL NR.F1|200503",
                                    "2005-03-20|123|1|1000|Baixa duplicata nr. F1|200503",
                                    "2005-03-20|1105|0|1000|VALOR LIQUIDO|200503",
                                }));
    // The whole month goes into a single batch header.
    EXPECT_EQ(headers(), QStringList{"1|20050331|5||"});
    // The summary has no unbalanced-batch section, because each day above balances.
    EXPECT_FALSE(summary.join('\n').contains("Lotes que não fecham")) << summary.join('\n').toStdString();
    // The derived accounts are not in this chart: written, and told.
    EXPECT_TRUE(summary.contains("Conta 123 nao cadastrada na filial 1: lançamentos gravados nela assim mesmo"));

    // The period posted again is refused day by day.
    EXPECT_FALSE(post());
    // The refused second run leaves the ten lines untouched. It reports one "Dia" refusal per day
    // already posted: 1 and 20 March.
    EXPECT_EQ(factoringLines().size(), 10);
    EXPECT_EQ(summary.filter(QRegularExpression("^Dia .*não gravados de novo$")).size(), 2);
}

TEST_F(FactoringPostingTest, SettlementsOfOneCustomerDayAndBankCloseIntoOneCreditAndUnboughtOnesGiveNothing)
{
    // F2 is bought with no discount or IOF. NB has a contracting customer but no contract, so it
    // counts as not bought.
    addBought("F2", 500.0, 0.0, 0.0);
    addDocument(345, "NB", QDate(2005, 3, 1), 70.0, {{"Contratant", 123}, {"Cod_Banco", 1}});
    addSettlement(345, "F1", QDate(2005, 3, 1), QDate(2005, 3, 20), 1000.0);
    addSettlement(345, "F2", QDate(2005, 3, 1), QDate(2005, 3, 20), 500.0);
    addSettlement(345, "NB", QDate(2005, 3, 1), QDate(2005, 3, 20), 70.0);
    // Interest on F1, through the document's bank.
    addSettlement(345, "F1", QDate(2005, 3, 1), QDate(2005, 3, 21), 8.0, 20, 1, {}, 2);
    // The settlements of F1 and F2 on the same customer, day and bank merge into one 1500 credit
    // and one 1500 bank debit, using F1's history. NB's 70 gives no line. The interest of 8 is
    // posted on its own, against 3401.
    EXPECT_TRUE(post());
    const QStringList settled = rows("Select Cod_Reduz, D_C, Vlr_Contab, Historico from Loteictb where Dt_Movim >= "
                                     "'2005-03-20' and Cod_Reduz in (123, 1105, 3401) order by Autoincremento");
    EXPECT_EQ(settled, (QStringList{"123|1|1500|Baixa duplicata nr. F1", "1105|0|1500|VALOR LIQUIDO",
                                    "1105|0|8|VLR JUROS DPL NR.F1", "3401|1|8|VLR JUROS DPL NR.F1"}));
}

TEST_F(FactoringPostingTest, ABankWithoutItsLedgerAccountLeavesItsLineOutAndSaysSo)
{
    exec("Update Banco set Contabil = 0 where Cod_Banco = 1");
    EXPECT_TRUE(post());
    // With the bank's ledger code at 0, the bank line is left out rather than written on account
    // 0.
    EXPECT_EQ(rows("Select count(*) from Loteictb where Cod_Reduz = 0"), QStringList{"0"});
    EXPECT_TRUE(summary.contains("Aditivo 00000001, crédito 1: Banco sem codigo contabil: 1"))
        << summary.join('\n').toStdString();
    // The batch is then reported unbalanced. Debits are 1000; credits are 30 + 5 = 35, the 965
    // bank line being the part left out.
    EXPECT_TRUE(summary.contains("Lote 20050331 tipo 5 filial 1: débitos 1.000,00, créditos 35,00"));
}

// F1 gains ad valorem 5, charge 2 and IOF 3, and the credit drops to 960. So 1000 - 30 - 3 - 5 - 2
// = 960 keeps the addendum balanced. Addendum 00000002 for customer 124 has no ledger account.
struct FactoringByAddendumTest : FactoringPostingTest {
    FactoringByAddendumTest()
    {
        exec("Update Duplicat set Vlr_AdVal = 5, Taxa_Cobr = 2, Vlr_Iof = 3 where Duplicata = 'F1'");
        exec("Update Aditivo set Vlr_Credito = 960");
        add("Aditivo",
            {{"Filial", 1}, {"Cod_Aditiv", "00000002"}, {"Contratant", 124}, {"Data_Cad", QDate(2005, 3, 1)}});
        fields.from = QDate(2005, 3, 1);
        fields.to = QDate(2005, 3, 2);
        fields.grossHistory = "VALOR BRUTO ADITIVO ";
        fields.bankCharges = {2201, "DESP BANC "};
        fields.iof = {2202, "IOF "};
        fields.iofExtra = {2203, "IOF COMPL "};
        fields.services = {2204, "AD VALOREM "};
        fields.discount = {2205, "DESAGIO "};
    }
    // Starts from the values the constructor sets. Tests change single accounts before running.
    postings::FactoringByAddendumFields fields;
};

TEST_F(FactoringByAddendumTest, RunningADayTwiceLeavesOneSetOfLinesPerAddendum)
{
    // Gross 1000 is debited on 1123, the contracting customer's ledger code. The credits 2 + 3 + 5
    // + 30 + 960 equal it. Documento holds the addendum code and Cheque the bought date.
    const QStringList expected{
        "3|20050301|5|1123|0|1000|VALOR BRUTO ADITIVO 00000001|00000001|20050301",
        "3|20050301|5|2201|1|2|DESP BANC 00000001|00000001|20050301",
        "3|20050301|5|2202|1|3|IOF 00000001|00000001|20050301",
        "3|20050301|5|2204|1|5|AD VALOREM 00000001|00000001|20050301",
        "3|20050301|5|2205|1|30|DESAGIO 00000001|00000001|20050301",
        "3|20050301|5|1105|1|960|CREDITO ADITIVO 00000001|00000001|20050301",
    };
    const QString statement = "Select Filial, Num_Lote, Tipo_Lote, Cod_Reduz, D_C, Vlr_Contab, Historico, Documento, "
                              "Cheque from Loteictb order by Autoincremento";
    // A new posting object per run. The second run deletes its own six lines before writing the
    // same six again, and the account-less addendum is listed on both runs.
    for (int run = 1; run <= 2; ++run) {
        postings::FactoringByAddendumPosting posting(session, ui, today);
        EXPECT_TRUE(posting.run(fields)) << run;
        EXPECT_EQ(rows(statement), expected) << run;
        EXPECT_EQ(posting.summary().linesDeleted(), run == 1 ? 0 : 6);
        EXPECT_TRUE(
            posting.summary().skippedLines().contains("Aditivo/Contratante: 00000002/124 = Sem conta contábil."));
    }
    EXPECT_EQ(headers(), QStringList{"3|20050301|5|2005-03-01|"});
}

TEST_F(FactoringByAddendumTest, AnAddendumWhoseChargeHasNoAccountIsLeftOutWhole)
{
    // With only the services account at 0, the whole addendum is dropped, not just its ad valorem
    // line.
    fields.services = {0, "AD VALOREM "};
    postings::FactoringByAddendumPosting posting(session, ui, today);
    EXPECT_TRUE(posting.run(fields));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(posting.summary().skippedLines().contains("Aditivo 00000001: falta a conta de Prestação Serviços"));
}

TEST_F(FactoringPostingTest, TheCorrectionMovesTheDebtorsLinesToTheContractingCustomerOnce)
{
    // The run is refused without a customer code range for branch 1, as the end of the test shows.
    add("Limitcod", {{"Filial", 1}, {"Cod_IniCli", 100}, {"Cod_FimCli", 999}});
    addDocument(346, "S0", QDate(2005, 3, 1), 10.0);  // no contracting customer
    // Each added line is a type 4 debit of 1.0 on the given account and document.
    const auto addLine = [&](qint64 account, const QString& document, const QDate& date) {
        add("Loteictb", {{"Filial", 1},
                         {"Num_Lote", 1},
                         {"Tipo_Lote", 4},
                         {"Cod_Reduz", account},
                         {"Documento", document},
                         {"Dt_Movim", date},
                         {"Vlr_Contab", 1.0},
                         {"D_C", 0}});
    };
    // Only this line is moved to 123. It is in the period, on debtor 345, and its document F1 was
    // bought under customer 123.
    addLine(345, "F1", QDate(2005, 3, 5));
    addLine(345, "XX", QDate(2005, 3, 5));
    addLine(346, "S0", QDate(2005, 3, 6));
    // Same line but in April, outside the period, so it keeps account 345.
    addLine(345, "F1", QDate(2005, 4, 1));
    postings::FactoringCorrection correction(session, ui);
    EXPECT_TRUE(correction.run(QDate(2005, 3, 1), QDate(2005, 3, 31)));
    EXPECT_EQ(correction.linesMoved(), 1);
    EXPECT_EQ(rows("Select Cod_Reduz, Documento from Loteictb order by Autoincremento"),
              (QStringList{"123|F1", "345|XX", "346|S0", "345|F1"}));
    EXPECT_EQ(correction.leftAsTheyWere().size(), 1);
    // A second run finds nothing left to move, since the F1 line is already on 123.
    EXPECT_TRUE(correction.run(QDate(2005, 3, 1), QDate(2005, 3, 31)));
    EXPECT_EQ(correction.linesMoved(), 0);

    exec("Delete from Limitcod");
    // With the range deleted the run returns false and says which table is missing.
    EXPECT_FALSE(correction.run(QDate(2005, 3, 1), QDate(2005, 3, 31)));
    EXPECT_EQ(ui.lastMessage().text, "Faixa de códigos de clientes não cadastrada (Limitcod) para a filial 1");
}

}  // namespace
