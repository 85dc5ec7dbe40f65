#include "support/test_engine.h"

#include "database/engine_backend.h"
#include "database/engine_choice.h"

namespace testing_support {

namespace {
const bool chosen = [] {
    const QString engine = qEnvironmentVariable("CONTABIL_TEST_ENGINE");
    if (!engine.isEmpty())
        db::chooseEngine(engine);
    return true;
}();
}  // namespace

QString testEngine()
{
    return chosen ? db::chosenEngine() : QString();
}

bool testsRunOnServer()
{
    return testEngine() != db::defaultEngine;
}

void removeServerDatabase(const QString& location)
{
    if (testsRunOnServer() && !location.isEmpty())
        db::makeEngineBackend(testEngine())->removeStorage(location, false);
}

}  // namespace testing_support
