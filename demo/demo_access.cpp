/*
 * Seeds the access-control tables of a demo company: password-guarded function numbers in Acesso,
 * two users, three user groups, the permission list and each group's grants. Each RowWriter is
 * opened on ctx.db with a table name and is given one row per append, as field-value pairs. The
 * permission list is built once and reused for both Permissoes and PermissoesPorGrupo, so the
 * names and descriptions of the grants always match the list.
 */
#include "demo/demo_passwords.h"
#include "demo/demo_rows.h"
#include "demo/demo_writers.h"

namespace demo {

namespace {
// Function numbers of the access check that the demo guards or lists.
constexpr int functionBatchEntry = 111;    // password, no user
constexpr int functionDeleteBatch = 67;    // password and user sign-on
constexpr int functionBranchRegister = 9;  // password, no user
constexpr int functionDeleteAccount = 64;  // listed with a blank password: free
}  // namespace

void writeAccessRows(CompanyContext& ctx)
{
    RowWriter acesso(ctx.db, QStringLiteral("Acesso"));
    // Inf_Usuario is "S" only for batch deletion, the one function whose constant asks for a user
    // sign-on as well as the password.
    acesso.append({{"Codigo", functionBatchEntry},
                   {"Conteudo", QString::fromLatin1(passwords::batchEntry)},
                   {"Descricao", "MOVIMENTO/LANCAMENTO"},
                   {"Inf_Usuario", "N"}});
    acesso.append({{"Codigo", functionDeleteBatch},
                   {"Conteudo", QString::fromLatin1(passwords::deleteBatch)},
                   {"Descricao", "EXCLUSAO DE LOTE CONTABIL"},
                   {"Inf_Usuario", "S"}});
    acesso.append({{"Codigo", functionBranchRegister},
                   {"Conteudo", QString::fromLatin1(passwords::branchRegister)},
                   {"Descricao", "CADASTRO DE FILIAIS"},
                   {"Inf_Usuario", "N"}});
    // Conteudo holds three blanks: the blank password that the constant's comment lists as free.
    acesso.append({{"Codigo", functionDeleteAccount},
                   {"Conteudo", QStringLiteral("   ")},
                   {"Descricao", "EXCLUSAO DE CONTA"},
                   {"Inf_Usuario", "N"}});

    RowWriter usuarios(ctx.db, QStringLiteral("Usuarios"));
    usuarios.append({{"Codigo", "SUP"}, {"Senha", QString::fromLatin1(passwords::supervisor)}, {"Nivel", "SUP"}});
    usuarios.append({{"Codigo", "ANA"}, {"Senha", QString::fromLatin1(passwords::clerk)}, {"Nivel", "USU"}});

    RowWriter grupos(ctx.db, QStringLiteral("GruposUsuarios"));
    // Group 3 is written inactive (Ativo "N"), yet it still receives one grant below.
    grupos.append({{"CodigoGrupo", 1}, {"DescGrupo", "ADMINISTRADORES"}, {"Ativo", "S"}});
    grupos.append({{"CodigoGrupo", 2}, {"DescGrupo", "CONTABILIDADE"}, {"Ativo", "S"}});
    grupos.append({{"CodigoGrupo", 3}, {"DescGrupo", "ESTAGIARIOS (INATIVO)"}, {"Ativo", "N"}});

    const QList<std::pair<QString, QString>> permissions{
        {"IncContaCtb", "Incluir conta contabil"},
        {"EditarContaCtb", "Editar conta contabil"},
        {"ExcluirContaCtb", "Excluir conta contabil"},
        {"AcessoRelEmiPlanoCtb", "Emitir plano de contas"},
        {"IncNegocio", "Incluir negocio"},
        {"EditarNegocio", "Editar negocio"},
        {"ExcluirNegocio", "Excluir negocio"},
    };
    RowWriter permissoes(ctx.db, QStringLiteral("Permissoes"));
    for (const auto& [name, description] : permissions)
        permissoes.append({{"NomePermissao", name}, {"DescPermissao", description}});

    // Administrators hold everything; the accounting group all but deletions;
    // the inactive group would hold the listing.
    RowWriter porGrupo(ctx.db, QStringLiteral("PermissoesPorGrupo"));
    for (const auto& [name, description] : permissions) {
        porGrupo.append(
            {{"CodGrupoUsuario", 1}, {"Permissao", "S"}, {"NomePermissao", name}, {"DescPermissao", description}});
        // The "Excluir" prefix keeps group 2 off both deletion permissions, so it gets five of the
        // seven; with group 1's seven and group 3's one, the table holds thirteen rows.
        if (!name.startsWith(QLatin1String("Excluir")))
            porGrupo.append(
                {{"CodGrupoUsuario", 2}, {"Permissao", "S"}, {"NomePermissao", name}, {"DescPermissao", description}});
    }
    porGrupo.append({{"CodGrupoUsuario", 3},
                     {"Permissao", "S"},
                     {"NomePermissao", "AcessoRelEmiPlanoCtb"},
                     {"DescPermissao", "Emitir plano de contas"}});
}

}  // namespace demo
