// The invoice postings of model 2 over a month of invoices against writing
// the same number of lines with the batch writer alone, in the same run and
// in the same day units:
//  - the first run, which reads each invoice, its receivables and its
//    customer and writes its two lines;
//  - the second run over the same month, which also deletes the lines of
//    the first one (the bulk delete and each invoice's earlier lines).
//
//   bench_invoice_postings [--lines N] [--reps R]    (N invoices, default 20000)

#include "bench/bench_support.h"
#include "bench/posting_baseline.h"
#include "bench/silent_ui.h"
#include "database/database.h"
#include "postings/invoice_model2_posting.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The posting period is firstDay plus 28 days. Invoice n enters on day n % days, so invoice 28
// falls on firstDay itself and invoice 1 on the next day. The range set in main, firstDay to
// firstDay + 27, therefore covers every invoice.
const QDate firstDay(2025, 3, 1);
constexpr int days = 28;

// Throws the failed statement's text, so a failed insert ends the whole benchmark through main's
// catch instead of leaving a row out.
void exec(QSqlQuery& q)
{
    if (!q.exec())
        throw std::runtime_error(q.lastQuery().toStdString());
}

// Writes two accounts, one operation nature and 500 customers, then one Notas row and one Duplicat
// row per invoice, with the same customer, date and value in both.
void fill(db::Database& database, qint64 invoices)
{
    QSqlQuery q = database.plainQuery();
    // All of the fill runs in one transaction, opened here and committed after the invoice loop.
    q.exec(QStringLiteral("BEGIN"));
    q.exec(QStringLiteral("INSERT INTO \"Contas\" (\"Filial\", \"Cod_Reduz\", \"Nome\") VALUES (1, 401, 'VENDAS'), "
                          "(1, 402, 'VENDAS A PRAZO')"));
    q.exec(QStringLiteral("INSERT INTO \"Natuoper\" (\"Cod_NatOpe\", \"ComplNatOp\", \"Gera_Dupl\", \"LivroCaixa\") "
                          "VALUES (5102, '', 'S', 'S')"));
    for (int c = 0; c < 500; ++c) {
        q.prepare(QStringLiteral("INSERT INTO \"Clifor\" (\"Filial\", \"Cod_Clifor\", \"Nome\") VALUES (1, ?, ?)"));
        q.addBindValue(1000 + c);
        q.addBindValue(QStringLiteral("CLIENTE %1").arg(c));
        exec(q);
    }
    for (qint64 n = 1; n <= invoices; ++n) {
        // Worked example: invoice 1 gets firstDay + 1 and customer 1001, and invoice 500 gets
        // firstDay + 24 and customer 1000.
        const QDate entry = firstDay.addDays(n % days);
        const int customer = 1000 + static_cast<int>(n % 500);
        q.prepare(QStringLiteral("INSERT INTO \"Notas\" (\"Filial\", \"Num_Nota\", \"Tipo_Nota\", \"Cod_Clifor\", "
                                 "\"Dt_Entrada\", \"Nat_Oper\", \"ComplNatOp\", \"Vlr_Nota\", \"SERIE\", \"Sistema\") "
                                 "VALUES (1, ?, 1, ?, ?, 5102, '', ?, '1', 'C')"));
        q.addBindValue(n);
        q.addBindValue(customer);
        q.addBindValue(entry.toString(Qt::ISODate));
        // The value is 100 + n % 900, from 100 to 999. The receivable at the Valor bind and
        // writeAlone use the same formula, so the posted and baseline amounts agree.
        q.addBindValue(100.0 + static_cast<double>(n % 900));
        exec(q);
        q.prepare(QStringLiteral("INSERT INTO \"Duplicat\" (\"Filial\", \"Sistema\", \"Cod_Clifor\", \"Duplicata\", "
                                 "\"Data_Ent\", \"Data_Ven\", \"Tipo_Vcto\", \"Valor\", \"Nota\", \"TDoc_Cod\") "
                                 "VALUES (1, '0', ?, ?, ?, ?, 'P', ?, ?, 1)"));
        q.addBindValue(customer);
        // The receivable number is the invoice number plus "/1", for example "42/1". Its Nota
        // column points back to invoice n.
        q.addBindValue(QStringLiteral("%1/1").arg(n));
        q.addBindValue(entry.toString(Qt::ISODate));
        // Due 30 days after entry.
        q.addBindValue(entry.addDays(30).toString(Qt::ISODate));
        q.addBindValue(100.0 + static_cast<double>(n % 900));
        q.addBindValue(n);
        exec(q);
    }
    q.exec(QStringLiteral("COMMIT"));
}

