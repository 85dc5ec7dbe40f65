#pragma once

#include <QString>

namespace db {

// The engine every Database opened from now on runs on ("sqlite" until
// chosen). A program chooses it once at start from its installation's
// settings, before it opens any database; the test fixtures choose it from
// their engine switch. Throws EngineError for an engine the program does
// not know.
void chooseEngine(const QString& engine);
QString chosenEngine();

}  // namespace db
