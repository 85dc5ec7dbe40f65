#pragma once

#include <QString>

// The value of `key` in `section` of an INI file; empty when the file, the
// section or the key is missing.
//
// The files read here (Login.ini and the like) are written by the suite's
// other programs in the Windows manner, so they are read the same way:
// section and key names in any case, the value taken verbatim after the
// first '=' with the blanks around it removed (backslashes and commas are
// plain characters) and one pair of enclosing quotes dropped, lines starting
// with ';' ignored, and the text read as UTF-8 when it is valid UTF-8, else
// as Windows-1252.
QString readIniValue(const QString& fileName, const QString& section, const QString& key);
