/*
 * Picks the company a CLI command works on and opens its database. The checks run in this order:
 * the home is usable, it is an installation, the company row exists, its password is accepted
 * through the Ui, and its directory exists. Each failure ends in an AppError carrying the message
 * to show.
 */
#include "app/cli/cli_context.h"

#include "common/errors.h"
#include "database/database.h"
#include "session/cli_sign_on.h"

#include <QFileInfo>

namespace cli {

namespace {

// Pads the code to three digits, e.g. 7 gives "007".
QString companyCodeText(int code)
{
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

}  // namespace

OpenCompany openChosenCompany(const CliContext& context)
{
    const session::Installation& installation = context.installation;
    installation.refuseUnusableHome();
    if (!installation.isInstallation())
        throw AppError(QStringLiteral("A pasta %1 não é uma instalação: o arquivo Empresa.db não foi encontrado.\n"
                                      "Para criar uma instalação de demonstração: contabil-cli --home %1 demo")
                           .arg(installation.home()));

    std::unique_ptr<db::Database> empresa = installation.openCompanyTable();
    std::optional<session::CompanyRow> row;
    if (context.companyCode) {
        row = session::readCompany(*empresa, *context.companyCode);
        if (!row)
            throw AppError(QStringLiteral("Empresa %1 não cadastrada.").arg(companyCodeText(*context.companyCode)));
    } else {
        // With no --company, the first row readCompanies returns is used.
        const QList<session::CompanyRow> companies = session::readCompanies(*empresa);
        if (companies.isEmpty())
            throw AppError(QStringLiteral("Nenhuma empresa cadastrada em %1.").arg(installation.empresaFilePath()));
        row = companies.first();
    }

    if (!session::companyPasswordAccepted(*row, context.ui))
        throw AppError(QStringLiteral("Senha invalida"));

    const QString directory = installation.companyDirectory(row->diretorio);
    if (!QFileInfo(directory).isDir())
        throw AppError(
            QStringLiteral("Diretório da empresa %1 não encontrado: %2").arg(companyCodeText(row->codigo), directory));
    // The returned OpenCompany owns the opened database through its unique_ptr.
    return {*row, db::Database::openCompany(directory)};
}

}  // namespace cli
