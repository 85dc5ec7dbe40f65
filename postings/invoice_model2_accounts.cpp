/*
 * Maps an invoice's nature-of-operation code to the account box of model 2 that posts it. One
 * static table lists the eight rows, each with its cash and term boxes. The output and entry
 * lookups test fixed code lists in order and pick the row's cash or term box. Codes found in no
 * list return nullopt.
 */
#include "postings/invoice_model2_accounts.h"

#include <algorithm>
#include <initializer_list>

namespace postings {

namespace {

// A linear search is enough, because each list holds at most thirteen codes.
bool oneOf(qint64 nature, std::initializer_list<qint64> codes)
{
    return std::find(codes.begin(), codes.end(), nature) != codes.end();
}

Model2Box pick(const Model2Row& row, bool term)
{
    return term ? row.term : row.cash;
}

// These indexes must follow the order of the rows array below. Reordering either one sends natures
// to the wrong boxes.
enum RowIndex { Labour, Sales, Resale, SupplierReturnsRow, Entries1101, Entries1102, CustomerReturnsRow, Consumption };

}  // namespace

const std::array<Model2Row, 8>& model2Rows()
{
    using B = Model2Box;
    // The function-local static is built once, on first use, and returned by reference to every
    // caller.
    static const std::array<Model2Row, 8> rows{{
        {QStringLiteral("Mão-de-Obra À Vista"), B::LabourCash, B::LabourTerm, QStringLiteral("labour"), true},
        {QStringLiteral("Vendas (5101)  À Vista"), B::SalesCash, B::SalesTerm, QStringLiteral("sales-5101"), true},
        {QStringLiteral("Revenda (5102) À Vista"), B::ResaleCash, B::ResaleTerm, QStringLiteral("resale-5102"), true},
        {QStringLiteral("Devol. (5201) a fornecedores"), B::SupplierReturns, B::SupplierReturns,
         QStringLiteral("supplier-returns"), true},
        {QStringLiteral("Entradas (1101) À Vista"), B::Entries1101Cash, B::Entries1101Term,
         QStringLiteral("entries-1101"), false},
        {QStringLiteral("Entradas (1102) À Vista"), B::Entries1102Cash, B::Entries1102Term,
         QStringLiteral("entries-1102"), false},
        {QStringLiteral("Devol. (1201) de clientes"), B::CustomerReturns, B::CustomerReturns,
         QStringLiteral("customer-returns"), false},
        {QStringLiteral("Consumo. (1556)  a vista"), B::ConsumptionCash, B::ConsumptionTerm,
         QStringLiteral("consumption-1556"), false},
    }};
    return rows;
}

bool isReturnToSuppliers(qint64 nature)
{
    return oneOf(nature, {532, 632, 5202, 6202, 5201, 6201});
}

std::optional<Model2Box> model2OutputBox(qint64 nature, bool term, int variant)
{
    const auto& rows = model2Rows();
    // The labour ranges are 5120–5130 and 6120–6130, without 5122 and 6122. So 5125 goes to
    // labour, while 5122 falls through to the next test.
    const bool labourRange = (nature >= 5120 && nature <= 5130) || (nature >= 6120 && nature <= 6130);
    if ((labourRange && nature != 5122 && nature != 6122) || oneOf(nature, {5933, 6933}))
        return pick(rows[Labour], term);
    // For example, 5122 with variant 21 posts to labour, and with any other variant it posts to
    // sales.
    if (oneOf(nature, {5122, 6122}))
        return pick(rows[variant == 21 ? Labour : Sales], term);
    if (oneOf(nature, {511, 611, 5101, 6101, 5118, 6118}))
        return pick(rows[Sales], term);
    if (oneOf(nature, {512, 612, 5102, 5922, 6102, 6922, 5405, 5403, 5401, 5116, 6116, 5119, 6119}))
        return pick(rows[Resale], term);
    // Both boxes of the return row are SupplierReturns, so term does not affect these natures.
    if (isReturnToSuppliers(nature))
        return pick(rows[SupplierReturnsRow], term);
    return std::nullopt;
}

std::optional<Model2Box> model2EntryBox(qint64 nature, bool term, bool supplierInvoice)
{
    const auto& rows = model2Rows();
    if (oneOf(nature, {111, 211, 311, 1101, 2101, 3101}))
        return pick(rows[Entries1101], term);
    if (oneOf(nature, {112, 212, 312, 1102, 2102, 3102}))
        return pick(rows[Entries1102], term);
    if (oneOf(nature, {1201, 1202, 2201, 2202}))
        return pick(rows[CustomerReturnsRow], term);
    // For any other system, 1556 gets no box, and the caller skips the invoice.
    if (nature == 1556 && supplierInvoice)
        return pick(rows[Consumption], term);
    return std::nullopt;
}

}  // namespace postings
