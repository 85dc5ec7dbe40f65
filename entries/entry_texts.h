/*
 * Fixed Portuguese texts of the batch entry windows and their command line, kept as inline
 * constants so that every window shows the same wording. The one parameterised message quotes the
 * amount the user typed.
 */
#pragma once

#include <QString>

// The messages of the batch entry windows and their command line.
namespace entries::entry_text {

inline const QString reservedType =
    QStringLiteral("Tipo de lote 99 é reservado, logo não pode receber lançamentos manuais!!!");
inline const QString batchTooLarge = QStringLiteral("Lote maior 99999999");
inline const QString batchBlank = QStringLiteral("Numero do lote em branco");
inline const QString typeBlank = QStringLiteral("Tipo do lote em branco");
inline const QString accountBlank = QStringLiteral("Conta nao pode ser em branco");
// These three account messages differ only in letter case; each box keeps its own exact text.
inline const QString accountMissing = QStringLiteral("Codigo Da Conta Nao Cadastrada");
inline const QString counterpartMissing = QStringLiteral("Codigo da conta nao cadastrada");
inline const QString otherAccountMissing = QStringLiteral("Codigo Da Conta nao Cadastrada");
inline const QString historyMissing = QStringLiteral("Codigo do historico nao cadastrado");
inline const QString customerMissing = QStringLiteral("Codigo Do Cliente nao Cadastrado");
inline const QString sideMissing = QStringLiteral("Falta definir Debito/Credito");
inline const QString dateBlank = QStringLiteral("Data em branco");
inline const QString unbalanced = QStringLiteral("Saldo do lote nao fecha");
inline const QString totalsFailed = QStringLiteral("Erro ao atualizar o saldo do lote...");
// Questions asked through the user interface before a deletion goes ahead.
inline const QString confirmLineDeletion = QStringLiteral("Confirma exclusao do lançamento ?");
inline const QString confirmBatchDeletion = QStringLiteral("Confirma exclusao do lote ?");
inline const QString allLinesGo = QStringLiteral("Todos os lancamentos do lote serao excluidos");
inline const QString closeToApply = QStringLiteral("Para concluir esta alteração, a tela deverá ser fechada!!!");

// An amount that is not a positive number of at most two decimals.
inline QString invalidAmount(const QString& typed)
{
    // %1 receives the amount's box text exactly as typed, so the user sees what was refused.
    return QStringLiteral("Valor invalido: \"%1\" (informe um valor positivo com ate duas casas decimais)").arg(typed);
}

}  // namespace entries::entry_text
