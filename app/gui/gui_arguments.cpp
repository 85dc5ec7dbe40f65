/*
 * Splits the desktop program's command line into the home folder, the help flag and the positional
 * arguments. It also takes the company code out of an "Os_Exec CODE" positional pair, and supplies
 * the usage text.
 */
#include "app/gui/gui_arguments.h"

GuiArguments parseGuiArguments(const QStringList& arguments)
{
    GuiArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--home")) {
            // "--home" as the last argument has no folder after it, so parsing stops there and
            // returns the error with whatever was read so far.
            if (i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("Falta a pasta depois de --home.");
                return parsed;
            }
            // A repeated --home is allowed, and the last one wins.
            parsed.home = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--home="))) {
            // mid(7) skips the seven characters of "--home=", so "--home=/data" gives "/data", and
            // a bare "--home=" gives an empty home.
            parsed.home = argument.mid(7);
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
        } else {
            parsed.positional << argument;
        }
    }
    // Only the first positional argument is checked, after trimming. A lone "Os_Exec" sets
    // osExecCode to an empty string through value(1), rather than leaving it unset.
    if (!parsed.positional.isEmpty() && parsed.positional.first().trimmed() == QLatin1String("Os_Exec"))
        parsed.osExecCode = parsed.positional.value(1).trimmed();
    return parsed;
}

QString guiUsageText()
{
    return QStringLiteral("Uso: contabil [--home PASTA] [Os_Exec CODIGO]\n"
                          "\n"
                          "  --home PASTA      pasta da instalação (Empresa.db, Login.ini, contabil.ini);\n"
                          "                    sem ela, $VELKOR_HOME ou a pasta de dados do usuário\n"
                          "  Os_Exec CODIGO    entra direto na empresa de código CODIGO\n"
                          "\n"
                          "Só uma cópia do programa roda por sessão do desktop: uma segunda traz a\n"
                          "primeira para a frente e termina.\n");
}
