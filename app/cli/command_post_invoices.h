#pragma once

#include "app/cli/cli_context.h"

#include <QString>
#include <QStringList>

namespace cli {

// "post cash|invoices-1|invoices-2|service-orders": the cash and invoice
// postings, one option per field of their windows.
int runPostInvoicesCommand(CliContext& context, const QString& sub, const QStringList& arguments);

// True for the subcommands runPostInvoicesCommand knows.
bool isPostInvoicesCommand(const QString& sub);

// Their lines of the usage text.
QString postInvoicesUsage();

}  // namespace cli
