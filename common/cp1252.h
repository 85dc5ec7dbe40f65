#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the single-byte text of reports and export files.
//
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character; they are read as
// the control characters U+0081 ... U+009D and written back as the same
// bytes, so any byte string survives a round trip. Every other character
// outside the code page is written as '?', one per character.

QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
bool fitsCp1252(const QString& text);

// Whether every byte is below 0x80: such bytes read the same in
// Windows-1252, Latin-1 and UTF-8.
bool isAscii(QByteArrayView bytes);
