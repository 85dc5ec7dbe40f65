/*
 * Turns the arguments of the post subcommands into the field structs of the posting runs, runs one
 * posting and prints its summary. runPostCommand picks the handler from the first argument and
 * passes the rest on; receivables and settlements share postReceivables, and the cash and invoice
 * subcommands go to runPostInvoicesCommand. Each handler strips its bare flags with takeFlags,
 * reads the named options with readNamedOptions, and converts and checks each value with the small
 * helpers, which throw on bad text. For receivables and discounts all of this happens before
 * openCommandSession; factoring and factoring-fix do part of their checks once the session is
 * open. The exit code comes from the run's result, and a run that was not confirmed ends with
 * exitFailure and no report.
 */
#include "app/cli/command_post.h"
#include "app/cli/command_post_invoices.h"

#include "app/cli/cli_errors.h"
#include "app/cli/command_session.h"
#include "app/cli/commands.h"
#include "app/cli/named_options.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "postings/discount_posting.h"
#include "postings/factoring_by_addendum_posting.h"
#include "postings/factoring_correction.h"
#include "postings/factoring_posting.h"
#include "postings/posting_destination.h"
#include "postings/receivable_posting.h"
#include "session/accounting_menu.h"
#include "session/installation.h"
#include "session/program_settings.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

#include <map>

