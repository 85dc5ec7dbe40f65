#pragma once

#include "registers/windows/register_window_frame.h"

#include <QStringList>
#include <QWidget>

#include <utility>

class Ui;

namespace registers {

// The window of a register on the shared frame: it owns the register and,
// beside it, the frame over it. The window builds its own controls into the
// frame, then opens the register through it.
template <typename Register>
class RegisterWindow : public QWidget {
public:
    // False when the register could not be opened (the error was shown);
    // the window is then not to be shown.
    bool isOpen() const { return register_.isOpen(); }

protected:
    // The register is made of the arguments after the grid's headers.
    template <typename... RegisterArguments>
    RegisterWindow(QWidget* parent, Ui& ui, const QStringList& gridHeaders, RegisterArguments&&... arguments)
        : QWidget(parent), register_(std::forward<RegisterArguments>(arguments)...),
          frame_(*this, register_, ui, gridHeaders)
    {
    }

    Register register_;
    RegisterWindowFrame frame_;
};

}  // namespace registers
