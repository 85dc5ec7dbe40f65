#pragma once

#include <QString>

#include <array>
#include <optional>

// The account boxes of "Le Movimento de Notas Fiscais de Saida" and the
// nature-of-operation codes each row of them posts.
namespace postings {

enum class Model2Box {
    LabourCash,
    LabourTerm,
    SalesCash,
    SalesTerm,
    ResaleCash,
    ResaleTerm,
    SupplierReturns,
    Entries1101Cash,
    Entries1101Term,
    Entries1102Cash,
    Entries1102Term,
    CustomerReturns,
    ConsumptionCash,
    ConsumptionTerm,
};
inline constexpr int model2BoxCount = 14;

// A row of the group " Contas ": its label, its cash box and its term box
// (the same box for the rows that have one), and the command line's name.
struct Model2Row {
    QString label;
    Model2Box cash;
    Model2Box term;
    QString key;  // "labour": --labour-cash and --labour-term; one box: --KEY
    bool outputSide = true;
    bool single() const { return cash == term; }
};
const std::array<Model2Row, 8>& model2Rows();

// The box posting an output invoice (sale, return to suppliers) of the
// nature; nullopt when no output row has the nature. `variant` is the
// branch variant code: with 21 the natures 5122 and 6122 go to the labour
// row, otherwise to the sales (5101) row.
std::optional<Model2Box> model2OutputBox(qint64 nature, bool term, int variant);

// The box posting an entry invoice (purchase, return from customers);
// 1556 only for a supplier invoice.
std::optional<Model2Box> model2EntryBox(qint64 nature, bool term, bool supplierInvoice);

// Returns to suppliers: their due dates do not make a sale a term one.
bool isReturnToSuppliers(qint64 nature);

}  // namespace postings
