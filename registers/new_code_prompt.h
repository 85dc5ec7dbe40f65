#pragma once

#include <QString>

#include <optional>

class Ui;

namespace registers {

// "Incluir Novo" of a code-keyed register: asks for the new row's code.
// nullopt when the user cancelled.
std::optional<QString> askNewCode(Ui& ui);

// Shows "Codigo invalido", the refusal of a typed code the register cannot
// take.
void refuseInvalidCode(Ui& ui);

}  // namespace registers
