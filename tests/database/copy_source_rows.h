#pragma once

// The rows the copy tests start from: an account with an accented name and
// a field added after the table was made, a balance whose amount needs
// every digit, and `lines` entry lines of one batch; with blankLast the last
// line has no date and no history.

#include "database/database.h"
#include "database/query.h"
#include "support/sign_on_fixture.h"

#include <QDate>

namespace testing_support {

inline void addCopySourceRows(db::Database& db, int lines, bool blankLast)
{
    addRow(db, "Contas", {{"Filial", 1}, {"Cod_Reduz", 10}, {"Nome", "CAIXA AÇÚCAR"}});
    addRow(db, "Slcon",
           {{"Filial", 1},
            {"Ano_Mes", "202403"},
            {"Cod_Reduz", 10},
            {"CodNegocio", 0},
            {"Sld_DebVlr", 4503599627.37},
            {"Sld_CreVlr", 0.29}});
    for (int i = 0; i < lines; ++i) {
        const bool blank = blankLast && i == lines - 1;
        addRow(db, "Loteictb",
               {{"Filial", 1},
                {"Num_Lote", 7},
                {"Tipo_Lote", 1},
                {"Ano_Mes", "202403"},
                {"Dt_Movim", blank ? QVariant() : QVariant(QDate(2024, 3, 10 + i))},
                {"Cod_Reduz", 10},
                {"D_C", i % 2},
                {"Vlr_Contab", 10.1234 + i},
                {"Historico", blank ? QString() : "PAGTO Nº " + QString::number(i)}});
    }
    db.addField("Contas", db::logical("Conferida"));
    db::Query mark(db, "Update Contas set Conferida = :v where Filial = 1");
    mark.bind("v", true);
    mark.exec();
}

}  // namespace testing_support
