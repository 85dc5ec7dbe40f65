/*
 * Builds the audit vocabulary, user group, permission and company parameter layouts, and the field
 * list of the monthly audit log; auditLogTable gives that log its name. auditPermissionTables
 * returns six tables in a fixed order.
 */
#include "database/schema/schema_parts.h"

namespace db::schema::parts {

namespace {

// Window, action and table names that appear in the audit log. No key.
TableDef logSysTipos()
{
    return {"LogSys_Tipos", {alpha("Tipo", 1), alpha("Campo", 60)}, {}, {}};
}

TableDef gruposPorUsuario()
{
    // Every field is in the key, so a user appears in a group at most once.
    return {"GruposPorUsuario",
            {shortInt("CodFilGrupo"), longInt("CodGrupo"), alpha("CodUsuario", 6)},
            {"CodFilGrupo", "CodGrupo", "CodUsuario"},
            {}};
}

TableDef gruposUsuarios()
{
    return {"GruposUsuarios", {longInt("CodigoGrupo"), alpha("DescGrupo", 40), alpha("Ativo", 1)}, {"CodigoGrupo"}, {}};
}

TableDef permissoesPorGrupo()
{
    // One row per group and NomePermissao, which together make the key.
    return {"PermissoesPorGrupo",
            {
                longInt("CodGrupoUsuario"),
                alpha("Permissao", 1),
                alpha("NomePermissao", 40),
                alpha("DescPermissao", 60),
            },
            {"CodGrupoUsuario", "NomePermissao"},
            {}};
}

TableDef permissoes()
{
    return {"Permissoes", {alpha("NomePermissao", 40), alpha("DescPermissao", 60)}, {"NomePermissao"}, {}};
}

TableDef parametrosEmpresa()
{
    // Named parameters per branch, each value held as text of up to 255 characters.
    return {"ParametrosEmpresa",
            {shortInt("Filial"), alpha("NomeParametro", 40), alpha("ValorStr", 255)},
            {"Filial", "NomeParametro"},
            {}};
}

}  // namespace

QList<TableDef> auditPermissionTables()
{
    return {logSysTipos(),        gruposPorUsuario(), gruposUsuarios(),
            permissoesPorGrupo(), permissoes(),       parametrosEmpresa()};
}

// The audit log of one month. The autoincrement in the key keeps two actions
// of the same second, window and user apart.
TableDef auditLogLayout()
{
    // Marks the fields that must be filled: the six before AutoInc, which together with it make
    // the key. Tabela and Log may stay empty.
    const bool required = true;
    return {QString(),
            {
                longInt("Filial", required),
                date("Data", required),
                time("Hora", required),
                alpha("Janela", 60, required),
                alpha("Acao", 1, required),
                alpha("Usuario", 6, required),
                autoInc("AutoInc"),
                alpha("Tabela", 30),
                alpha("Log", 250),
            },
            {"Filial", "Data", "Hora", "Janela", "Acao", "Usuario", "AutoInc"},
            {}};
}

}  // namespace db::schema::parts
