#include "database/database.h"
#include "database/query.h"
#include "support/sign_on_fixture.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// The typed readers take a plain column's value from the row as the engine
// holds it; each must give what the typed value gives, for a table's
// field and for a computed column alike.
TEST(QueryReaders, EachReaderAgreesWithTheTypedValueOnEveryKindOfColumn)
{
    testing_support::TempCompany company;
    testing_support::addRow(company.db(), "Contas",
                            {{"Filial", 1},
                             {"Cod_Reduz", 7},
                             {"Nome", "CAIXA ÇÃO"},
                             {"Data_Aquis", QDate(2025, 6, 30)},
                             {"PercDeprAno", 12.5},
                             {"VidaUtil", 120},
                             {"CreditaIcms", true}});
    db::Query q(company.db(), "Select Cod_Reduz, Nome, Data_Aquis, PercDeprAno, VidaUtil, CreditaIcms, Cod_CCusto, "
                              "Cod_Reduz * 2 as Dobro, Nome || '!' as Grito, PercDeprAno * 2 as Taxa, "
                              "coalesce(Cod_CCusto, Cod_CCusto) as Nada from Contas where Filial = :Filial");
    q.bind("Filial", 1);
    q.open();
    ASSERT_FALSE(q.eof());

    EXPECT_EQ(q.asInteger("Cod_Reduz"), 7);
    EXPECT_EQ(q.asInteger("VidaUtil"), 120);
    EXPECT_EQ(q.value("VidaUtil").typeId(), QMetaType::Int);
    EXPECT_EQ(q.asInteger("Dobro"), 14);
    EXPECT_EQ(q.asString("Nome"), "CAIXA ÇÃO");
    EXPECT_EQ(q.asString("Grito"), "CAIXA ÇÃO!");
    EXPECT_EQ(q.asString("Data_Aquis"), "30/06/2025");
    EXPECT_EQ(q.asDate("Data_Aquis"), QDate(2025, 6, 30));
    EXPECT_EQ(q.value("Data_Aquis").toDate(), QDate(2025, 6, 30));
    EXPECT_DOUBLE_EQ(q.asDouble("PercDeprAno"), 12.5);
    EXPECT_DOUBLE_EQ(q.asDouble("Taxa"), 25.0);
    EXPECT_EQ(q.asInteger("CreditaIcms"), 1);
    EXPECT_EQ(q.asString("CreditaIcms"), q.value("CreditaIcms").toString());
    EXPECT_FALSE(q.isNull("Nome"));
    for (const char* blank : {"Cod_CCusto", "Nada"}) {
        EXPECT_TRUE(q.isNull(blank)) << blank;
        EXPECT_EQ(q.asString(blank), QString()) << blank;
        EXPECT_EQ(q.asInteger(blank), 0) << blank;
        EXPECT_FALSE(q.asDate(blank).isValid()) << blank;
    }
    EXPECT_THROW(q.asString("Inexistente"), db::EngineError);

    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.value("Nome").isValid());
}

// A null text bound to a parameter is NULL, as Qt's drivers bind it: it
// meets no row, where an empty text meets the blank ones.
TEST(QueryReaders, ANullTextIsBoundAsNullAndAnEmptyOneAsText)
{
    testing_support::TempCompany company;
    testing_support::addRow(company.db(), "Contas", {{"Filial", 1}, {"Cod_Reduz", 7}, {"Nome", "CAIXA"}});
    const auto count = [&](const QString& centre) {
        db::Query q(company.db(), "Select count(*) as N from Contas where coalesce(Cod_CCusto, '') = :Centro");
        q.bind("Centro", centre);
        q.open();
        return q.asInteger("N");
    };
    EXPECT_EQ(count(QString()), 0);
    EXPECT_EQ(count(QStringLiteral("")), 1);
}

}  // namespace
