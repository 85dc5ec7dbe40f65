// Posting a month of receivables and their settlements (documents pass and
// settlements pass, two lines each) against writing the same number of
// lines, day by day in one unit per day, with the batch writer alone, in
// the same run. The goal: the postings cost at most 3 times the writer.
//
//   bench_postings [--lines N] [--reps R]     (N receivables, default 100000)

#include "bench/bench_support.h"
#include "bench/posting_baseline.h"
#include "bench/silent_ui.h"
#include "database/bulk_insert.h"
#include "database/database.h"
#include "postings/receivable_posting.h"
#include "session/session_context.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

// Customer codes run from 100001 to 101000. The period is 31 days from firstDay.
constexpr int customers = 1000;
const QDate firstDay(2025, 1, 1);
constexpr int days = 31;

void writeSources(db::Database& database, qint64 receivables)
{
    // Every source row is written inside this one transaction, committed at the end of the
    // function.
    db::Transaction unit(database);
    {
        db::BulkInsert contas(database, "Contas", {"Filial", "Cod_Reduz", "Nome"});
        db::BulkInsert clifor(database, "Clifor", {"Filial", "Cod_Clifor", "Nome"});
        // Each customer gets an account and a Clifor row under the same code, for example c = 1
        // gives 100001, "CLIENTE 1".
        for (int c = 1; c <= customers; ++c) {
            const QByteArray name = QByteArray("CLIENTE ") + QByteArray::number(c);
            contas.integer(1);
            contas.integer(100000 + c);
            contas.text(name);
            contas.insertRow();
            clifor.integer(1);
            clifor.integer(100000 + c);
            clifor.text(name);
            clifor.insertRow();
        }
        // Account 1201 is the counterpart that main sets in the posting fields.
        contas.integer(1);
        contas.integer(1201);
        contas.text("RECEITA");
        contas.insertRow();
        // Document type 1 is the TDoc_Cod written on every receivable.
        db::BulkInsert types(database, "Tipod_cc", {"TDoc_Cod", "TDoc_DAux"});
        types.integer(1);
        types.text("S");
        types.insertRow();
        db::BulkInsert histories(database, "Histcc", {"Cod_Histo", "Desc_Histo", "Tipo_Histo"});
        // History 1 (kind "0") goes on each receivable and history 10 (kind "1") on each
        // settlement.
        for (const auto& [code, text, kind] : {std::tuple{1, "VENDA", "0"}, {10, "RECEBIMENTO", "1"}}) {
            histories.integer(code);
            histories.text(text);
            histories.text(kind);
            histories.insertRow();
        }
    }
    db::BulkInsert duplicat(database, "Duplicat",
                            {"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Data_Ven", "Tipo_Vcto",
                             "Valor", "Cod_Histo", "TDoc_Cod"});
    db::BulkInsert baixadpl(database, "Baixadpl",
                            {"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Num_Seq", "Data_Pag",
                             "Data_Con", "Valor", "Cod_Histo", "Cod_Banco"});
    // Each n writes one receivable and one settlement of it. For n = 5: entered firstDay + 5, paid
    // firstDay + 4 (35 % 31), customer 100006, value 10 + 5/4 = 11.25, number "5".
    for (qint64 n = 0; n < receivables; ++n) {
        const QDate entered = firstDay.addDays(n % days);
        // The payment day is (7n) % 31, so it can fall before the entry day, as in n = 5.
        const QDate paid = firstDay.addDays((n * 7) % days);
        const qint64 customer = 100001 + n % customers;
        const QByteArray number = QByteArray::number(n);
        // Values run from 10.00 to 259.75 in steps of 0.25 and repeat every 1000 receivables.
        const double value = 10.0 + (n % 1000) / 4.0;
        duplicat.integer(1);
        duplicat.text("0");
        duplicat.integer(customer);
        duplicat.text(number);
        duplicat.date(entered);
        duplicat.date(entered.addDays(30));
        duplicat.text("P");
        duplicat.real(value);
        duplicat.integer(1);
        duplicat.integer(1);
        duplicat.insertRow();
        baixadpl.integer(1);
        baixadpl.text("0");
        baixadpl.integer(customer);
        baixadpl.text(number);
        baixadpl.date(entered);
        // Sequence 1, payment and credit date both the paid day, history 10, bank 1.
        baixadpl.integer(1);
        baixadpl.date(paid);
        baixadpl.date(paid);
        baixadpl.real(value);
        baixadpl.integer(10);
        baixadpl.integer(1);
        baixadpl.insertRow();
    }
    unit.commit();
}

