/*
 * Exercises the static accounting menu: its outline of submenus and entries, the keys and window
 * keys of its entries, and the guards that ask for a function password or a fixed access code. It
 * also covers the visibility and window choices made by branch variant codes, and the main
 * caption. Entries are reached by key through findMenuEntry and flattened through
 * accountingMenuEntries. Guard checks take an injected FunctionAccessCheck, so the tests record
 * which function numbers are asked.
 */
#include "session/accounting_menu.h"
#include "session/program_settings.h"
#include "session/session_context.h"
#include "support/scripted_ui.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using session::MenuAction;
using session::MenuGuard;
using session::MenuItem;

// The menu as an outline: submenus in brackets with their entries.
QStringList outline(const std::vector<MenuItem>& items)
{
    QStringList lines;
    for (const MenuItem& item : items) {
        // Recursion puts a nested submenu inline inside its parent's line, as Niveis appears
        // within Cadastros.
        if (item.isSubmenu())
            lines << "[" + item.caption + "] " + outline(item.submenu).join(", ");
        else
            lines << item.caption;
    }
    return lines;
}

// The whole menu is compared as one text, so any reordered, renamed, added or dropped entry shows
// in a single diff.
TEST(AccountingMenu, MenusAndEntriesInOrder)
{
    const std::vector<MenuItem>& menus = session::accountingMenu();
    ASSERT_EQ(menus.size(), 5u);
    EXPECT_EQ(
        outline(menus).join("\n"),
        QStringList({
                        "[Cadastros] Centros de Custo, Contas, Contas de Depreciação, Empresa, Historicos, Moeda, "
                        "Movimento/Lancamento, Movimento por periodo, Negocios, [Niveis] Nivel 1, Nivel 2, "
                        "Nivel 3, Nivel 4, Nivel 5, Nivel 6, Nivel 7, Nivel 8, Tabela de Compras, Valor da Moeda, "
                        "Locais, Sair",
                        "[Atualização] Atualiza Saldos, Encerramento do Balanço, Depreciação, Gera Contas Pelos "
                        "Contratos, Grava movimento caixa, Le Baixas, Le Desconto / Juros, Le Duplicatas, "
                        "Le Fomento, [Le Notas Fiscais de Saida] Modelo 1, Modelo 2, Modelo 3",
                        "[Consulta] Consulta Razao, Consulta razão 2",
                        "[Relatorios] [Emissao Balancete] Modelo 1, Modelo 2, Modelo 3, Emissao Cadastro de "
                        "Historicos, Emissao Diario, Emissão D.R.E, Emissao Plano de Contas, Emissao Razao, "
                        "Emissão Balancete 12 Meses, Emissão Balanço, Emissão Livro Caixa, Emissão Planilha da "
                        "Depreciação, Relação de Bens do Imobilizado",
                        "[Utilitarios] Transfere Lançamentos, Transfere Plano de Contas, Grava Classificação "
                        "Demonstrativo, Gera Lotes Pelos Itens, Le movimento outras empresas, Exclui "
                        "lanç.cta.310 e contra-partida, Copiar lote para o mes seguinte, Apaga lançamentos de um "
                        "período, Corrige Lanç. Contas Receber Factoring, Exporta Arquivo de Bens, Exporta "
                        "Cadastros e Movimentos Contabeis",
                    })
            .join("\n"));
}

// Keys must be non-empty and unique, and an entry has a window key exactly when its action opens a
// window.
TEST(AccountingMenu, EveryEntryHasItsOwnKeyAndOpensOneWindowKey)
{
    QSet<QString> keys;
    for (const MenuItem* entry : session::accountingMenuEntries()) {
        EXPECT_FALSE(entry->key.isEmpty()) << entry->caption.toStdString();
        EXPECT_FALSE(keys.contains(entry->key)) << entry->key.toStdString();
        keys.insert(entry->key);
        EXPECT_EQ(entry->action == MenuAction::OpenWindow, !entry->windowKey.isEmpty()) << entry->key.toStdString();
    }
    const QStringList withoutAction{"moeda", "tabelaCompras", "valorMoeda"};
    for (const QString& key : withoutAction)
        EXPECT_EQ(session::findMenuEntry(key)->action, MenuAction::NoAction);

    // Shared windows share their single instance.
    EXPECT_EQ(session::findMenuEntry("contas")->windowKey, session::findMenuEntry("contasDepreciacao")->windowKey);
    EXPECT_EQ(session::findMenuEntry("leBaixas")->windowKey, session::findMenuEntry("leDuplicatas")->windowKey);
    // Two entries that share one window are told apart by the caption set before showing it or by
    // the preset applied after.
    EXPECT_EQ(session::findMenuEntry("contasDepreciacao")->captionBeforeShow, "Cadastro de Contas de Depreciação");
    EXPECT_TRUE(session::findMenuEntry("leBaixas")->presetAfterShow);
    EXPECT_FALSE(session::findMenuEntry("leDuplicatas")->presetAfterShow);
    EXPECT_TRUE(session::findMenuEntry("exportaMovimentos")->modalNewEachTime);
}

