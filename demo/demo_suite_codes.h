#pragma once

// Codes of the other modules' code tables that the demo's documents use.
namespace demo::suite_codes {

// Tipod_cc
inline constexpr int docDuplicata = 1;  // posted to accounting
inline constexpr int docBoleto = 2;     // posted to accounting
inline constexpr int docCheque = 3;     // not posted

// Histcc
inline constexpr int histVenda = 1;
inline constexpr int histCompra = 2;
inline constexpr int histRecebimento = 10;     // settlement history (Tipo_Histo "1")
inline constexpr int histPagamento = 11;       // settlement history (Tipo_Histo "1")
inline constexpr int histJurosRecebidos = 20;  // posted as discount/interest (TipoContabil "D")
inline constexpr int histJurosPagos = 21;
inline constexpr int histDescontoConcedido = 22;
inline constexpr int histDescontoObtido = 23;
inline constexpr int histEstorno = 30;  // neither

// Natuoper (Cod_NatOpe); ComplNatOp is empty in the demo.
inline constexpr int natCompraRevenda = 1102;
inline constexpr int natCompraConsumo = 1556;
inline constexpr int natDevolucaoCliente = 1202;
inline constexpr int natVendaProducao = 5101;
inline constexpr int natVendaRevenda = 5102;
inline constexpr int natVendaForaEstado = 6102;
inline constexpr int natServico = 5933;
inline constexpr int natRemessa = 5949;  // generates no receivable, stays out of the cash book

}  // namespace demo::suite_codes
