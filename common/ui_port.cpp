/*
 * By default a Ui asks someone, so answersAutomatically is false unless an implementation
 * overrides it.
 */
#include "common/ui_port.h"

Ui::~Ui() = default;

bool Ui::answersAutomatically() const
{
    return false;
}
