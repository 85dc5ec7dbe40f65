#pragma once

// The common data services every window relies on: editing and posting with
// the program's lock and key-violation handling, index switching, company
// parameters, the processing-date guard and INI values. Grid and window
// persistence are in database/windows/. Month names and the small text
// helpers are in common/.

#include "database/company_parameters.h"
#include "database/ini_values.h"
#include "database/processing_date_guard.h"
#include "database/record_editing.h"
