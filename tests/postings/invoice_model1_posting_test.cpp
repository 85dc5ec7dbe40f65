// Invoices model 1 ("Gera movimento caixa"): the typed account against the
// customer's or supplier's own account, in day batches of type 6; a second
// run posts again only when asked to.

#include "postings/invoice_model1_posting.h"

#include "invoice_posting_fixture.h"

#include <gtest/gtest.h>

namespace {

using postings::InvoiceModel1Fields;
using postings::InvoiceModel1Posting;
using postings::RepeatedInvoices;

// post always covers day10 only. The caller picks how already-posted invoices are handled and,
// optionally, the account.
struct InvoiceModel1PostingTest : ::testing::Test, InvoicePostingFixture {
    postings::InvoicePostingResult post(RepeatedInvoices repeated, qint64 account = 10)
    {
        return InvoiceModel1Posting(session, ui, today).run(InvoiceModel1Fields{day10, day10, account}, repeated);
    }
};

TEST_F(InvoiceModel1PostingTest, SalesCreditTheAccountAndPurchasesDebitItAgainstTheirCreatedAccounts)
{
    // Sides are the reverse of the cash posting. The sale credits account 10 and debits customer
    // 345; the purchase debits 10 and credits supplier 700. The document has no date part.
    addInvoice({.number = 123, .type = 2, .customer = 700, .nature = 1102, .amount = 500.0, .system = "F"});
    addInvoice({.number = 124, .customer = 345, .nature = 5102, .amount = 80.25});
    addInvoice({.number = 125, .nature = 5910});             // Gera_Dupl "N"
    addInvoice({.number = 126, .type = 3, .nature = 5933});  // service order
    addInvoice({.number = 127, .nature = 8888});             // unregistered
    // Queues the answer to the processing confirmation; without a queued answer the run would not
    // know what to do.
    ui.expectConfirm("Confirma processamento", true);

    const auto result = post(RepeatedInvoices::Ask);
    EXPECT_EQ(lines(6), (QStringList{"20250110|10|0|500|NF.NUMERO: 123 FORNECEDOR BETA|000123*2|700",
                                     "20250110|700|1|500|NF.NUMERO: 123|000123*2|700",
                                     "20250110|10|1|80.25|NF.NUMERO: 124 CLIENTE ALFA|000124*1|345",
                                     "20250110|345|0|80.25|NF.NUMERO: 124|000124*1|345"}));
    // Both customer accounts are created from the Clifor names, with Balancete "N".
    EXPECT_EQ(rows("Select Cod_Reduz, Nome, Balancete from Contas where Cod_Reduz in (345, 700) order by Cod_Reduz"),
              (QStringList{"345|CLIENTE ALFA|N", "700|FORNECEDOR BETA|N"}));
    EXPECT_EQ(rows("Select Num_Lote, Tipo_Lote, Sistema from Lotectb"), QStringList{"20250110|6|C"});
    // Every line is written with Num_Baixa 0 and an empty Marcacao.
    EXPECT_EQ(rows("Select distinct Num_Baixa, Marcacao from Loteictb"), QStringList{"0|"});
    EXPECT_TRUE(ui.hasMessage("Natureza nao cadastrada: 8888"));
    // Only invoices 123 and 124 post. Natures 5910 and the service order are left out silently, so
    // only the unregistered 8888 lands in skipped.
    EXPECT_EQ(result.invoicesPosted, 2);
    EXPECT_EQ(result.accountsCreated, 2);
    EXPECT_EQ(result.skipped.size(), 1);
}

TEST_F(InvoiceModel1PostingTest, ASecondRunPostsOnlyNewInvoicesUnlessToldToPostAgain)
{
    addInvoice({.number = 123});
    ui.expectConfirm("Confirma processamento", true);
    post(RepeatedInvoices::Ask);
    addInvoice({.number = 124});

    // Asked, answered No (the default): the new invoice only.
    ui.expectConfirm("Confirma processamento", true);
    // With one invoice already posted, the second question is answered No. Invoice 123 is counted
    // as already posted, and only 124's two lines are written.
    ui.expectConfirm("1 notas do período já têm lançamentos", false);
    auto result = post(RepeatedInvoices::Ask);
    EXPECT_EQ(result.alreadyPosted, 1);
    EXPECT_EQ(result.linesWritten, 2);
    // The command line without --again: refused without asking.
    ui.expectConfirm("Confirma processamento", true);
    // Refuse asks nothing more: both invoices now count as posted, and the line total stays at 2 +
    // 2 = 4.
    result = post(RepeatedInvoices::Refuse);
    EXPECT_EQ(result.alreadyPosted, 2);
    EXPECT_EQ(result.linesWritten, 0);
    EXPECT_EQ(count("Select count(*) from Loteictb"), 4);
    // --again: both doubled.
    ui.expectConfirm("Confirma processamento", true);
    // Append writes both invoices again, four more lines for eight in all.
    result = post(RepeatedInvoices::Append);
    EXPECT_EQ(result.linesWritten, 4);
    EXPECT_EQ(count("Select count(*) from Loteictb"), 8);
}

TEST_F(InvoiceModel1PostingTest, NothingIsWrittenUnconfirmedOrOnAccountZero)
{
    addInvoice({});
    ui.expectConfirm("Confirma processamento", false);
    // A No to the confirmation refuses the run.
    EXPECT_TRUE(post(RepeatedInvoices::Ask).refused);
    ui.expectConfirm("Confirma processamento", true);
    // Account 0 is refused even after a Yes, with its own message.
    EXPECT_TRUE(post(RepeatedInvoices::Ask, 0).refused);
    EXPECT_TRUE(ui.hasMessage("Conta não informada (Conta): nada foi gravado."));
    EXPECT_EQ(count("Select count(*) from Loteictb"), 0);
}

TEST_F(InvoiceModel1PostingTest, AnInvoiceWhoseCustomerIsNeitherRegisteredNorAnAccountIsListed)
{
    addInvoice({.number = 1, .customer = 999});
    addInvoice({.number = 2, .customer = 0});
    ui.expectConfirm("Confirma processamento", true);
    const auto result = post(RepeatedInvoices::Ask);
    EXPECT_EQ(count("Select count(*) from Loteictb"), 0);
    // An unregistered customer without an account and a zero customer are both listed with their
    // reason. Neither writes a line.
    EXPECT_EQ(result.skipped,
              (QStringList{"NF 000001*1 de 10/01/2025, cliente/fornecedor 999: cliente/fornecedor 999 não cadastrado e "
                           "sem conta",
                           "NF 000002*1 de 10/01/2025, cliente/fornecedor 0: nota sem cliente/fornecedor"}));
}

}  // namespace
