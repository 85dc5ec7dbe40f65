#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace reporting {

// The spool file name (without ".IMP") for a moment: "TMP", the day number
// (days since 30/12/1899) and the time of day as a fraction of a day, both
// as decimal text of up to 15 significant digits, with every "." and ","
// removed: 12/03/2025 12:00:00 gives "TMP4572805".
QString spoolFileName(const QDateTime& now);

// A number as decimal text of up to 15 significant digits, with no
// trailing zeros and no exponent: 0.5 gives "0.5", 45729 gives "45729".
QString generalDecimal(double value);

// Deletes the spool files "Tmp*.IMP" of the folder (any letter case) that
// are not of the same day as the spool file name given: those whose first
// eight characters differ from its first eight. A file that cannot be
// deleted (still open in a viewer) stays for a later run.
void removeOldSpoolFiles(const QString& folder, const QString& spoolName);

// The terminal-server client's spool folder: the first line of
// "C/ImpTmp.txt" below the client-drive root, with its first ":" removed
// ("D:\Temp" gives "D\Temp"). Empty when the file is missing, cannot be read,
// or names a folder that would leave the client-drive root.
QString readClientFolder(const QString& clientRoot);

// A folder of the client's drives ("D\Temp", "C") as a local path below the
// root, "\" and "/" both separating folders; nullopt for a folder that
// would leave the root ("..").
std::optional<QString> clientPath(const QString& clientRoot, const QString& folder);

}  // namespace reporting
