/*
 * Implements contract-accounts. It collects per-account classification overrides, runs
 * ContractAccountGeneration on the session's branch, and prints the number of contract customers,
 * the accounts created and any customers left undone. The exit code is 1 unless the run succeeded
 * for every customer.
 */
#include "app/cli/command_contract_accounts.h"

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "chart/contract_accounts.h"

#include <QRegularExpression>

namespace cli {

namespace {

// The box of "--classification BOX=CODE": 1 to 6 or the kind's name.
int boxIndex(const QString& box)
{
    // A number outside 1 to contractAccountCount gives -1 even if it would match a name. "2" gives
    // index 1. Names are compared without regard to case, so "Juros" and "juros" pick the same
    // box.
    bool isNumber = false;
    const int number = box.toInt(&isNumber);
    if (isNumber)
        return number >= 1 && number <= chart::contractAccountCount ? number - 1 : -1;
    const auto& kinds = chart::contractAccountKinds();
    for (int k = 0; k < chart::contractAccountCount; ++k)
        if (kinds[static_cast<size_t>(k)].key.compare(box, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

}  // namespace

int runContractAccountsCommand(CliContext& context, const QStringList& arguments)
{
    chart::ContractAccountsParameters parameters;
    static const QRegularExpression fifteenDigits(QStringLiteral("^\\d{15}$"));
    OptionReader reader(arguments);
    while (!reader.atEnd()) {
        if (auto v = reader.takeValue(QStringLiteral("--classification"))) {
            // section splits at the first "=": "juros=010010010010001" gives box "juros" and code
            // "010010010010001". The code keeps any later "=" characters, which then fail the
            // fifteen-digit check.
            const QString box = v->section(QLatin1Char('='), 0, 0).trimmed();
            const QString code = v->section(QLatin1Char('='), 1).trimmed();
            const int index = boxIndex(box);
            if (!v->contains(QLatin1Char('=')) || index < 0 || !fifteenDigits.match(code).hasMatch())
                throw UsageError(QStringLiteral("Valor inválido para --classification: \"%1\" "
                                                "(use CONTA=CLASSIFICACAO, CONTA de 1 a 6 ou "
                                                "receber, juros, despesa, cpmf, iof, receita, "
                                                "e uma classificação de 15 dígitos).")
                                     .arg(*v));
            // A later override of the same box replaces an earlier one; boxes never given keep the
            // values ContractAccountsParameters starts with.
            parameters.classifications[static_cast<size_t>(index)] = code;
        } else {
            throw UsageError(QStringLiteral("Argumento desconhecido para contract-accounts: %1").arg(reader.peek()));
        }
    }

    auto s = openCommandSession(context);
    chart::ContractAccountGeneration generation(s->session, context.ui);
    const bool ran = generation.run(parameters);
    writeLine(QStringLiteral("Clientes de contrato: %1").arg(generation.customers()));
    writeLine(QStringLiteral("Contas criadas: %1").arg(generation.accountsCreated()));
    if (generation.customersLeftUndone() > 0)
        writeLine(QStringLiteral("Clientes nao gravados: %1").arg(generation.customersLeftUndone()));
    // Success needs run to return true and no customer left undone.
    return ran && generation.customersLeftUndone() == 0 ? exitOk : exitFailure;
}

}  // namespace cli