// The same lines as the posting writes, by day, with the writer alone.
void writeAlone(db::Database& database, qint64 invoices)
{
    // Lists all 28 days of the period in ascending order, one writer unit per day.
    QList<QDate> dayList;
    for (int d = 0; d < days; ++d)
        dayList << firstDay.addDays(d);
    bench::writeDaysWithTheBatchWriter(database, dayList, 7, [&](const QDate& day, const auto& append) {
        const qint64 d = firstDay.daysTo(day);
        // For each day this loop scans all N invoices and keeps those with n % days equal to the
        // day's offset. The callback therefore runs 28 × N iterations inside the timed call.
        for (qint64 n = 1; n <= invoices; ++n) {
            if (n % days != d)
                continue;
            entries::EntryLine line;
            line.amount = Money::fromWhole(100 + n % 900);
            line.customer = 1000 + n % 500;
            // The invoice number is zero-padded to six digits, for example 42 gives "000042*1*x".
            line.document = QStringLiteral("%1*1*x").arg(n, 6, 10, QLatin1Char('0'));
            line.mark = QStringLiteral("ZZ");
            // Two lines per invoice: a credit to account 402, then a debit to the customer's code
            // used as the account. This gives 2N lines, the count main checks for the posting.
            line.account = 402;
            line.side = entries::Side::Credit;
            line.history = QStringLiteral("NF.NUMERO: %1 CLIENTE").arg(n);
            append(line);
            line.account = line.customer;
            line.side = entries::Side::Debit;
            append(line);
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Options defaults;
    defaults.lines = 20000;
    defaults.reps = 3;
    // Parses the arguments after the program name with the defaults above. A failed parse prints
    // the usage and exits with code 2.
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--data"), defaults);
    if (!options) {
        std::fprintf(stderr, "bench_invoice_postings [--lines N] [--reps R]\n");
        return 2;
    }
    try {
        std::vector<double> first, again, alone;
        // Each repetition opens a new temporary folder and database and refills it, so every first
        // run starts with no postings.
        for (int r = 0; r < options->reps; ++r) {
            QTemporaryDir dir;
            auto database = db::Database::openCompany(dir.path());
            fill(*database, options->lines);
            session::SessionContext session;
            session.company = database.get();
            session.branchCode = 1;
            session.companyStore = 1;
            SilentUi ui(true);
            postings::InvoiceModel2Fields fields;
            fields.from = firstDay;
            // The last day of the period, firstDay + 27.
            fields.to = firstDay.addDays(days - 1);
            // Accounts 401 and 402 are the two Contas rows inserted by fill.
            fields.box(postings::Model2Box::ResaleCash) = 401;
            fields.box(postings::Model2Box::ResaleTerm) = 402;
            postings::InvoicePostingResult result;
            first.push_back(
                bench::timeRun([&] { result = postings::InvoiceModel2Posting(session, ui).run(fields); }).wallMs);
            // With the default 20000 invoices the first run must report 40000 lines, otherwise the
            // benchmark stops.
            if (result.linesWritten != 2 * options->lines)
                throw std::runtime_error("the posting did not write every line");
            // Runs again over the same database and fields. Its result is not checked.
            again.push_back(bench::timeRun([&] { postings::InvoiceModel2Posting(session, ui).run(fields); }).wallMs);
            // The baseline writes into the same database after both posting runs, so the posted
            // lines are already in its table.
            alone.push_back(bench::timeRun([&] { writeAlone(*database, options->lines); }).wallMs);
        }
        // Medians over the repetitions. With the default 3 repetitions each is the middle time.
        const double f = bench::median(first), a = bench::median(again), w = bench::median(alone);
        std::printf("model 2, first run of %lld invoices (%lld lines, %d days): median %.0f ms of %d\n",
                    static_cast<long long>(options->lines), static_cast<long long>(2 * options->lines), days, f,
                    options->reps);
        std::printf("model 2, second run replacing them:                        median %.0f ms\n", a);
        std::printf("batch writer alone, the same lines in the same day units:  median %.0f ms\n", w);
        std::printf("ratio first run / writer alone: %.2f; second run / writer alone: %.2f\n", f / w, a / w);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