// The same lines the postings write, day by day, through the batch writer.
void writeWithTheBatchWriter(db::Database& database, qint64 receivables)
{
    // Counts two lines per receivable on its entry day and two per settlement on its payment day,
    // so the counts add up to 4N. The std::map keeps the day offsets in ascending order for
    // dayList.
    std::map<int, qint64> perDay;
    for (qint64 n = 0; n < receivables; ++n) {
        perDay[static_cast<int>(n % days)] += 2;
        perDay[static_cast<int>((n * 7) % days)] += 2;
    }
    QList<QDate> dayList;
    for (const auto& entry : perDay)
        dayList << firstDay.addDays(entry.first);
    // Each day's callback appends as many lines as perDay holds for that day's offset.
    bench::writeDaysWithTheBatchWriter(database, dayList, 4, [&](const QDate& day, const auto& append) {
        const qint64 lines = perDay[static_cast<int>(firstDay.daysTo(day))];
        for (qint64 i = 0; i < lines; ++i) {
            entries::EntryLine line;
            // Even i debits a customer account and odd i credits 1201, so each day writes pairs
            // like the postings. Example: i = 0 debits 100001 for 10.00.
            line.account = i % 2 == 0 ? 100001 + i % customers : 1201;
            line.side = i % 2 == 0 ? entries::Side::Debit : entries::Side::Credit;
            // Amounts in cents are 1000 + i % 100000, from 10.00 upward.
            line.amount = Money::fromCents(1000 + i % 100000);
            line.history = QStringLiteral("VENDA %1 CLIENTE %2").arg(i).arg(i % customers);
            line.document = QString::number(i);
            append(line);
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Options defaults;
    defaults.lines = 100000;
    defaults.reps = 1;
    const auto options = bench::readOptions(app.arguments().mid(1), QStringLiteral("--data"), defaults);
    if (!options) {
        std::fprintf(stderr, "bench_postings [--lines N] [--reps R]\n");
        return 2;
    }
    try {
        std::vector<double> postingMs;
        std::vector<double> writerMs;
        // Each repetition builds a new source database, so no posting run sees lines from an
        // earlier one.
        for (int r = 0; r < options->reps; ++r) {
            QTemporaryDir sourceDir;
            auto company = db::Database::openCompany(sourceDir.path());
            writeSources(*company, options->lines);
            session::SessionContext session;
            session.company = company.get();
            session.branchCode = 1;
            SilentUi ui(true);
            postings::ReceivablePostingFields fields;
            fields.destinationBranch = 1;
            fields.from = firstDay;
            fields.to = firstDay.addDays(days - 1);
            fields.counterpart = 1201;
            qint64 written = 0;
            // The timed run covers both passes, documents then settlements. Each pass uses a new
            // ReceivablePosting and adds its lines to written.
            postingMs.push_back(bench::timeRun([&] {
                                    for (const auto kind :
                                         {postings::ReceivableKind::Documents, postings::ReceivableKind::Settlements}) {
                                        fields.kind = kind;
                                        postings::ReceivablePosting posting(session, *company, ui);
                                        posting.run(fields, postings::RepeatedPosting::Refuse);
                                        written += posting.summary().linesWritten();
                                    }
                                }).wallMs);
            // Each pass writes two lines per row, N receivables and N settlements, so 4N is
            // expected in total.
            if (written != options->lines * 4)
                throw std::runtime_error("the postings wrote " + std::to_string(written) + " lines");

            // Unlike the postings, the baseline writes into its own new, empty company database.
            QTemporaryDir writerDir;
            auto plain = db::Database::openCompany(writerDir.path());
            writerMs.push_back(bench::timeRun([&] { writeWithTheBatchWriter(*plain, options->lines); }).wallMs);
        }
        const double posting = bench::median(postingMs);
        const double writer = bench::median(writerMs);
        // The "62 day units" printed here are the 31 days counted once per pass.
        std::printf("posting %lld receivables and their settlements (%lld lines, 62 day units): median %.0f ms\n",
                    static_cast<long long>(options->lines), static_cast<long long>(options->lines * 4), posting);
        std::printf("the same lines through the batch writer alone, one unit per day:        median %.0f ms\n", writer);
        // The goal stated in the output is a ratio of at most 3.
        std::printf("ratio postings / batch writer: %.2f (goal: at most 3)\n", posting / writer);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