// Collects the guarded entries in menu order: three carry a function number, one of them 0, and
// one uses the typed access code.
TEST(AccountingMenu, GuardsOfTheEntries)
{
    QStringList guarded;
    for (const MenuItem* entry : session::accountingMenuEntries()) {
        if (entry->guard.kind == MenuGuard::Kind::AccessCheck)
            guarded << entry->key + "=" + QString::number(entry->guard.functionNumber);
        else if (entry->guard.kind == MenuGuard::Kind::AccessCode)
            guarded << entry->key + "=code";
    }
    EXPECT_EQ(guarded, QStringList({"movimento=111", "excluiLancamentosConta310=0", "apagaLancamentosPeriodo=179",
                                    "corrigeFactoring=code"}));
}

TEST(AccountingMenu, AccessCheckIsAskedWithTheEntryNumber)
{
    session::SessionContext s;
    ScriptedUi ui;
    QList<int> asked;
    bool answer = false;
    // Records each number asked and returns whatever answer holds at call time, since both are
    // captured by reference.
    const session::FunctionAccessCheck check = [&](int number) {
        asked << number;
        return answer;
    };
    EXPECT_FALSE(session::passesGuard(*session::findMenuEntry("movimento"), s, ui, check));
    answer = true;
    EXPECT_TRUE(session::passesGuard(*session::findMenuEntry("apagaLancamentosPeriodo"), s, ui, check));
    EXPECT_TRUE(session::passesGuard(*session::findMenuEntry("excluiLancamentosConta310"), s, ui, check));
    // contas has no guard and passes without calling the check, which is why asked holds only
    // three numbers.
    EXPECT_TRUE(session::passesGuard(*session::findMenuEntry("contas"), s, ui, check));
    EXPECT_EQ(asked, QList<int>({111, 179, 0}));
}

TEST(AccountingMenu, AccessCodeMustBeTypedExactly)
{
    const MenuItem& correction = *session::findMenuEntry("corrigeFactoring");
    session::SessionContext s;
    ScriptedUi ui;
    // The access-code guard must never consult the function check, and throwing makes any such
    // call fail the test.
    const session::FunctionAccessCheck never = [](int) -> bool { throw std::logic_error("not asked"); };

    // Only the exact built-in code passes. A change of case, a leading space, an empty answer and
    // a cancel are all refused.
    const QList<std::pair<std::optional<QString>, bool>> answers{
        {QString("plomvarek"), true}, {QString("PLOMVAREK"), false}, {QString(" plomvarek"), false},
        {QString(""), false},         {std::nullopt, false},
    };
    for (const auto& [typed, passes] : answers) {
        ui.expectInput("senha", typed);
        EXPECT_EQ(session::passesGuard(correction, s, ui, never), passes) << typed.value_or("<cancel>").toStdString();
        // Every attempt, including the cancelled one, shows the same input caption.
        EXPECT_EQ(ui.lastMessage().caption, "Senha de acesso");
    }

    QTemporaryDir home;
    session::ProgramSettings settings(home.path());
    // A code stored under factoringCorrectionCodeKey replaces the built-in one, which is then
    // refused.
    settings.setValue(session::menu_settings::factoringCorrectionCodeKey, "outra");
    s.settings = &settings;
    ui.expectInput("senha", QString("plomvarek"));
    EXPECT_FALSE(session::passesGuard(correction, s, ui, never));
    ui.expectInput("senha", QString("outra"));
    EXPECT_TRUE(session::passesGuard(correction, s, ui, never));
}

TEST(AccountingMenu, VariantCodesDecideVisibilityAndTheFactoringWindow)
{
    const MenuItem& entries310 = *session::findMenuEntry("excluiLancamentosConta310");
    const MenuItem& assetExport = *session::findMenuEntry("exportaContasImobilizado");
    const MenuItem& factoring = *session::findMenuEntry("leFomento");
    // Only variant 8 shows excluiLancamentosConta310, and only 141 shows exportaContasImobilizado.
    // leFomento is always shown but opens a separate window under variant 78.
    for (int variant : {0, 8, 78, 141, 75}) {
        EXPECT_EQ(session::isEntryVisible(entries310, variant), variant == 8) << variant;
        EXPECT_EQ(session::isEntryVisible(assetExport, variant), variant == 141) << variant;
        EXPECT_TRUE(session::isEntryVisible(factoring, variant));
        EXPECT_EQ(session::windowKeyFor(factoring, variant),
                  variant == 78 ? session::window_keys::gravaFomentoVariante78 : session::window_keys::gravaFomento);
    }
}

TEST(AccountingMenu, CaptionAfterBranchSelection)
{
    session::SessionContext s;
    s.moduleName = "CONTABILIDADE";
    s.branchName = "Matriz";
    // The caption is the module name, a colon and a space, then the branch name.
    EXPECT_EQ(session::accountingMenuCaption(s), "CONTABILIDADE: Matriz");
}

}  // namespace
