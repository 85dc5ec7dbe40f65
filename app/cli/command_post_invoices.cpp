/*
 * Parses the options of the cash and invoice post subcommands straight into the fields of their
 * posting structs, then runs the posting and prints its result. Each run function registers, in a
 * PostOptions, which option name writes which field, and whether it is a date, an account, a text
 * or a flag. It then calls read once, and only after that opens the session. PostOptions keeps
 * references and pointers to those fields, so the structs and flags must outlive read; here they
 * are locals of the same function. A usage error or bad value throws before any database is
 * opened.
 */
#include "app/cli/command_post_invoices.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"

#include "common/option_reader.h"
#include "postings/cash_movement_posting.h"
#include "postings/invoice_model1_posting.h"
#include "postings/invoice_model2_posting.h"
#include "postings/service_order_posting.h"

#include <QRegularExpression>

#include <functional>
#include <map>

namespace cli {

namespace {

const QString fromOption = QStringLiteral("--from");
const QString toOption = QStringLiteral("--to");

// The options of one subcommand: each known name with what it sets.
class PostOptions {
public:
    // `sub_` is used only to name the subcommand in error messages.
    explicit PostOptions(QString sub) : sub_(std::move(sub)) {}

    // Every date option is registered as required, so --from and --to must always be given.
    void date(const QString& name, QDate& target)
    {
        handlers_[name] = [name, &target](const QString& v) { target = parseDateOption(name, v); };
        required_ << name;
    }
    void account(const QString& name, qint64& target)
    {
        // The value is stored before the range check. A value outside 0 to 999999 then throws, so
        // the command stops anyway.
        handlers_[name] = [name, &target](const QString& v) {
            target = parseLong(name, v);
            if (target < 0 || target > 999999)
                throw invalidOptionValue(name, v, QStringLiteral("de 0 a 999999"));
        };
    }
    void text(const QString& name, QString& target)
    {
        // Text values are kept with surrounding spaces trimmed.
        handlers_[name] = [&target](const QString& v) { target = v.trimmed(); };
    }
    // Only names registered with date, account or text are recorded in `given`. A name required
    // here must also be registered with one of them, or read always fails.
    void requireAccount(const QString& name) { required_ << name; }
    void flag(const QString& name, bool& target) { flags_[name] = &target; }

