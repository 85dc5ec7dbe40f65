#pragma once

namespace registers {

// Which controls of a code-keyed register's window are enabled: while a row
// is being edited only its panel, "Gravar" and "Cancelar"; otherwise the
// grid and every other button.
struct RegisterControls {
    bool grid = true;
    bool editPanel = false;
    bool incluir = true;
    bool alterar = true;
    bool excluir = true;
    bool gravar = false;
    bool cancelar = false;
    bool fechar = true;
};

RegisterControls registerControls(bool editing);

}  // namespace registers
