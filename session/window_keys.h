/*
 * Names each function window by a fixed string key, one key per window instance. The keys are
 * plain constants, except for the register levels, whose key is built from the level number.
 * Windows that come in models or variants have one key per model, so each model is a separate
 * window.
 */
#pragma once

#include <QString>

namespace session {

// The window keys of the function windows, one per window instance.
namespace window_keys {
inline const QString centrosCusto = QStringLiteral("foCadCentroCusto");
inline const QString contas = QStringLiteral("foCadContas");
inline const QString filiais = QStringLiteral("foCadFilial");
inline const QString historicos = QStringLiteral("foCadHistoricos");
// movimento and movimentoPeriodo are separate keys, so the two movement windows are distinct
// instances.
inline const QString movimento = QStringLiteral("foMovContabil");
inline const QString movimentoPeriodo = QStringLiteral("foMovContabil2");
inline const QString negocios = QStringLiteral("foCadNegocios");
// A function and not a constant, because the key carries the level number; each level number gives
// its own key and so its own window.
QString nivel(int level);  // "foCadConNivel1" .. "foCadConNivel8"
inline const QString locais = QStringLiteral("foCadLocais");
inline const QString atualizaSaldos = QStringLiteral("foAtualizaSaldo");
inline const QString encerramento = QStringLiteral("foEncerraBalanco");
inline const QString depreciacao = QStringLiteral("foCalcDepreciacao");
inline const QString geraContasContratos = QStringLiteral("foGeraContaContratos");
inline const QString gravaMovimentoCaixa = QStringLiteral("foGravaMovimentoCaixa");
inline const QString gravaDuplicatas = QStringLiteral("foGravaDuplicatas");
inline const QString gravaDescontoJuros = QStringLiteral("foGravaDescontoJuros");
inline const QString gravaFomento = QStringLiteral("foGravaFomento");
// A distinct key for the variant form of the fomento window, separate from gravaFomento.
inline const QString gravaFomentoVariante78 = QStringLiteral("foGravaFomentoTrevalsa");
// The three output-invoice models each have their own key and window.
inline const QString notasSaidaModelo1 = QStringLiteral("foLeMovimentoNotasFiscais");
inline const QString notasSaidaModelo2 = QStringLiteral("foLeMovNFSaidas");
inline const QString notasSaidaModelo3 = QStringLiteral("foLeNotasOrdemServico");
// The two ledger queries are separate windows, each with its own key.
inline const QString consultaRazao = QStringLiteral("foConsRazao");
inline const QString consultaRazao2 = QStringLiteral("foConsRazao2");
// The three trial-balance report models each have their own key and window.
inline const QString balanceteModelo1 = QStringLiteral("foRelBalancete");
inline const QString balanceteModelo2 = QStringLiteral("foRelBalancete2");
inline const QString balanceteModelo3 = QStringLiteral("foRelBalancete3");
inline const QString relCadHistoricos = QStringLiteral("foRelCadHistoricos");
inline const QString diario = QStringLiteral("foRelDiario");
inline const QString demonstrativo = QStringLiteral("foRelDemonstrativo");
inline const QString planoContas = QStringLiteral("foRelPlanoContas");
inline const QString razao = QStringLiteral("foRelRazao");
inline const QString balancete12Meses = QStringLiteral("foRelBalancete12Meses");
inline const QString balanco = QStringLiteral("foRelBalanco");
inline const QString livroCaixa = QStringLiteral("foRelLivroCaixa");
inline const QString planilhaDepreciacao = QStringLiteral("foRelPlanilhaDeprec");
inline const QString bensImobilizado = QStringLiteral("foRelBensImobilizado");
// The two transfer functions, entries and chart of accounts, are separate windows with separate
// keys.
inline const QString transfereLancamentos = QStringLiteral("foTransfereContabilidade");
inline const QString transferePlanoContas = QStringLiteral("foTransContas");
inline const QString gravaClassificacaoDre = QStringLiteral("foGravaClassDRE");
inline const QString geraLotesPelosItens = QStringLiteral("foGeraLotePelosItens");
inline const QString leMovimentoOutraEmpresa = QStringLiteral("foLeMovOutraEmpresa");
inline const QString excluiLancamentosConta310 = QStringLiteral("foBacaCta310Dorvan");
inline const QString copiaLoteMesSeguinte = QStringLiteral("foCopiarLoteMesSeguinte");
inline const QString apagaLancamentosPeriodo = QStringLiteral("foApagaLanctoPorPeriodo");
inline const QString corrigeFactoring = QStringLiteral("foCorrigeLancConRecFactoring");
inline const QString exportaContasImobilizado = QStringLiteral("foExportaContasImob");
inline const QString exportaMovimentos = QStringLiteral("foExportaMovContabil");
}  // namespace window_keys

}  // namespace session
