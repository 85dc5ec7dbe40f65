/*
 * Derives which controls of a register window are enabled from whether a row is being edited.
 */
#include "registers/register_controls.h"

namespace registers {

RegisterControls registerControls(bool editing)
{
    RegisterControls c;
    c.grid = !editing;
    c.editPanel = editing;
    c.incluir = c.alterar = c.excluir = c.fechar = !editing;
    c.gravar = c.cancelar = editing;
    return c;
}

}  // namespace registers