namespace cli {

namespace {

using Options = std::map<QString, QString>;

// The destination company's password, when it has one, for scripts.
const char* const destinationPasswordVariable = "CONTABIL_SENHA_EMPRESA_DESTINO";
// The access code of the factoring correction, for scripts.
const char* const correctionCodeVariable = "CONTABIL_CODIGO_CORRIGE_FACTORING";

// Takes the flags out of the arguments; true for each one given.
std::map<QString, bool> takeFlags(QStringList& arguments, const QStringList& flags)
{
    std::map<QString, bool> given;
    for (const QString& flag : flags)
        given[flag] = arguments.removeAll(flag) > 0;
    return given;
}

// Callers treat an empty result as "not given", whether the option was absent or given with empty
// text.
QString value(const Options& options, const QString& name, const QString& fallback = {})
{
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

// An absent account is 0. A code over six digits is refused: for example, "--counterpart 1234567"
// throws, while "--counterpart 0" is accepted as the same as absent.
qint64 accountOption(const Options& options, const QString& name)
{
    const QString text = value(options, name);
    if (text.isEmpty())
        return 0;
    const qint64 code = parseLong(name, text);
    if (code < 0 || code > 999999)
        throw invalidOptionValue(name, text, QStringLiteral("de 0 a 999999"));
    return code;
}

// "01.001.001..." into the level texts of the given widths: each level
// digits of at most its width, padded with zeros; the levels not given stay zeros.
QStringList levelsOption(const Options& options, const QString& name, const QList<int>& widths)
{
    // Every level starts as zeros of its width, so the result always has one text per width, even
    // when the option is absent.
    QStringList levels;
    for (const int width : widths)
        levels << QString(width, QLatin1Char('0'));
    const QString text = value(options, name);
    if (text.isEmpty())
        return levels;
    const QStringList parts = text.split(QLatin1Char('.'));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // More dot-separated parts than widths is refused before any part is checked.
    if (parts.size() > widths.size())
        throw invalidOptionValue(name, text, QStringLiteral("até %1 níveis").arg(widths.size()));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // An empty part, such as the middle one in "1..2", fails the digits pattern. A part longer
        // than its width is refused, not cut.
        if (!digits.match(parts[i]).hasMatch() || parts[i].size() > widths[i])
            throw invalidOptionValue(name, text, QStringLiteral("níveis de %1 dígitos").arg(widths[i]));
        // Worked example with widths {2,3,3}: "1.23" gives "01", "023" and the untouched "000";
        // "1.2345" throws because "2345" is wider than 3.
        levels[i] = parts[i].rightJustified(widths[i], QLatin1Char('0'));
    }
    return levels;
}

postings::ModuleSide moduleOption(const Options& options)
{
    const QString text = value(options, QStringLiteral("--system"));
    // Without --system the run posts from the receivables side. parseChoice accepts only the two
    // listed words, and only "payable" selects Payables.
    if (text.isEmpty())
        return postings::ModuleSide::Receivables;
    return parseChoice(QStringLiteral("--system"), text, {QStringLiteral("receivable"), QStringLiteral("payable")}) ==
                   QLatin1String("payable")
               ? postings::ModuleSide::Payables
               : postings::ModuleSide::Receivables;
}

postings::SideFilter sideOption(const Options& options)
{
    const QString text = value(options, QStringLiteral("--side"));
    // Without --side both debit and credit lines are posted.
    if (text.isEmpty())
        return postings::SideFilter::All;
    const QString side = parseChoice(QStringLiteral("--side"), text,
                                     {QStringLiteral("all"), QStringLiteral("debit"), QStringLiteral("credit")});
    if (side == QLatin1String("debit"))
        return postings::SideFilter::DebitOnly;
    return side == QLatin1String("credit") ? postings::SideFilter::CreditOnly : postings::SideFilter::All;
}

int branchOption(const Options& options)
{
    const QString name = QStringLiteral("--branch-to");
    // --branch-to must be a whole number from 1 to 999. It is among the required names of both
    // callers.
    return parseIntegerInRange(name, value(options, name), 1, 999);
}

// The day range, and the "Data Lancamento", which must be a date when given.
std::pair<QDate, QDate> periodOption(const Options& options)
{
    // The parsed entry date is not kept here. The call only makes a malformed --entry-date fail
    // before anything is posted.
    if (!value(options, QStringLiteral("--entry-date")).isEmpty())
        parseDateOption(QStringLiteral("--entry-date"), value(options, QStringLiteral("--entry-date")));
    return {parseDateOption(QStringLiteral("--from"), value(options, QStringLiteral("--from"))),
            parseDateOption(QStringLiteral("--to"), value(options, QStringLiteral("--to")))};
}

void customerRange(const Options& options, qint64& from, qint64& to)
{
    // An absent --customer-from becomes 0. An absent --customer-to leaves `to` as the caller's
    // struct already had it.
    from = accountOption(options, QStringLiteral("--customer-from"));
    if (!value(options, QStringLiteral("--customer-to")).isEmpty())
        to = accountOption(options, QStringLiteral("--customer-to"));
}

postings::RepeatedPosting repeatedOption(bool again)
{
    // Without --again, days that already have postings are refused rather than posted a second
    // time.
    return again ? postings::RepeatedPosting::Append : postings::RepeatedPosting::Refuse;
}

int report(const postings::PostingSummary& summary, bool done)
{
    for (const QString& line : summary.report())
        writeLine(line);
    // The hint only explains why days were skipped. The exit code depends on `done` alone.
    if (summary.repeatedDaysLeftOut() > 0)
        writeLine(QStringLiteral("Para gravar de novo os dias já gravados, use --again."));
    return done ? exitOk : exitFailure;
}

int postReceivables(CliContext& context, QStringList arguments, postings::ReceivableKind kind, const QString& command)
{
    // Flags come out of the list first, so the named-option reader sees only name/value pairs.
    auto flags = takeFlags(arguments, {QStringLiteral("--cash"), QStringLiteral("--create-accounts"),
                                       QStringLiteral("--update-accounts"), QStringLiteral("--counterpart-only"),
                                       QStringLiteral("--again")});
    const QStringList names{QStringLiteral("--from"),        QStringLiteral("--to"),
                            QStringLiteral("--branch-to"),   QStringLiteral("--counterpart"),
                            QStringLiteral("--entry-date"),  QStringLiteral("--customer-from"),
                            QStringLiteral("--customer-to"), QStringLiteral("--classification"),
                            QStringLiteral("--system"),      QStringLiteral("--side"),
                            QStringLiteral("--destination")};
    // The first three names (--from, --to, --branch-to) are required. The others may be left out.
    const Options options = readNamedOptions(command, arguments, names, names.mid(0, 3));
    postings::ReceivablePostingFields fields;
    fields.kind = kind;
    std::tie(fields.from, fields.to) = periodOption(options);
    fields.destinationBranch = branchOption(options);
    fields.counterpart = accountOption(options, QStringLiteral("--counterpart"));
    customerRange(options, fields.customerFrom, fields.customerTo);
    // The seven widths follow the NN.NNN.NNN.NNN.NNNN.NNNNNN.NNNNNN mask in the usage text.
    fields.levels = levelsOption(options, QStringLiteral("--classification"), {2, 3, 3, 3, 4, 6, 6});
    fields.module = moduleOption(options);
    fields.sides = sideOption(options);
    fields.cashDocuments = flags[QStringLiteral("--cash")];
    fields.createAccounts = flags[QStringLiteral("--create-accounts")];
    fields.updateAccounts = flags[QStringLiteral("--update-accounts")];
    fields.counterpartOnly = flags[QStringLiteral("--counterpart-only")];
    const QString destinationText = value(options, QStringLiteral("--destination"));
    // The destination number is checked before the session opens, so a malformed value fails
    // without touching the database.
    const std::optional<int> destinationCode =
        destinationText.isEmpty() ? std::nullopt
                                  : std::optional<int>(parseInteger(QStringLiteral("--destination"), destinationText));

    auto s = openCommandSession(context);
    // Starts as the session's own company, so destination->database() is valid when --destination
    // is absent.
    std::optional<postings::PostingDestination> destination(postings::PostingDestination(*s->session.company));
    if (destinationCode) {
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        destination = postings::openPostingDestination(
            s->session, *destinationCode, context.ui, [&](const session::CompanyRow& row) -> std::optional<QString> {
                const QString variable = QString::fromLatin1(destinationPasswordVariable);
                if (environment.contains(variable))
                    return environment.value(variable);
                return context.ui.input(QStringLiteral("Verificação de Senha"),
                                        QStringLiteral("Digite a senha da empresa %1").arg(row.nome), {}, true);
            });
        // The destination company could not be opened, so nothing is posted and no summary is
        // printed.
        if (!destination)
            return exitFailure;
    }
    postings::ReceivablePosting run(s->session, destination->database(), context.ui);
    const bool done = run.run(fields, repeatedOption(flags[QStringLiteral("--again")]));
    // When the run was not confirmed, the command ends with exitFailure and prints no summary.
    if (!run.confirmed())
        return exitFailure;
    return report(run.summary(), done);
}

int postDiscounts(CliContext& context, QStringList arguments)
{
    auto flags = takeFlags(arguments, {QStringLiteral("--again")});
    const QStringList names{
        QStringLiteral("--from"),          QStringLiteral("--to"),          QStringLiteral("--branch-to"),
        QStringLiteral("--history"),       QStringLiteral("--account"),     QStringLiteral("--entry-date"),
        QStringLiteral("--customer-from"), QStringLiteral("--customer-to"), QStringLiteral("--classification"),
        QStringLiteral("--system"),        QStringLiteral("--side")};
    // The first four names, up to --history, are required. The others may be left out.
    const Options options = readNamedOptions(QStringLiteral("post discounts"), arguments, names, names.mid(0, 4));
    postings::DiscountPostingFields fields;
    std::tie(fields.from, fields.to) = periodOption(options);
    fields.destinationBranch = branchOption(options);
    // The history code must be from 0 to 32767.
    fields.history =
        parseIntegerInRange(QStringLiteral("--history"), value(options, QStringLiteral("--history")), 0, 32767);
    fields.account = accountOption(options, QStringLiteral("--account"));
    customerRange(options, fields.customerFrom, fields.customerTo);
    // Discounts use only the first five classification levels, NN.NNN.NNN.NNN.NNNN.
    fields.levels = levelsOption(options, QStringLiteral("--classification"), {2, 3, 3, 3, 4});
    fields.module = moduleOption(options);
    fields.sides = sideOption(options);
    auto s = openCommandSession(context);
    postings::DiscountPosting run(s->session, context.ui);
    const bool done = run.run(fields, repeatedOption(flags[QStringLiteral("--again")]));
    if (!run.confirmed())
        return exitFailure;
    return report(run.summary(), done);
}

// A standard history's text from its code; refused when it is not registered.
QString historyOption(db::Database& company, const Options& options, const QString& name)
{
    // An absent option gives an empty text, meaning no history. The lookup needs the company
    // database, so callers can use this only after the session is open.
    const QString text = value(options, name);
    if (text.isEmpty())
        return {};
    const int code = parseIntegerInRange(name, text, 0, 2147483647);
    const auto history = postings::standardHistoryText(company, code);
    if (!history)
        throw invalidOptionValue(name, text, QStringLiteral("histórico não cadastrado"));
    return *history;
}

int postFactoring(CliContext& context, QStringList arguments)
{
    auto flags = takeFlags(arguments, {QStringLiteral("--again")});
    // Options valid for the branches that post factoring the standard way.
    const QStringList standard{QStringLiteral("--bank-charges"), QStringLiteral("--iof"), QStringLiteral("--cpmf"),
                               QStringLiteral("--interest"), QStringLiteral("--interest-history")};
    // Options valid for branches of factoringByAddendumVariant. --bank-charges and --iof appear in
    // both lists.
    const QStringList byAddendum{QStringLiteral("--addendum-from"),        QStringLiteral("--addendum-to"),
                                 QStringLiteral("--gross-history"),        QStringLiteral("--bank-charges"),
                                 QStringLiteral("--bank-charges-history"), QStringLiteral("--iof"),
                                 QStringLiteral("--iof-history"),          QStringLiteral("--iof-extra"),
                                 QStringLiteral("--iof-extra-history"),    QStringLiteral("--services"),
                                 QStringLiteral("--services-history"),     QStringLiteral("--discount"),
                                 QStringLiteral("--discount-history")};
    const QStringList period{QStringLiteral("--from"), QStringLiteral("--to")};
    // The reader is given the union of both lists with duplicates removed, because the variant is
    // not known until the session is open. Only the period is required.
    QStringList known = period + standard;
    for (const QString& name : byAddendum)
        if (!known.contains(name))
            known << name;
    const Options options = readNamedOptions(QStringLiteral("post factoring"), arguments, known, period);
    const QDate from = parseDateOption(period[0], value(options, period[0]));
    const QDate to = parseDateOption(period[1], value(options, period[1]));
    auto s = openCommandSession(context);
    // The branch variant decides which option list applies, so the same command line can be valid
    // for one branch and refused for another.
    const bool byAddendumVariant = s->session.branchVariant == postings::factoringByAddendumVariant;
    // Each option other than the period must belong to the list of this branch's variant. The
    // message names the offending option and the variant.
    for (const auto& [name, text] : options)
        if (!period.contains(name) && !(byAddendumVariant ? byAddendum : standard).contains(name))
            throw UsageError(QStringLiteral("A opção %1 não vale para o fomento desta filial (variante %2).")
                                 .arg(name)
                                 .arg(s->session.branchVariant));
    if (byAddendumVariant) {
        // This variant replaces each addendum's postings rather than appending, so --again is
        // refused instead of ignored.
        if (flags[QStringLiteral("--again")])
            throw UsageError(QStringLiteral("O fomento desta filial substitui os lançamentos de cada aditivo: "
                                            "--again não se aplica."));
        db::Database& company = *s->session.company;
        postings::FactoringByAddendumFields fields;
        fields.from = from;
        fields.to = to;
        // When the addendum bounds are absent, the struct's own defaults are passed as the
        // fallback and so kept.
        fields.addendumFrom = value(options, QStringLiteral("--addendum-from"), fields.addendumFrom);
        fields.addendumTo = value(options, QStringLiteral("--addendum-to"), fields.addendumTo);
        fields.grossHistory = historyOption(company, options, QStringLiteral("--gross-history"));
        // Pairs an account option with the history option of the same name plus "-history". For
        // example, --iof and --iof-history fill fields.iof.
        const auto charge = [&](const QString& name) {
            return postings::ChargeAccount{accountOption(options, name),
                                           historyOption(company, options, name + QStringLiteral("-history"))};
        };
        fields.bankCharges = charge(QStringLiteral("--bank-charges"));
        fields.iof = charge(QStringLiteral("--iof"));
        fields.iofExtra = charge(QStringLiteral("--iof-extra"));
        fields.services = charge(QStringLiteral("--services"));
        fields.discount = charge(QStringLiteral("--discount"));
        postings::FactoringByAddendumPosting run(s->session, context.ui);
        // This path has no repeated-posting choice and no confirmation check before the report.
        const bool done = run.run(fields);
        return report(run.summary(), done);
    }
    postings::FactoringPostingFields fields;
    fields.from = from;
    fields.to = to;
    fields.bankChargesAccount = accountOption(options, QStringLiteral("--bank-charges"));
    fields.iofAccount = accountOption(options, QStringLiteral("--iof"));
    fields.cpmfAccount = accountOption(options, QStringLiteral("--cpmf"));
    fields.interestAccount = accountOption(options, QStringLiteral("--interest"));
    const QString history = value(options, QStringLiteral("--interest-history"));
    // The interest history is set only when given, within 0 to 999. Otherwise the struct's default
    // stays.
    if (!history.isEmpty())
        fields.interestHistory = parseIntegerInRange(QStringLiteral("--interest-history"), history, 0, 999);
    postings::FactoringPosting run(s->session, context.ui);
    const bool done = run.run(fields, repeatedOption(flags[QStringLiteral("--again")]));
    return report(run.summary(), done);
}

int fixFactoring(CliContext& context, const QStringList& arguments)
{
    const QStringList names{QStringLiteral("--from"), QStringLiteral("--to")};
    // Both dates are required, and no other option is accepted.
    const Options options = readNamedOptions(QStringLiteral("post factoring-fix"), arguments, names, names);
    const QDate from = parseDateOption(names[0], value(options, names[0]));
    const QDate to = parseDateOption(names[1], value(options, names[1]));
    auto s = openCommandSession(context);
    // The access code the menu asks before opening the correction window,
    // from the environment or asked.
    const session::MenuItem* entry = session::findMenuEntry(QStringLiteral("corrigeFactoring"));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString variable = QString::fromLatin1(correctionCodeVariable);
    bool allowed = false;
    // When the variable is set, its value is compared with the menu entry's code without
    // prompting. The code is read from the settings under the guard's key, or is the guard's
    // default when there are no settings.
    if (entry != nullptr && environment.contains(variable)) {
        const QString expected = s->session.settings != nullptr
                                     ? s->session.settings->text(entry->guard.settingKey, entry->guard.defaultCode)
                                     : entry->guard.defaultCode;
        allowed = environment.value(variable) == expected;
    } else if (entry != nullptr) {
        // Without the variable, the menu's own guard is passed, which may ask the user. When the
        // menu entry is not found, `allowed` stays false and access is denied.
        allowed = session::passesGuard(*entry, s->session, context.ui, {});
    }
    if (!allowed) {
        context.ui.error(QStringLiteral("Acesso negado"));
        return exitFailure;
    }
    postings::FactoringCorrection run(s->session, context.ui);
    const bool done = run.run(from, to);
    // The count of moved lines is printed even when the run did not finish. The lines left
    // unchanged follow it.
    writeLine(QStringLiteral("Lançamentos corrigidos: %1").arg(run.linesMoved()));
    for (const QString& line : run.leftAsTheyWere())
        writeLine(line);
    return done ? exitOk : exitFailure;
}

}  // namespace

int runPostCommand(CliContext& context, const QStringList& arguments)
{
    // With no arguments, `sub` is empty and falls through to the usage error.
    const QString sub = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (sub == QLatin1String("receivables"))
        return postReceivables(context, rest, postings::ReceivableKind::Documents, QStringLiteral("post receivables"));
    if (sub == QLatin1String("settlements"))
        return postReceivables(context, rest, postings::ReceivableKind::Settlements,
                               QStringLiteral("post settlements"));
    if (sub == QLatin1String("discounts"))
        return postDiscounts(context, rest);
    if (sub == QLatin1String("factoring"))
        return postFactoring(context, rest);
    if (sub == QLatin1String("factoring-fix"))
        return fixFactoring(context, rest);
    // These names must stay the same as the ones runPostInvoicesCommand accepts, or that function
    // throws its own usage error.
    if (sub == QLatin1String("cash") || sub == QLatin1String("invoices-1") || sub == QLatin1String("invoices-2") ||
        sub == QLatin1String("service-orders"))
        return runPostInvoicesCommand(context, sub, rest);
    throw UsageError(QStringLiteral("Use post receivables, post settlements, post discounts, post factoring, "
                                    "post factoring-fix, post cash, post invoices-1, post invoices-2 ou "
                                    "post service-orders."));
}

QString postUsage()
{
    // The option names and the required ones in this text must be kept in step with the handlers
    // above.
    return QStringLiteral(
        "  post receivables|settlements --from DD/MM/AAAA --to DD/MM/AAAA --branch-to FILIAL [--counterpart CONTA]\n"
        "         [--entry-date DD/MM/AAAA] [--customer-from N] [--customer-to N]\n"
        "         [--classification NN.NNN.NNN.NNN.NNNN.NNNNNN.NNNNNN] [--system receivable|payable]\n"
        "         [--side all|debit|credit] [--cash] [--create-accounts] [--update-accounts]\n"
        "         [--counterpart-only] [--destination EMPRESA] [--again]\n"
        "        grava as duplicatas (receivables, lotes tipo 4 ou 6) ou as baixas (settlements, tipo 7 ou 8) do\n"
        "        período na filial FILIAL, um lote AAAAMMDD por dia (Gravacao das duplicatas na contabilidade);\n"
        "        --destination grava em outra empresa (senha dela em CONTABIL_SENHA_EMPRESA_DESTINO, ou pedida)\n"
        "  post discounts --from DD/MM/AAAA --to DD/MM/AAAA --branch-to FILIAL --history N [--account CONTA]\n"
        "         [--entry-date DD/MM/AAAA] [--customer-from N] [--customer-to N]\n"
        "         [--classification NN.NNN.NNN.NNN.NNNN] [--system receivable|payable] [--side all|debit|credit]\n"
        "         [--again]\n"
        "        grava as baixas do histórico N (descontos ou juros) nos lotes diários tipo 7 ou 8\n"
        "  post factoring --from DD/MM/AAAA --to DD/MM/AAAA [--bank-charges CONTA] [--iof CONTA] [--cpmf CONTA]\n"
        "         [--interest CONTA] [--interest-history N] [--again]\n"
        "        grava o fomento (aditivos, baixas e contrapartidas dos bancos) no lote AAAAMMDD (data final) tipo 5\n"
        "  post factoring --from DD/MM/AAAA --to DD/MM/AAAA [--addendum-from X] [--addendum-to Y]\n"
        "         [--gross-history N] [--bank-charges CONTA] [--bank-charges-history N] [--iof CONTA]\n"
        "         [--iof-history N] [--iof-extra CONTA] [--iof-extra-history N] [--services CONTA]\n"
        "         [--services-history N] [--discount CONTA] [--discount-history N]\n"
        "        na filial de variante 78: um lote por dia na filial 3, cada aditivo substituindo o que tinha\n"
        "  post factoring-fix --from DD/MM/AAAA --to DD/MM/AAAA\n"
        "        passa os lançamentos das contas de clientes (Limitcod) para o contratante da duplicata;\n"
        "        pede o código de acesso (ou o lê de CONTABIL_CODIGO_CORRIGE_FACTORING)\n"
        "        Cada post mostra \"Data DD/MM/AAAA\" enquanto anda, os lançamentos e lotes gravados e o que não\n"
        "        gravou; um dia já gravado não é gravado de novo sem --again (sai com 1)\n");
}

}  // namespace cli