    void read(const QStringList& arguments)
    {
        OptionReader reader(arguments);
        QStringList given;
        while (!reader.atEnd()) {
            bool matched = false;
            // Flags are tried before value options at each position. `break` stops at the first
            // flag that matches.
            for (auto& [name, target] : flags_)
                if (reader.takeFlag(name)) {
                    *target = true;
                    matched = true;
                    break;
                }
            // Handlers are tried in name order until one takes a value. A name given twice runs
            // its handler twice, so the later value overwrites the earlier.
            for (auto it = handlers_.begin(); !matched && it != handlers_.end(); ++it)
                if (auto v = reader.takeValue(it->first)) {
                    it->second(*v);
                    given << it->first;
                    matched = true;
                }
            // An argument that matches no flag or named option stops the whole command.
            if (!matched)
                throw UsageError(QStringLiteral("Argumento desconhecido para post %1: %2").arg(sub_, reader.peek()));
        }
        // Required names are checked only after every argument is consumed, so an unknown argument
        // is reported before a missing one.
        for (const QString& name : required_)
            if (!given.contains(name))
                throw UsageError(QStringLiteral("Falta a opção %1 para post %2.").arg(name, sub_));
    }

private:
    QString sub_;
    std::map<QString, std::function<void(const QString&)>> handlers_;
    std::map<QString, bool*> flags_;
    QStringList required_;
};

// Prints what the run did; the exit code.
int report(const postings::InvoicePostingResult& result)
{
    // A refused run prints nothing and fails.
    if (result.refused)
        return exitFailure;
    for (const QString& line : result.summary())
        writeLine(line);
    // Any day left undone makes the exit code a failure even though the summary was printed.
    return result.daysLeftUndone > 0 ? exitFailure : exitOk;
}

int runCash(CliContext& context, const QStringList& arguments)
{
    postings::CashMovementFields fields;
    PostOptions options(QStringLiteral("cash"));
    options.date(fromOption, fields.from);
    options.date(toOption, fields.to);
    options.account(QStringLiteral("--account"), fields.account);
    // For the cash posting --account is required, as well as the two dates.
    options.requireAccount(QStringLiteral("--account"));
    options.read(arguments);
    auto s = openCommandSession(context);
    return report(postings::CashMovementPosting(s->session, context.ui).run(fields));
}

int runModel1(CliContext& context, const QStringList& arguments)
{
    postings::InvoiceModel1Fields fields;
    bool again = false;
    PostOptions options(QStringLiteral("invoices-1"));
    options.date(fromOption, fields.from);
    options.date(toOption, fields.to);
    options.account(QStringLiteral("--account"), fields.account);
    options.requireAccount(QStringLiteral("--account"));
    options.flag(QStringLiteral("--again"), again);
    options.read(arguments);
    auto s = openCommandSession(context);
    // Without --again, invoices already posted are refused rather than posted twice.
    const auto result =
        postings::InvoiceModel1Posting(s->session, context.ui)
            .run(fields, again ? postings::RepeatedInvoices::Append : postings::RepeatedInvoices::Refuse);
    const int code = report(result);
    // Already posted invoices make the command fail even when report returned exitOk.
    if (result.alreadyPosted > 0) {
        writeLine(
            QStringLiteral("Notas já lançadas não foram gravadas de novo; para gravá-las em dobro, use --again."));
        return exitFailure;
    }
    return code;
}

int runModel2(CliContext& context, const QStringList& arguments)
{
    postings::InvoiceModel2Fields fields;
    PostOptions options(QStringLiteral("invoices-2"));
    options.date(fromOption, fields.from);
    options.date(toOption, fields.to);
    for (const postings::Model2Row& row : postings::model2Rows()) {
        // A single row takes one option, "--" plus its key. Other rows take a "-cash" and a
        // "-term" option, such as --sales-5101-cash and --sales-5101-term in the usage text. box
        // returns the account field each handler writes into.
        if (row.single()) {
            options.account(QStringLiteral("--") + row.key, fields.box(row.cash));
        } else {
            options.account(QStringLiteral("--%1-cash").arg(row.key), fields.box(row.cash));
            options.account(QStringLiteral("--%1-term").arg(row.key), fields.box(row.term));
        }
    }
    options.text(QStringLiteral("--classification"), fields.classification);
    // Optional. An account not given keeps the struct's default.
    options.account(QStringLiteral("--business-1-2"), fields.businessTypes12);
    options.account(QStringLiteral("--business-3-8"), fields.businessTypes38);
    options.read(arguments);
    auto s = openCommandSession(context);
    return report(postings::InvoiceModel2Posting(s->session, context.ui).run(fields));
}

int runServiceOrders(CliContext& context, const QStringList& arguments)
{
    postings::ServiceOrderFields fields;
    PostOptions options(QStringLiteral("service-orders"));
    options.date(fromOption, fields.from);
    options.date(toOption, fields.to);
    // All four accounts are optional. Only the dates are required.
    options.account(QStringLiteral("--labour-cash"), fields.labourCash);
    options.account(QStringLiteral("--labour-term"), fields.labourTerm);
    options.account(QStringLiteral("--parts-cash"), fields.partsCash);
    options.account(QStringLiteral("--parts-term"), fields.partsTerm);
    options.read(arguments);
    auto s = openCommandSession(context);
    return report(postings::ServiceOrderPosting(s->session, context.ui).run(fields));
}

}  // namespace

bool isPostInvoicesCommand(const QString& sub)
{
    // Must list the same names that runPostInvoicesCommand dispatches.
    return sub == QLatin1String("cash") || sub == QLatin1String("invoices-1") || sub == QLatin1String("invoices-2") ||
           sub == QLatin1String("service-orders");
}

int runPostInvoicesCommand(CliContext& context, const QString& sub, const QStringList& arguments)
{
    if (sub == QLatin1String("cash"))
        return runCash(context, arguments);
    if (sub == QLatin1String("invoices-1"))
        return runModel1(context, arguments);
    if (sub == QLatin1String("invoices-2"))
        return runModel2(context, arguments);
    if (sub == QLatin1String("service-orders"))
        return runServiceOrders(context, arguments);
    // Reached only for a name that none of the four handlers takes.
    throw UsageError(QStringLiteral("Subcomando desconhecido para post: %1").arg(sub));
}

QString postInvoicesUsage()
{
    // The option names in this text must be kept in step with the ones registered above.
    return QStringLiteral(
        "  post cash --from DD/MM/AAAA --to DD/MM/AAAA --account CONTA\n"
        "        Grava movimento caixa: um lançamento por nota do período na conta caixa, no lote\n"
        "        AAAAMMDD tipo 5; uma nova gravação substitui os lançamentos anteriores das notas\n"
        "  post invoices-1 --from DD/MM/AAAA --to DD/MM/AAAA --account CONTA [--again]\n"
        "        Le Notas Fiscais de Saida, Modelo 1: a conta e a conta do cliente/fornecedor por nota\n"
        "        que gera duplicatas, no lote AAAAMMDD tipo 6; as notas que já têm lançamentos nesses\n"
        "        lotes não são gravadas de novo (em dobro) a menos que --again seja dado\n"
        "  post invoices-2 --from DD/MM/AAAA --to DD/MM/AAAA [--labour-cash C] [--labour-term C]\n"
        "         [--sales-5101-cash C] [--sales-5101-term C] [--resale-5102-cash C] [--resale-5102-term C]\n"
        "         [--supplier-returns C] [--entries-1101-cash C] [--entries-1101-term C]\n"
        "         [--entries-1102-cash C] [--entries-1102-term C] [--customer-returns C]\n"
        "         [--consumption-1556-cash C] [--consumption-1556-term C] [--classification 15 DIGITOS]\n"
        "         [--business-1-2 N] [--business-3-8 N]\n"
        "        Le Notas Fiscais de Saida, Modelo 2: duas linhas por nota no lote AAAAMMDD tipo 2, na\n"
        "        conta do quadro Contas escolhida pela natureza de operação e pela venda à vista ou a\n"
        "        prazo; substitui os lançamentos marcados XX do período (uma conta não informada não\n"
        "        grava as notas do seu quadro)\n"
        "  post service-orders --from DD/MM/AAAA --to DD/MM/AAAA [--labour-cash C] [--labour-term C]\n"
        "         [--parts-cash C] [--parts-term C]\n"
        "        Le Notas de Ordens de Serviço (Modelo 3): mão-de-obra e peças de cada ordem de serviço no\n"
        "        lote AAAAMMDD tipo 2; substitui os lançamentos marcados OO do período\n"
        "        Cada comando mostra \"Data DD/MM/AAAA\" dia a dia e, no fim, os lançamentos e lotes\n"
        "        gravados e as notas não lançadas, com o motivo\n");
}

}  // namespace cli
