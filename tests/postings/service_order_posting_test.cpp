// Service orders (invoices model 3): labour and parts as separate pairs of
// lines in day batches of type 2 marked "OO", replaced by a second run.

#include "postings/service_order_posting.h"

#include "invoice_posting_fixture.h"

#include <gtest/gtest.h>

namespace {

using postings::ServiceOrderFields;
using postings::ServiceOrderPosting;

// Each run posts the single day day10. The tests show 501 taking the labour and 401 taking the
// parts of orders paid at once.
struct ServiceOrderPostingTest : ::testing::Test, InvoicePostingFixture {
    // The order the tests share: 1000 in total, type 3, nature 5933, history state 75.
    static inline const Invoice order{.number = 88, .type = 3, .nature = 5933, .amount = 1000.0, .historyState = 75};

    postings::InvoicePostingResult post()
    {
        return ServiceOrderPosting(session, ui, today).run(ServiceOrderFields{day10, day10, 501, 502, 401, 402});
    }
    // Reads the lines in insertion order, so the order of the pairs is checked too.
    QStringList pairs()
    {
        return rows("Select Cod_Reduz, D_C, Vlr_Contab, CodNegocio, Marcacao from Loteictb order by Autoincremento");
    }
};

// Items of 200 and 100 make 300 of parts, and labour is what is left of the 1000 instalment, 700.
// Each pair credits its box and debits customer 345, with business 1 and mark OO.
TEST_F(ServiceOrderPostingTest, LabourAndPartsOfAnOrderPaidAtOnceGoToTheCashBoxesAndARerunReplacesThem)
{
    addInvoice(order);
    addItem(order, 1, 200.0);
    addItem(order, 2, 100.0);
    addInstalment(order, 1, day10, "A", 1000.0, 1);

    for (int run = 1; run <= 2; ++run) {
        const auto result = post();
        // On the second run the four lines of the first one are removed and counted as replaced,
        // and the same four lines come back.
        EXPECT_EQ(result.linesReplaced, run == 1 ? 0 : 4);
        EXPECT_EQ(pairs(), (QStringList{"501|1|700|1|OO", "345|0|700|1|OO", "401|1|300|1|OO", "345|0|300|1|OO"}));
    }
    // The credit's history adds the customer's name. The document field joins the zero-padded
    // number, the type and the day.
    EXPECT_EQ(lines(2).value(0), "20250110|501|1|700|NF.NUMERO: 88 CLIENTE ALFA|000088*3*20250110|345");
    EXPECT_EQ(lines(2).value(1), "20250110|345|0|700|NF.NUMERO: 88|000088*3*20250110|345");
}

// Parts of 300 exceed the 250 received, so there is no labour pair, and the parts pair keeps the
// full 300.
TEST_F(ServiceOrderPostingTest, ReceivablesBelowThePartsGiveNoLabour)
{
    addInvoice(order);
    addItem(order, 1, 300.0);
    addInstalment(order, 1, day10, "A", 250.0, 1);
    post();
    EXPECT_EQ(pairs(), (QStringList{"401|1|300|1|OO", "345|0|300|1|OO"}));
}

// Instalments of kind "P", on term, use the fixed accounts 73 for labour and 75 for parts, with
// business 88, in place of the typed boxes.
TEST_F(ServiceOrderPostingTest, AnotherDocumentKindOnTermUsesTheFixedAccountsAndBusiness88)
{
    addInvoice(order);
    addItem(order, 1, 300.0);
    addInstalment(order, 1, day10.addDays(30), "P", 500.0, 1);
    addInstalment(order, 2, day10.addDays(60), "P", 500.0, 2);  // the last one decides the kind
    post();
    EXPECT_EQ(pairs(), (QStringList{"73|1|700|88|OO", "345|0|700|88|OO", "75|1|300|88|OO", "345|0|300|88|OO"}));
}

// Orders of type 1, of history state 0 or of customer 30000 are neither posted nor listed as
// skipped.
TEST_F(ServiceOrderPostingTest, OnlyServiceOrdersOfHistoryState75AndNot30000ArePosted)
{
    add("Clifor", {{"Filial", 1}, {"Cod_Clifor", 30000}, {"Nome", "CONSUMIDOR"}});
    for (const Invoice& other :
         {Invoice{.number = 1, .type = 1, .historyState = 75}, Invoice{.number = 2, .type = 3, .historyState = 0},
          Invoice{.number = 3, .type = 3, .customer = 30000, .historyState = 75}}) {
        addInvoice(other);
        addItem(other, 1, 10.0);
    }
    const auto result = post();
    EXPECT_EQ(count("Select count(*) from Loteictb"), 0);
    EXPECT_TRUE(result.skipped.isEmpty());
}

}  // namespace
