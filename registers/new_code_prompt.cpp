/*
 * Wraps the two messages of a register's insert: asking for the new code and refusing one.
 */
#include "registers/new_code_prompt.h"

#include "common/ui_port.h"

namespace registers {

std::optional<QString> askNewCode(Ui& ui)
{
    return ui.input(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
}

void refuseInvalidCode(Ui& ui)
{
    ui.error(QStringLiteral("Codigo invalido"));
}

}  // namespace registers
