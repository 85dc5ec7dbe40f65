#pragma once

#include "app/cli/cli_context.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace cli {

// report NAME [report options] [print options]: prints a register listing
// with the print settings of the options (see reporting/print_options.h) in
// place of the print-type dialog, and without the question "Confirma
// Emissao". NAME is cost-centres, chart or histories.
int runReportCommand(CliContext& context, const QStringList& arguments);

// The application object of contabil-cli. Drawing pages (a PDF file, a
// system printer in graphic mode) needs the graphic application, with fonts
// and printing and without a screen ("offscreen" unless QT_QPA_PLATFORM says
// otherwise); every other command runs on the core application.
std::unique_ptr<QCoreApplication> createCliApplication(int& argc, char** argv);

}  // namespace cli
