/*
 * Lists the grid columns of the batch entry windows as GridColumn values: a caption, a lambda that
 * turns one row into the text of its cell, an alignment and, for the period grid, a lambda that
 * gives the text colour. The columns show in the order of each list. Integer codes and money are
 * right-aligned, while dates and free text keep the left or default alignment. Account names come
 * from a function the caller passes in, which the name columns capture by value.
 */
#include "entries/windows/entry_grid_columns.h"

#include "common/dates.h"
#include "common/text_format.h"

#include <QColor>

namespace entries {

namespace {

constexpr Qt::Alignment right = Qt::AlignRight;

QString number(qint64 value)
{
    return QString::number(value);
}

// Every money column goes through this one helper, so all amounts share the formatting of
// formatNumberBr.
QString amount(const Money& value)
{
    return formatNumberBr(value);
}

}  // namespace

// The first three columns come from the batch key (branch, number, type). The totals columns show
// the debit and credit sums kept on the header row.
QList<GridColumn<BatchHeaderRow>> batchColumns()
{
    using R = BatchHeaderRow;
    return {
        {QStringLiteral("Filial"), [](const R& r) { return number(r.key.branch); }, right},
        {QStringLiteral("Numero Lote"), [](const R& r) { return number(r.key.number); }, right},
        {QStringLiteral("Tipo Lote"), [](const R& r) { return number(r.key.type); }, right},
        {QStringLiteral("Data Movimentação"), [](const R& r) { return formatDate(r.date); }},
        {QStringLiteral("Sistema"), [](const R& r) { return r.origin; }},
        {QStringLiteral("Total Lctos a Débito"), [](const R& r) { return amount(r.totals.debit); }, right},
        {QStringLiteral("Total Lctos a Crédito"), [](const R& r) { return amount(r.totals.credit); }, right},
    };
}

// The account name column calls accountName with the line's reduced code each time its text is
// needed. D / C shows the raw value of Side, the same numbering the panel's D/C list uses by
// position, so 0 is DEBITO and 1 is CREDITO.
QList<GridColumn<StoredLine>> batchLineColumns(AccountNames accountName)
{
    using R = StoredLine;
    return {
        {QStringLiteral("Movimento"), [](const R& r) { return number(r.id); }, right},
        {QStringLiteral("Item"), [](const R& r) { return r.line.item; }},
        {QStringLiteral("Cod Conta"), [](const R& r) { return number(r.line.account); }, right},
        {QStringLiteral("Desc. Conta"), [accountName](const R& r) { return accountName(r.line.account); }},
        {QStringLiteral("Historico"), [](const R& r) { return r.line.history; }},
        {QStringLiteral("Valor"), [](const R& r) { return amount(r.line.amount); }, right},
        {QStringLiteral("Data Mov"), [](const R& r) { return formatDate(r.line.date); }},
        {QStringLiteral("D / C"), [](const R& r) { return number(static_cast<int>(r.line.side)); }, right},
        {QStringLiteral("Historico 2"), [](const R& r) { return r.line.secondHistory; }},
        {QStringLiteral("Vlr Dolar"), [](const R& r) { return amount(r.line.dollarAmount); }, right},
        {QStringLiteral("Data Lançamento"), [](const R& r) { return formatDate(r.entered); }},
        {QStringLiteral("Cliente\\Fornecedor"), [](const R& r) { return number(r.line.customer); }, right},
        {QStringLiteral("Num Baixa"), [](const R& r) { return number(r.line.settlement); }, right},
        {QStringLiteral("Documento"), [](const R& r) { return r.line.document; }},
        {QStringLiteral("Cod Negocio"), [](const R& r) { return number(r.line.business); }, right},
        {QStringLiteral("Cheque"), [](const R& r) { return r.line.cheque; }},
        {QStringLiteral("Uso Interno (Velkor)"), [](const R& r) { return r.line.mark; }},
    };
}

// Every column gives an alignment explicitly because the colour comes after it. All columns but
// Conf share the one black colour lambda. Conf shows "Sim" in blue when the line is verified and
// "Não" in red otherwise. Dates here use the short-year format.
QList<GridColumn<StoredLine>> periodLineColumns(AccountNames accountName)
{
    using R = StoredLine;
    const auto black = [](const R&) { return QColor(Qt::black); };
    return {
        {QStringLiteral("Conf"), [](const R& r) { return r.verified ? QStringLiteral("Sim") : QStringLiteral("Não"); },
         Qt::AlignLeft, [](const R& r) { return QColor(r.verified ? Qt::blue : Qt::red); }},
        {QStringLiteral("Conta"), [accountName](const R& r) { return accountName(r.line.account); }, Qt::AlignLeft,
         black},
        {QStringLiteral("Histórico"), [](const R& r) { return r.line.history; }, Qt::AlignLeft, black},
        {QStringLiteral("Valor"), [](const R& r) { return amount(r.line.amount); }, right, black},
        {QStringLiteral("Data"), [](const R& r) { return formatDateShortYear(r.line.date); }, Qt::AlignLeft, black},
        {QStringLiteral("D_C"), [](const R& r) { return number(static_cast<int>(r.line.side)); }, right, black},
    };
}

}  // namespace entries
