#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop program's command line: "--home DIR" (or "--home=DIR"), then
// the program's own arguments: none, or "Os_Exec <company code>".
struct GuiArguments {
    QString home;
    bool help = false;
    QStringList positional;
    std::optional<QString> osExecCode;
    QString error;  // a command line that cannot be read
};

GuiArguments parseGuiArguments(const QStringList& arguments);
QString guiUsageText();
