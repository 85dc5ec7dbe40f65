/*
 * Builds the accounting module's menu once, as a static tree of MenuItem values, and answers
 * questions about it. It gives the flat list of leaf entries, finds an entry by key, picks the
 * window key for a branch variant, and checks visibility and guards. Submenus hold their items by
 * value, so the pointers from accountingMenuEntries and findMenuEntry point into the static tree
 * and stay valid for the life of the program. The builder helpers take and return items by value,
 * so a guard or a visibility rule wraps an entry as a nested call.
 */
#include "session/accounting_menu.h"

#include "common/ui_port.h"
#include "session/program_settings.h"
#include "session/session_context.h"

#include <stdexcept>

namespace session {

namespace {

// Builds a leaf with a key, a menu caption, and the window it opens with that window's caption;
// action and guard keep MenuItem's defaults.
MenuItem entry(const QString& key, const QString& caption, const QString& windowKey, const QString& windowCaption)
{
    MenuItem item;
    item.key = key;
    item.caption = caption;
    item.windowKey = windowKey;
    item.windowCaption = windowCaption;
    return item;
}

// A leaf that is listed in the menu but has action NoAction and no window key.
MenuItem withoutAction(const QString& key, const QString& caption)
{
    MenuItem item;
    item.key = key;
    item.caption = caption;
    item.action = MenuAction::NoAction;
    return item;
}

// A submenu carries only its caption and its children, with no key or window of its own.
MenuItem menu(const QString& caption, std::vector<MenuItem> items)
{
    MenuItem item;
    item.caption = caption;
    item.submenu = std::move(items);
    return item;
}

// Takes the item by value and returns the changed copy, so calls nest, as in
// visibleOnlyFor(accessChecked(entry(...), 0), 8).
MenuItem accessChecked(MenuItem item, int functionNumber)
{
    item.guard.kind = MenuGuard::Kind::AccessCheck;
    item.guard.functionNumber = functionNumber;
    return item;
}

// Sets the one branch variant at which the entry is shown; isEntryVisible hides it at every other
// variant.
MenuItem visibleOnlyFor(MenuItem item, int variant)
{
    item.visibleOnlyForVariant = variant;
    return item;
}

// The Cadastros submenu in display order, with Sair last.
std::vector<MenuItem> cadastros()
{
    namespace w = window_keys;
    // Uses the same window key and window caption as the Contas entry; only captionBeforeShow
    // tells the two entries apart.
    MenuItem depreciationAccounts = entry(entry_keys::contasDepreciacao, QStringLiteral("Contas de Depreciação"),
                                          w::contas, QStringLiteral("Velkor - Cadastro de Contas"));
    depreciationAccounts.captionBeforeShow = QStringLiteral("Cadastro de Contas de Depreciação");

    std::vector<MenuItem> levels;
    // Levels 1 to 8 give keys "nivel1" to "nivel8" and captions "Nivel 1" to "Nivel 8", each with
    // its own window from w::nivel(level).
    for (int level = 1; level <= 8; ++level)
        levels.push_back(entry(QStringLiteral("nivel%1").arg(level), QStringLiteral("Nivel %1").arg(level),
                               w::nivel(level), QStringLiteral("Cadastro de Nivel %1").arg(level)));

    // Sair has the Exit action and no window key.
    MenuItem exit;
    exit.key = entry_keys::sair;
    exit.caption = QStringLiteral("Sair");
    exit.action = MenuAction::Exit;

    std::vector<MenuItem> items;
    items.push_back(entry(QStringLiteral("centrosCusto"), QStringLiteral("Centros de Custo"), w::centrosCusto,
                          QStringLiteral("Cadastro de Centros de Custo")));
    items.push_back(
        entry(entry_keys::contas, QStringLiteral("Contas"), w::contas, QStringLiteral("Velkor - Cadastro de Contas")));
    items.push_back(depreciationAccounts);
    items.push_back(
        entry(QStringLiteral("empresa"), QStringLiteral("Empresa"), w::filiais, QStringLiteral("Cadastro de Filiais")));
    items.push_back(entry(QStringLiteral("historicos"), QStringLiteral("Historicos"), w::historicos,
                          QStringLiteral("Cadastro de Historicos")));
    items.push_back(withoutAction(QStringLiteral("moeda"), QStringLiteral("Moeda")));
    // Movimento/Lancamento passes only after the access check of function 111.
    items.push_back(accessChecked(entry(entry_keys::movimento, QStringLiteral("Movimento/Lancamento"), w::movimento,
                                        QStringLiteral("Movimento da Contabilidade")),
                                  111));
    items.push_back(entry(QStringLiteral("movimentoPeriodo"), QStringLiteral("Movimento por periodo"),
                          w::movimentoPeriodo, QStringLiteral("Movimento da Contabilidade 2")));
    items.push_back(entry(QStringLiteral("negocios"), QStringLiteral("Negocios"), w::negocios,
                          QStringLiteral("Velkor - Cadastro de Negocios")));
    // levels is moved into the submenu and is not used again.
    items.push_back(menu(QStringLiteral("Niveis"), std::move(levels)));
    items.push_back(withoutAction(QStringLiteral("tabelaCompras"), QStringLiteral("Tabela de Compras")));
    items.push_back(withoutAction(QStringLiteral("valorMoeda"), QStringLiteral("Valor da Moeda")));
    items.push_back(
        entry(QStringLiteral("locais"), QStringLiteral("Locais"), w::locais, QStringLiteral("Cadastro de Locais")));
    items.push_back(exit);
    return items;
}

std::vector<MenuItem> atualizacao()
{
    namespace w = window_keys;
    const QString duplicatesCaption = QStringLiteral("Gravacao das duplicatas na contabilidade");
    // Le Baixas opens the same window and caption as Le Duplicatas; presetAfterShow is what sets
    // it apart.
    MenuItem settlements =
        entry(entry_keys::leBaixas, QStringLiteral("Le Baixas"), w::gravaDuplicatas, duplicatesCaption);
    settlements.presetAfterShow = true;
    MenuItem factoring = entry(QStringLiteral("leFomento"), QStringLiteral("Le Fomento"), w::gravaFomento,
                               QStringLiteral("Grava Fomento Contabilidade"));
    // At branch variant 78, windowKeyFor returns gravaFomentoVariante78; at every other variant it
    // returns gravaFomento.
    factoring.variantWindowCode = 78;
    factoring.variantWindowKey = w::gravaFomentoVariante78;

    std::vector<MenuItem> invoices;
    invoices.push_back(entry(QStringLiteral("notasSaidaModelo1"), QStringLiteral("Modelo 1"), w::notasSaidaModelo1,
                             QStringLiteral("Gera movimento caixa")));
    invoices.push_back(entry(QStringLiteral("notasSaidaModelo2"), QStringLiteral("Modelo 2"), w::notasSaidaModelo2,
                             QStringLiteral("Le Movimento de Notas Fiscais de Saida")));
    invoices.push_back(entry(QStringLiteral("notasSaidaModelo3"), QStringLiteral("Modelo 3"), w::notasSaidaModelo3,
                             QStringLiteral("Le Notas de Ordens de Serviço")));

    std::vector<MenuItem> items;
    items.push_back(entry(QStringLiteral("atualizaSaldos"), QStringLiteral("Atualiza Saldos"), w::atualizaSaldos,
                          QStringLiteral("Atualização de Saldos")));
    items.push_back(entry(QStringLiteral("encerramento"), QStringLiteral("Encerramento do Balanço"), w::encerramento,
                          QStringLiteral("Velkor - Encerramento do Balanço :")));
    items.push_back(entry(QStringLiteral("depreciacao"), QStringLiteral("Depreciação"), w::depreciacao,
                          QStringLiteral("Cálculo da Depreciação Mensal")));
    items.push_back(entry(QStringLiteral("geraContasContratos"), QStringLiteral("Gera Contas Pelos Contratos"),
                          w::geraContasContratos, QStringLiteral("Gera Contas Pelos Contratos")));
    items.push_back(entry(QStringLiteral("gravaMovimentoCaixa"), QStringLiteral("Grava movimento caixa"),
                          w::gravaMovimentoCaixa, QStringLiteral("Grava movimento caixa")));
    items.push_back(settlements);
    items.push_back(entry(QStringLiteral("leDescontoJuros"), QStringLiteral("Le Desconto / Juros"),
                          w::gravaDescontoJuros, QStringLiteral("Gravacao dos descontos e juros contabilidade")));
    items.push_back(
        entry(entry_keys::leDuplicatas, QStringLiteral("Le Duplicatas"), w::gravaDuplicatas, duplicatesCaption));
    items.push_back(factoring);
    // The three invoice models are nested one level deeper, under Le Notas Fiscais de Saida.
    items.push_back(menu(QStringLiteral("Le Notas Fiscais de Saida"), std::move(invoices)));
    return items;
}

std::vector<MenuItem> consulta()
{
    namespace w = window_keys;
    // Consulta has two leaves and no submenu.
    return {entry(QStringLiteral("consultaRazao"), QStringLiteral("Consulta Razao"), w::consultaRazao,
                  QStringLiteral("Consulta Razao")),
            entry(QStringLiteral("consultaRazao2"), QStringLiteral("Consulta razão 2"), w::consultaRazao2,
                  QStringLiteral("Consulta razão"))};
}

std::vector<MenuItem> relatorios()
{
    namespace w = window_keys;
    std::vector<MenuItem> trialBalances;
    trialBalances.push_back(entry(QStringLiteral("balanceteModelo1"), QStringLiteral("Modelo 1"), w::balanceteModelo1,
                                  QStringLiteral("Emissao do Balancete")));
    trialBalances.push_back(entry(QStringLiteral("balanceteModelo2"), QStringLiteral("Modelo 2"), w::balanceteModelo2,
                                  QStringLiteral("Emissao do Balancete 2")));
    trialBalances.push_back(entry(QStringLiteral("balanceteModelo3"), QStringLiteral("Modelo 3"), w::balanceteModelo3,
                                  QStringLiteral("Emissao do Balancete - 3 (Depreciação)")));

    std::vector<MenuItem> items;
    // The three trial-balance models form a submenu at the top of Relatorios.
    items.push_back(menu(QStringLiteral("Emissao Balancete"), std::move(trialBalances)));
    items.push_back(entry(QStringLiteral("relCadHistoricos"), QStringLiteral("Emissao Cadastro de Historicos"),
                          w::relCadHistoricos, QStringLiteral("Relatorio do Cadastro de Historicos")));
    items.push_back(
        entry(QStringLiteral("diario"), QStringLiteral("Emissao Diario"), w::diario, QStringLiteral("Emissao Diario")));
    items.push_back(entry(QStringLiteral("demonstrativo"), QStringLiteral("Emissão D.R.E"), w::demonstrativo,
                          QStringLiteral("Demonstrativo de Resultado")));
    items.push_back(entry(QStringLiteral("planoContas"), QStringLiteral("Emissao Plano de Contas"), w::planoContas,
                          QStringLiteral("Emissao do Plano de Contas")));
    items.push_back(
        entry(QStringLiteral("razao"), QStringLiteral("Emissao Razao"), w::razao, QStringLiteral("Emissao do Razao")));
    items.push_back(entry(QStringLiteral("balancete12Meses"), QStringLiteral("Emissão Balancete 12 Meses"),
                          w::balancete12Meses, QStringLiteral("Balancete 12 meses")));
    items.push_back(entry(QStringLiteral("balanco"), QStringLiteral("Emissão Balanço"), w::balanco,
                          QStringLiteral("Emissão do Balanço")));
    items.push_back(entry(QStringLiteral("livroCaixa"), QStringLiteral("Emissão Livro Caixa"), w::livroCaixa,
                          QStringLiteral("Livro Caixa")));
    items.push_back(entry(QStringLiteral("planilhaDepreciacao"), QStringLiteral("Emissão Planilha da Depreciação"),
                          w::planilhaDepreciacao, QStringLiteral("Planilha de Lançamentos da Depreciação")));
    items.push_back(entry(QStringLiteral("bensImobilizado"), QStringLiteral("Relação de Bens do Imobilizado"),
                          w::bensImobilizado, QStringLiteral("Relatório de Bens do Imobilizado")));
    return items;
}

std::vector<MenuItem> utilitarios()
{
    namespace w = window_keys;
    MenuItem correction =
        entry(QStringLiteral("corrigeFactoring"), QStringLiteral("Corrige Lanç. Contas Receber Factoring"),
              w::corrigeFactoring, QStringLiteral("Corrige Lançamentos Contas Receber Factoring"));
    // An AccessCode guard compares a typed code with the setting under factoringCorrectionCodeKey,
    // or with factoringCorrectionCodeDefault when the session has no settings.
    correction.guard.kind = MenuGuard::Kind::AccessCode;
    correction.guard.settingKey = menu_settings::factoringCorrectionCodeKey;
    correction.guard.defaultCode = menu_settings::factoringCorrectionCodeDefault;

    MenuItem exportEntries =
        entry(QStringLiteral("exportaMovimentos"), QStringLiteral("Exporta Cadastros e Movimentos Contabeis"),
              w::exportaMovimentos, QStringLiteral("Velkor - Exportação de Movimentos Contábeis :"));
    // Only this entry sets modalNewEachTime.
    exportEntries.modalNewEachTime = true;

    std::vector<MenuItem> items;
    items.push_back(entry(QStringLiteral("transfereLancamentos"), QStringLiteral("Transfere Lançamentos"),
                          w::transfereLancamentos, QStringLiteral("Transfere contabilidade")));
    items.push_back(entry(QStringLiteral("transferePlanoContas"), QStringLiteral("Transfere Plano de Contas"),
                          w::transferePlanoContas, QStringLiteral("Transfere Contas")));
    items.push_back(entry(QStringLiteral("gravaClassificacaoDre"), QStringLiteral("Grava Classificação Demonstrativo"),
                          w::gravaClassificacaoDre, QStringLiteral("Gera Classificação D.R.E")));
    items.push_back(entry(QStringLiteral("geraLotesPelosItens"), QStringLiteral("Gera Lotes Pelos Itens"),
                          w::geraLotesPelosItens, QStringLiteral("Gera Lotes Pelos Itens")));
    items.push_back(entry(QStringLiteral("leMovimentoOutraEmpresa"), QStringLiteral("Le movimento outras empresas"),
                          w::leMovimentoOutraEmpresa, QStringLiteral("Le movimento contabil outra empresa")));
    // Shown only at branch variant 8, and guarded by the access check of function number 0.
    items.push_back(visibleOnlyFor(
        accessChecked(entry(QStringLiteral("excluiLancamentosConta310"),
                            QStringLiteral("Exclui lanç.cta.310 e contra-partida"), w::excluiLancamentosConta310,
                            QStringLiteral("Exclui lançamentos da conta 310 e contra-partida")),
                      0),
        8));
    items.push_back(entry(QStringLiteral("copiaLoteMesSeguinte"), QStringLiteral("Copiar lote para o mes seguinte"),
                          w::copiaLoteMesSeguinte, QStringLiteral("Copia lote para o mes seguinte")));
    // Apaga lançamentos de um período passes only after the access check of function 179.
    items.push_back(accessChecked(entry(QStringLiteral("apagaLancamentosPeriodo"),
                                        QStringLiteral("Apaga lançamentos de um período"), w::apagaLancamentosPeriodo,
                                        QStringLiteral("Apaga lancaçentos de um período")),
                                  179));
    items.push_back(correction);
    // Shown only at branch variant 141, with no guard.
    items.push_back(
        visibleOnlyFor(entry(QStringLiteral("exportaContasImobilizado"), QStringLiteral("Exporta Arquivo de Bens"),
                             w::exportaContasImobilizado, QStringLiteral("Exportação das Contas do Imobilizado")),
                       141));
    items.push_back(exportEntries);
    return items;
}

// Depth-first, keeping menu order. A submenu adds its leaves but not itself, so every pointer
// names an entry that can be chosen.
void collectEntries(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out)
{
    for (const MenuItem& item : items) {
        if (item.isSubmenu())
            collectEntries(item.submenu, out);
        else
            out.push_back(&item);
    }
}

}  // namespace

const std::vector<MenuItem>& accountingMenu()
{
    // A function-local static, built on the first call; every later call returns the same vector,
    // so element addresses never change.
    static const std::vector<MenuItem> menus{
        menu(QStringLiteral("Cadastros"), cadastros()),     menu(QStringLiteral("Atualização"), atualizacao()),
        menu(QStringLiteral("Consulta"), consulta()),       menu(QStringLiteral("Relatorios"), relatorios()),
        menu(QStringLiteral("Utilitarios"), utilitarios()),
    };
    return menus;
}

std::vector<const MenuItem*> accountingMenuEntries()
{
    std::vector<const MenuItem*> entries;
    // The pointer list is rebuilt on each call, but the pointers all point into the same static
    // tree.
    collectEntries(accountingMenu(), entries);
    return entries;
}

const MenuItem* findMenuEntry(const QString& key)
{
    // A linear search over every leaf. The first match wins if keys repeat, and an unknown key
    // gives nullptr.
    for (const MenuItem* item : accountingMenuEntries())
        if (item->key == key)
            return item;
    return nullptr;
}

QString accountingMenuCaption(const SessionContext& session)
{
    // For example, module "Contabilidade" and branch "Matriz" give "Contabilidade: Matriz".
    return session.moduleName + QStringLiteral(": ") + session.branchName;
}

QString windowKeyFor(const MenuItem& entry, int branchVariant)
{
    // The variant key is used only when variantWindowCode is set and equals the branch variant;
    // otherwise windowKey is returned.
    if (entry.variantWindowCode && *entry.variantWindowCode == branchVariant)
        return entry.variantWindowKey;
    return entry.windowKey;
}

bool isEntryVisible(const MenuItem& entry, int branchVariant)
{
    // An unset variant means the entry is visible at every branch variant.
    return !entry.visibleOnlyForVariant || *entry.visibleOnlyForVariant == branchVariant;
}

bool passesGuard(const MenuItem& entry, const SessionContext& session, Ui& ui, const FunctionAccessCheck& accessCheck)
{
    switch (entry.guard.kind) {
    case MenuGuard::Kind::None:
        return true;
    case MenuGuard::Kind::AccessCheck:
        // An AccessCheck entry without a callback is a programming error, so it throws instead of
        // passing or refusing silently.
        if (!accessCheck)
            throw std::logic_error("the accounting menu needs an access check");
        return accessCheck(entry.guard.functionNumber);
    case MenuGuard::Kind::AccessCode: {
        // With no settings object, the default code is the expected code.
        const QString expected = session.settings != nullptr
                                     ? session.settings->text(entry.guard.settingKey, entry.guard.defaultCode)
                                     : entry.guard.defaultCode;
        const std::optional<QString> typed =
            ui.input(QStringLiteral("Senha de acesso"), QStringLiteral("senha"), QString(), true);
        // A cancelled input refuses, and the typed code must match the expected one exactly,
        // including case.
        return typed && *typed == expected;
    }
    }
    // Reached only for a kind value outside the enum, which is refused.
    return false;
}

}  // namespace session
