#include "common/ui_port.h"

Ui::~Ui() = default;
