/*
 * Builds a level's window key: level 3 gives "foCadConNivel3".
 */
#include "session/window_keys.h"

namespace session {

QString window_keys::nivel(int level)
{
    return QStringLiteral("foCadConNivel%1").arg(level);
}

}  // namespace session
