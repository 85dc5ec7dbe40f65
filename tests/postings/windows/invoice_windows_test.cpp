// The cash and invoice posting windows: their fields reach the postings,
// and each ends its run as it should (the cash window stays open).

#include "postings/windows/cash_movement_window.h"
#include "postings/windows/invoice_model1_window.h"
#include "postings/windows/invoice_model2_window.h"
#include "postings/windows/service_order_window.h"

#include "postings/invoice_posting_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Three invoices on 10 January 2025: 123 of type 2 for customer 700 with nature 1102, 124 with
// nature 5102, and service order 125, whose 100 paid at once includes 40 of parts.
struct InvoiceWindowsTest : ::testing::Test, InvoicePostingFixture {
    InvoiceWindowsTest()
    {
        addInvoice({.number = 123, .type = 2, .customer = 700, .nature = 1102, .amount = 500.0, .system = "F"});
        addInvoice({.number = 124, .nature = 5102, .amount = 80.0});
        const Invoice order{.number = 125, .type = 3, .nature = 5933, .amount = 100.0, .historyState = 75};
        addInvoice(order);
        addItem(order, 1, 40.0);
        addInstalment(order, 1, day10, "A", 100.0, 1);
    }
    // Puts the same day in both date boxes. The template keyword is needed because findChild is
    // called on a dependent type.
    template <typename Window>
    static void typeDates(Window& window)
    {
        window.template findChild<QLineEdit*>("startDate")->setText("10/01/2025");
        window.template findChild<QLineEdit*>("endDate")->setText("10/01/2025");
    }
    template <typename Window>
    static void press(Window& window)
    {
        window.template findChild<QPushButton*>("actionButton")->click();
    }
};

// The account list shows names, first CAIXA, with the code kept in the model. After the run the
// window stays visible and its progress bar is back at 0. Invoice 123 credits account 10 with 500
// and 124 debits it with 80, in batches of type 5.
TEST_F(InvoiceWindowsTest, CashMovementPostsOnTheListedAccountAndStaysOpen)
{
    postings::CashMovementWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Grava movimento caixa");
    auto* account = window.findChild<QComboBox*>("account");
    EXPECT_EQ(account->currentText(), "CAIXA");  // the first account by code, shown by name
    // The model's first column holds the code, "10", while the combo shows the name.
    EXPECT_EQ(account->model()->index(0, 0).data().toString(), "10");
    window.show();
    typeDates(window);
    press(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.findChild<QProgressBar*>("progressBar")->value(), 0);
    EXPECT_EQ(rows("Select Cod_Reduz, D_C, Vlr_Contab from Loteictb where Tipo_Lote = 5 order by Autoincremento"),
              (QStringList{"10|1|500", "10|0|80"}));
    EXPECT_TRUE(ui.lastMessage().text.startsWith("Notas lançadas: 2"));
}

// The account box starts at "0". The window asks "Confirma processamento", closes after posting,
// and writes four lines of type 6.
TEST_F(InvoiceWindowsTest, Model1ConfirmsPostsTheTypedAccountAndCloses)
{
    postings::InvoiceModel1Window window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Gera movimento caixa");
    EXPECT_EQ(window.findChild<QLineEdit*>("account")->text(), "0");
    window.show();
    typeDates(window);
    window.findChild<QLineEdit*>("account")->setText("10");
    ui.expectConfirm("Confirma processamento", true);
    press(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(count("Select count(*) from Loteictb where Tipo_Lote = 6"), 4);
}

// Business 5 is added so that businessTypes12 has a second entry, and choosing it puts CodNegocio
// 5 on all four lines. Box 601 is debited against customer 700's credit, and box 401 credited
// against 345.
TEST_F(InvoiceWindowsTest, Model2PostsTheBoxesWithTheChosenBusinessAndCloses)
{
    add("Negocio", {{"Filial", 1}, {"CodNegocio", 5}, {"Descricao", "LOJA"}});
    postings::InvoiceModel2Window window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Le Movimento de Notas Fiscais de Saida");
    window.show();
    typeDates(window);
    window.findChild<QLineEdit*>("boxResale5102Cash")->setText("401");
    window.findChild<QLineEdit*>("boxEntries1102Cash")->setText("601");
    auto* business = window.findChild<QComboBox*>("businessTypes12");
    ASSERT_EQ(business->count(), 2);
    business->setCurrentIndex(1);
    press(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rows("Select Cod_Reduz, D_C, CodNegocio from Loteictb where Tipo_Lote = 2 order by Autoincremento"),
              (QStringList{"601|0|5", "700|1|5", "401|1|5", "345|0|5"}));
}

// Order 125 paid 100 at once with 40 of parts, which leaves 60 of labour on 501. The 40 of parts
// go on 401.
TEST_F(InvoiceWindowsTest, ServiceOrdersPostLabourAndPartsAndClose)
{
    postings::ServiceOrderWindow window(session, ui);
    EXPECT_EQ(window.windowTitle(), "Le Notas de Ordens de Serviço");
    window.show();
    typeDates(window);
    window.findChild<QLineEdit*>("labourCash")->setText("501");
    window.findChild<QLineEdit*>("partsCash")->setText("401");
    press(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rows("Select Cod_Reduz, Vlr_Contab from Loteictb where D_C = 1 order by Autoincremento"),
              (QStringList{"501|60", "401|40"}));
}

}  // namespace
