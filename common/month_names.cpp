/*
 * Cuts the month's fixed nine-character name to the asked length; left() keeps all nine for larger
 * lengths.
 */
#include "common/month_names.h"

#include <array>

QString monthName(int month, int length)
{
    static const std::array<const char*, 12> names = {
        "JANEIRO  ", "FEVEREIRO", "MARCO    ", "ABRIL    ", "MAIO     ", "JUNHO    ",
        "JULHO    ", "AGOSTO   ", "SETEMBRO ", "OUTUBRO  ", "NOVEMBRO ", "DEZEMBRO ",
    };
    if (month < 1 || month > 12 || length < 1)
        return {};
    return QString::fromLatin1(names[month - 1]).left(length);
}
