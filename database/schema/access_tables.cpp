#include "database/schema/schema_parts.h"

namespace db::schema::parts {

namespace {

// The password fields are wide enough to hold a salted hash instead of the text.
TableDef acesso()
{
    return {"Acesso",
            {longInt("Codigo"), memo("Conteudo"), alpha("Descricao", 40), alpha("Inf_Usuario", 1)},
            {"Codigo"},
            {}};
}

TableDef usuarios()
{
    return {"Usuarios", {alpha("Codigo", 6), memo("Senha"), alpha("Nivel", 10)}, {"Codigo"}, {}};
}

}  // namespace

QList<TableDef> accessTables()
{
    return {acesso(), usuarios()};
}

// The sign-on log of one month, in insertion order.
TableDef accessLogLayout()
{
    return {QString(),
            {
                timestamp("DataHora"),
                alpha("Tabela", 20),
                alpha("Acesso", 30),
                alpha("Registro", 100),
                alpha("Operacao", 1),
                alpha("Usuario", 6),
            },
            {},
            {}};
}

}  // namespace db::schema::parts
