#pragma once

#include "registers/register_controls.h"

namespace registers {

// What the window of a code-keyed register (levels, histories, businesses,
// cost centres, locations) asks of its register: its state, as the grid and
// the buttons show it, and the actions behind the buttons.
class RegisterActions {
public:
    virtual ~RegisterActions() = default;

    // Throws db::EngineError when the register's tables cannot be opened.
    virtual void open() = 0;
    // A row still being edited is cancelled first.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual int currentRow() const = 0;  // -1 when there are no rows
    virtual void setCurrentRow(int index) = 0;
    virtual bool editing() const = 0;
    virtual RegisterControls controls() const = 0;

    // Each returns true when it changed the state or the data.
    virtual bool incluir() = 0;
    virtual bool alterar() = 0;
    virtual bool gravar() = 0;
    virtual bool cancelar() = 0;
    virtual bool excluir() = 0;

protected:
    RegisterActions() = default;
    RegisterActions(const RegisterActions&) = default;
    RegisterActions& operator=(const RegisterActions&) = default;
};

}  // namespace registers
