/*
 * Generates one branch's journal for the demo year as balanced batches of lines. JournalGenerator
 * spends a fixed line budget (remaining_): first an opening-balance batch dated January 1, then,
 * on each working day, the fixed-asset acquisitions that are due and random two-, three- or
 * four-line transactions until that day's share of the budget is written. Lines collect in
 * current_ and are handed to JournalWriter one batch at a time. Each month runs in its own
 * db::Transaction, which is committed when the month ends. fits and fitSize size every posting so
 * that the budget can be spent exactly.
 */
#include "demo/demo_calendar.h"
#include "demo/demo_journal_writer.h"
#include "demo/demo_writers.h"

#include "common/ui_port.h"
#include "database/database.h"

#include <algorithm>

namespace demo {

namespace {

// Standard history codes (Histcon) the lines refer to.
enum History {
    // The values count up from 1 in declaration order and are written as Cod_Historico, so
    // inserting or reordering names changes the codes.
    hVendaVista = 1,
    hVendaPrazo,
    hRecebimento,
    hPagamento,
    hCompra,
    hDespesa,
    hTarifa,
    hDeposito,
    hRendimento,
    hJurosPagos,
    hFolha,
    hIcmsVendas,
    hImobilizado,
    hAbertura,
    hJurosRecebidos,
    hDescontosObtidos,
    hServicos,
    hCmv,
};

constexpr int batchTypeManual = 1;

qint64 percentOf(qint64 cents, int percent)
{
    // Truncates toward zero: 18 percent of 1005 cents is 180.
    return cents * percent / 100;
}

class JournalGenerator {
public:
    JournalGenerator(BranchContext& ctx, qint64 lines)
        : ctx_(ctx), chart_(ctx.chart), writer_(ctx.db, ctx.branch.filial), remaining_(lines)
    {
        // Keeps only customers with their own ledger account, because transactions post to the
        // customer's code as an account.
        for (const Party* p : ctx.partiesOf(Party::Kind::Customer))
            if (p->hasAccount)
                customers_ << p;
        suppliers_ = ctx.partiesOf(Party::Kind::Supplier);
        banks_ = {chart_.code(Role::Bank1), chart_.code(Role::Bank2), chart_.code(Role::Bank3)};
    }

    qint64 run()
    {
        // A balanced entry needs at least one debit line and one credit line, so with fewer than
        // two lines nothing is written and no transaction is opened.
        if (remaining_ < 2)
            return 0;
        QList<QDate> days = workingDays(demoYear);
        // January 1 carries only the opening batch, so it is taken out of the days used for
        // regular transactions.
        days.removeAll(QDate(demoYear, 1, 1));  // New Year's Day
        const QDate opening(demoYear, 1, 1);

        month_ = 1;
        // The opening batch belongs to January's database transaction, so beginMonth must run
        // before writeOpening.
        beginMonth();
        writeOpening(opening);

        // Assets bought during the demo year. Each is posted on the first processed day on or
        // after its acquisition date that has room for two lines.
        QList<std::pair<QDate, const AccountDef*>> acquisitions;
        for (int code : chart_.assetCodes) {
            const AccountDef* a = chart_.account(code);
            if (a->dataAquis.year() == demoYear)
                acquisitions.append({a->dataAquis, a});
        }

        // The budget left after the opening. The days share it evenly, and acquisition lines count
        // towards those shares too.
        const qint64 regular = remaining_;
        for (int i = 0; i < days.size(); ++i) {
            const QDate day = days[i];
            if (day.month() != month_) {
                endMonth();
                month_ = day.month();
                beginMonth();
            }
            startBatch(day);
            for (auto it = acquisitions.begin(); it != acquisitions.end();) {
                if (it->first <= day && fits(2)) {
                    acquisition(*it->second);
                    it = acquisitions.erase(it);
                } else {
                    ++it;
                }
            }
            const bool lastDay = i == days.size() - 1;
            // Cumulative target after day i: with 19000 lines over 250 days, day 0 aims for 76
            // written lines and day 1 for 152. The last day writes everything that is left.
            const qint64 target = lastDay ? regular : regular * (i + 1) / days.size();
            // A day can pass its target by a few lines, because neither a transaction nor an
            // acquisition is ever split.
            while (remaining_ > 0 && (lastDay || regular - remaining_ < target)) {
                transaction();
                // The batch closes only after the transaction that reaches batchSize_, so a batch
                // can exceed that size by up to three lines.
                if (current_.lines.size() >= batchSize_)
                    startBatch(day);
            }
            flushBatch();
        }
        endMonth();
        return writer_.batchesWritten();
    }

private:
    // ---------------------------------------------------------------- batches

    void beginMonth()
    {
        // One database transaction per month; endMonth commits it.
        tx_ = std::make_unique<db::Transaction>(ctx_.db);
        ctx_.ui.progress(QStringLiteral("Empresa %1, filial %2: lançamentos de %3/%4")
                             .arg(ctx_.company.codigo, 3, 10, QLatin1Char('0'))
                             .arg(ctx_.branch.filial)
                             .arg(month_, 2, 10, QLatin1Char('0'))
                             .arg(demoYear));
    }

    void endMonth()
    {
        // Flushes before committing so that the month's last batch is written inside this
        // transaction.
        flushBatch();
        if (tx_)
            tx_->commit();
        tx_.reset();
    }

    void startBatch(const QDate& day)
    {
        flushBatch();
        current_ = JournalBatch{};
        current_.tipoLote = batchTypeManual;
        current_.date = day;
        // Each batch gets a random target size of 8 to 30 lines.
        batchSize_ = static_cast<int>(ctx_.rng.range(8, 30));
    }

    void flushBatch()
    {
        if (current_.lines.isEmpty())
            return;
        // Numbers are assigned at flush time, so empty batches use none and the numbers written
        // run 1, 2, 3 and so on without gaps.
        current_.numLote = nextLote_++;
        writer_.write(current_);
        current_.lines.clear();
    }

    // A transaction of `size` lines keeps the rest writable: never one line left.
    bool fits(int size) const { return size <= remaining_ && remaining_ - size != 1; }

    // Adjusts the wanted size so that one line is never left over: with 4 left, 3 becomes 4; with
    // 5 left, 4 becomes 3; with 3 or fewer left, it takes them all.
    int fitSize(int wanted) const
    {
        if (remaining_ <= 3)
            return static_cast<int>(remaining_);
        if (remaining_ == 4)
            return wanted == 2 ? 2 : 4;
        if (remaining_ == 5)
            return wanted == 4 ? 3 : wanted;
        return wanted;
    }

    void add(int account, int side, qint64 cents, const QString& historico, int codHistorico,
             const QString& documento = {}, int clifor = 0, const QString& ccusto = {}, int negocio = 1,
             const QString& cheque = {})
    {
        current_.lines.append(
            {account, side, cents, historico, documento, ccusto, clifor, negocio, cheque, codHistorico});
        // This is the only place that spends the budget.
        --remaining_;
    }

    // ---------------------------------------------------------------- opening balances

    struct OpeningItem {
        int account;
        int side;
        qint64 cents;
        int clifor;
    };

    void writeOpening(const QDate& day)
    {
        QList<OpeningItem> debits;
        QList<OpeningItem> credits;
        // Assets bought before the year at cost, and their depreciation so far.
        QHash<int, qint64> accumulated;
        // Equals demoYear·12, the month index of December of the previous year.
        const int monthsBefore = (demoYear - 1) * 12 + 12;
        for (int code : chart_.assetCodes) {
            const AccountDef* a = chart_.account(code);
            if (a->dataAquis.year() >= demoYear)
                continue;
            debits.append({a->codReduz, 0, a->costCents, 0});
            // Counts the months from the acquisition month through December of the previous year,
            // clamped to 0..vidaUtil. An asset acquired in July two years before the demo year
            // gives 6 + 12 = 18.
            const int elapsed =
                std::clamp(monthsBefore - (a->dataAquis.year() * 12 + a->dataAquis.month()) + 1, 0, a->vidaUtil);
            // The annual straight-line rate in thousandths of a percent: 60 months gives 20000,
            // which is 20 percent. The monthly charge on 1200000 cents is then 1200000 · 20000 /
            // 1200000 = 20000 cents.
            const qint64 rateThousandths = 1200000 / a->vidaUtil;
            const qint64 monthly = a->costCents * rateThousandths / (100000 * 12);
            // A fully depreciated asset accumulates exactly its cost, without the truncation of
            // monthly · elapsed. Charges are summed per contra account (contraP).
            accumulated[a->contraP] += elapsed == a->vidaUtil ? a->costCents : monthly * elapsed;
        }
        debits.append({chart_.code(Role::Caixa), 0, ctx_.rng.range(500000, 2500000), 0});
        debits.append({chart_.code(Role::FundoFixo), 0, 50000, 0});
        for (int bank : banks_)
            debits.append({bank, 0, ctx_.rng.cents(7, 8), 0});
        debits.append({chart_.code(Role::Aplicacao), 0, ctx_.rng.cents(8, 8), 0});
        debits.append({chart_.code(Role::Estoque), 0, ctx_.rng.cents(8, 8), 0});
        for (int i = 0; i < 8 && i < customers_.size(); ++i)
            debits.append({customers_[i]->code, 0, ctx_.rng.cents(6, 6), customers_[i]->code});
        // Only contra accounts with a positive accumulated balance get a credit line.
        for (int code : chart_.accumulatedCodes)
            if (accumulated.value(code) > 0)
                credits.append({code, 1, accumulated.value(code), 0});
        for (int i = 0; i < 6 && i < suppliers_.size(); ++i)
            credits.append({suppliers_[i]->code, 1, ctx_.rng.cents(6, 6), suppliers_[i]->code});
        credits.append({chart_.code(Role::Emprestimos), 1, ctx_.rng.cents(7, 7), 0});
        credits.append({chart_.code(Role::Financiamento), 1, ctx_.rng.cents(8, 8), 0});
        credits.append({chart_.code(Role::Capital), 1, 50000000, 0});
        const QList<OpeningItem> all = debits + credits;

        // With few lines to write, only the first items (then the balance).
        int size = static_cast<int>(std::min<qint64>(all.size() + 1, std::max<qint64>(2, remaining_ / 4)));
        // Keeps one line from being left over: size 2 with 3 lines left becomes 3; in other cases
        // one item is dropped.
        if (remaining_ - size == 1)
            size = size > 2 ? size - 1 : size + 1;
        if (size > remaining_)
            return;

        startBatch(day);
        const QString history = QStringLiteral("SALDO DE ABERTURA DO EXERCICIO %1").arg(demoYear);
        qint64 balance = 0;  // debits minus credits
        // Takes the first size − 1 items in list order, debits before credits, so a short opening
        // can hold no credits at all.
        QList<OpeningItem> chosen = all.mid(0, size - 1);
        for (const OpeningItem& item : chosen)
            balance += item.side == 0 ? item.cents : -item.cents;
        // A zero difference would make the balancing line zero, so the first item is raised by 100
        // cents.
        if (balance == 0) {
            chosen.first().cents += 100;
            balance += chosen.first().side == 0 ? 100 : -100;
        }
        for (const OpeningItem& item : chosen)
            add(item.account, item.side, item.cents, history, hAbertura, {}, item.clifor);
        // Balances the batch against retained earnings: a debit surplus is posted as a credit, and
        // a credit surplus as a debit.
        add(chart_.code(Role::LucrosAcumulados), balance > 0 ? 1 : 0, balance > 0 ? balance : -balance, history,
            hAbertura);
        flushBatch();
    }

    // ---------------------------------------------------------------- transactions

    QString nf() { return QStringLiteral("%1").arg(++invoice_, 6, 10, QLatin1Char('0')); }
    int bank() { return ctx_.rng.pick(banks_); }
    qint64 amount() { return ctx_.rng.cents(4, 7); }
    // Business code 1 for 60 percent of sales, otherwise 2; services use 3.
    int salesBusiness() { return ctx_.rng.percent(60) ? 1 : 2; }

    // Posted at cost against the first bank account, with a random four-digit cheque number.
    void acquisition(const AccountDef& asset)
    {
        const QString h = QStringLiteral("AQUISICAO DE %1").arg(asset.nome);
        const QString doc = nf();
        add(asset.codReduz, 0, asset.costCents, h, hImobilizado, doc, 0, asset.ccusto);
        add(chart_.code(Role::Bank1), 1, asset.costCents, h, hImobilizado, doc, 0, {}, 1,
            QStringLiteral("%1").arg(ctx_.rng.range(1000, 9999)));
    }

    void transaction()
    {
        const int roll = static_cast<int>(ctx_.rng.range(0, 99));
        // Before fitting, the size is 2 lines with a chance of 65 in 100, 3 lines with 20 and 4
        // lines with 15.
        const int size = fitSize(roll < 65 ? 2 : roll < 85 ? 3 : 4);
        if (size == 2)
            twoLines();
        else if (size == 3)
            threeLines();
        else
            fourLines();
    }

    // In each case both lines carry the same amount. Out of 100 rolls: cash sale 12, credit sale
    // 12, receipt 14, supplier payment 12, expense 20, bank fee 6, deposit 6, investment income 3,
    // loan interest 3, services 6, cost of sales 6.
    void twoLines()
    {
        const int roll = static_cast<int>(ctx_.rng.range(0, 99));
        const qint64 v = amount();
        if (roll < 12) {
            const QString doc = nf();
            const QString h = QStringLiteral("VENDA A VISTA CONF. NF %1").arg(doc);
            const int neg = salesBusiness();
            add(chart_.code(Role::Caixa), 0, v, h, hVendaVista, doc, 0, {}, neg);
            add(chart_.code(Role::VendasVista), 1, v, h, hVendaVista, doc, 0, {}, neg);
        } else if (roll < 24) {
            const Party& c = *ctx_.rng.pick(customers_);
            const QString doc = nf();
            const QString h = QStringLiteral("VENDA A PRAZO CONF. NF %1 %2").arg(doc, c.name);
            const int neg = salesBusiness();
            // The customer's code is both the debited account and Cod_Clifor.
            add(c.code, 0, v, h, hVendaPrazo, doc, c.code, {}, neg);
            add(chart_.code(Role::VendasPrazo), 1, v, h, hVendaPrazo, doc, c.code, {}, neg);
        } else if (roll < 38) {
            const Party& c = *ctx_.rng.pick(customers_);
            const QString doc = QStringLiteral("%1/%2").arg(nf()).arg(ctx_.rng.range(1, 3));
            const QString h = QStringLiteral("RECEBIMENTO DUPL. %1 %2").arg(doc, c.name);
            add(bank(), 0, v, h, hRecebimento, doc, c.code);
            add(c.code, 1, v, h, hRecebimento, doc, c.code);
        } else if (roll < 50) {
            const Party& s = *ctx_.rng.pick(suppliers_);
            const QString doc = QStringLiteral("%1/1").arg(ctx_.rng.range(100000, 999999));
            const QString h = QStringLiteral("PAGAMENTO DUPL. %1 %2").arg(doc, s.name);
            const QString cheque =
                ctx_.rng.percent(30) ? QStringLiteral("%1").arg(ctx_.rng.range(100000, 999999)) : QString();
            add(s.code, 0, v, h, hPagamento, doc, s.code);
            add(bank(), 1, v, h, hPagamento, doc, s.code, {}, 1, cheque);
        } else if (roll < 70) {
            const ExpenseAccount& e = ctx_.rng.pick(chart_.expenses);
            // Three in ten expenses are small amounts paid from cash; the others are paid from a
            // bank.
            const bool small = ctx_.rng.percent(30);
            const qint64 value = small ? ctx_.rng.cents(3, 5) : v;
            const int from = small ? chart_.code(Role::Caixa) : bank();
            const QString h = QStringLiteral("%1 - %2/%3")
                                  .arg(e.historico)
                                  .arg(ctx_.rng.range(1, 28), 2, 10, QLatin1Char('0'))
                                  .arg(month_, 2, 10, QLatin1Char('0'));
            add(e.code, 0, value, h, hDespesa, {}, 0, e.ccusto);
            add(from, 1, value, h, hDespesa);
        } else if (roll < 76) {
            const qint64 value = ctx_.rng.cents(3, 4);
            const QString h = QStringLiteral("TARIFA BANCARIA - MANUTENCAO DE CONTA");
            const int b = bank();
            add(chart_.code(Role::Tarifas), 0, value, h, hTarifa, {}, 0, costCentres[2]);
            add(b, 1, value, h, hTarifa);
        } else if (roll < 82) {
            const QString h = QStringLiteral("DEPOSITO EM CONTA CORRENTE");
            add(bank(), 0, v, h, hDeposito);
            add(chart_.code(Role::Caixa), 1, v, h, hDeposito);
        } else if (roll < 85) {
            const qint64 value = ctx_.rng.cents(4, 5);
            const QString h = QStringLiteral("RENDIMENTO DE APLICACAO FINANCEIRA");
            add(chart_.code(Role::Aplicacao), 0, value, h, hRendimento);
            add(chart_.code(Role::Rendimentos), 1, value, h, hRendimento);
        } else if (roll < 88) {
            const qint64 value = ctx_.rng.cents(4, 5);
            const QString h = QStringLiteral("JUROS S/ EMPRESTIMO BANCARIO");
            add(chart_.code(Role::JurosPagos), 0, value, h, hJurosPagos, {}, 0, costCentres[2]);
            add(bank(), 1, value, h, hJurosPagos);
        } else if (roll < 94) {
            const Party& c = *ctx_.rng.pick(customers_);
            const QString doc = nf();
            const QString h = QStringLiteral("PRESTACAO DE SERVICOS CONF. NF %1 %2").arg(doc, c.name);
            add(c.code, 0, v, h, hServicos, doc, c.code, {}, 3);
            add(chart_.code(Role::Servicos), 1, v, h, hServicos, doc, c.code, {}, 3);
        } else {
            const QString h = QStringLiteral("BAIXA DE ESTOQUE - CUSTO DAS VENDAS %1/%2").arg(month_).arg(demoYear);
            add(chart_.code(Role::Cmv), 0, v, h, hCmv, {}, 0, costCentres[1]);
            add(chart_.code(Role::Estoque), 1, v, h, hCmv);
        }
    }

    // Each case splits one side into two lines and still balances: a purchase with ICMS, a receipt
    // with interest or a payment with discount.
    void threeLines()
    {
        const int roll = static_cast<int>(ctx_.rng.range(0, 99));
        const qint64 v = amount();
        if (roll < 50) {
            const Party& s = *ctx_.rng.pick(suppliers_);
            const QString doc = QStringLiteral("%1").arg(ctx_.rng.range(100000, 999999));
            const QString h = QStringLiteral("COMPRA DE MERCADORIAS CONF. NF %1 %2").arg(doc, s.name);
            // 18 percent ICMS is recoverable: 10000 cents posts 8200 to stock, 1800 to ICMS and
            // 10000 to the supplier.
            const qint64 icms = percentOf(v, 18);
            add(chart_.code(Role::Estoque), 0, v - icms, h, hCompra, doc, s.code);
            add(chart_.code(Role::IcmsRecuperar), 0, icms, h, hCompra, doc, s.code);
            add(s.code, 1, v, h, hCompra, doc, s.code);
        } else if (roll < 75) {
            const Party& c = *ctx_.rng.pick(customers_);
            const QString doc = QStringLiteral("%1/1").arg(nf());
            const QString h = QStringLiteral("RECEBIMENTO DUPL. %1 COM JUROS %2").arg(doc, c.name);
            // The one-cent floor keeps the interest line from being zero on small amounts; 2
            // percent of 30 cents would truncate to 0.
            const qint64 interest = std::max<qint64>(1, percentOf(v, 2));
            add(bank(), 0, v + interest, h, hRecebimento, doc, c.code);
            add(c.code, 1, v, h, hRecebimento, doc, c.code);
            add(chart_.code(Role::JurosRecebidos), 1, interest, h, hJurosRecebidos, doc, c.code);
        } else {
            const Party& s = *ctx_.rng.pick(suppliers_);
            const QString doc = QStringLiteral("%1/1").arg(ctx_.rng.range(100000, 999999));
            const QString h = QStringLiteral("PAGAMENTO DUPL. %1 COM DESCONTO %2").arg(doc, s.name);
            // The same one-cent floor; the bank is credited the amount less the discount.
            const qint64 discount = std::max<qint64>(1, percentOf(v, 3));
            add(s.code, 0, v, h, hPagamento, doc, s.code);
            add(bank(), 1, v - discount, h, hPagamento, doc, s.code);
            add(chart_.code(Role::DescontosObtidos), 1, discount, h, hDescontosObtidos, doc, s.code);
        }
    }

    void fourLines()
    {
        if (ctx_.rng.percent(70)) {
            const Party& c = *ctx_.rng.pick(customers_);
            const QString doc = nf();
            const QString h = QStringLiteral("VENDA A PRAZO CONF. NF %1 %2").arg(doc, c.name);
            const QString hIcms = QStringLiteral("ICMS S/ VENDA NF %1").arg(doc);
            const qint64 v = amount();
            const qint64 icms = std::max<qint64>(1, percentOf(v, 18));
            const int neg = salesBusiness();
            add(c.code, 0, v, h, hVendaPrazo, doc, c.code, {}, neg);
            add(chart_.code(Role::VendasPrazo), 1, v, h, hVendaPrazo, doc, c.code, {}, neg);
            add(chart_.code(Role::IcmsVendas), 0, icms, hIcms, hIcmsVendas, doc, 0, {}, neg);
            add(chart_.code(Role::IcmsRecolher), 1, icms, hIcms, hIcmsVendas, doc, 0, {}, neg);
        } else {
            const QString h =
                QStringLiteral("FOLHA DE PAGAMENTO %1/%2").arg(month_, 2, 10, QLatin1Char('0')).arg(demoYear);
            const qint64 salaries = ctx_.rng.cents(6, 7);
            // The employer charge is 20 percent and the withholding 9 percent of salaries. For
            // 100000 cents the debits are 100000 + 20000 and the credits 91000 + 29000, both
            // totalling 120000.
            const qint64 employer = percentOf(salaries, 20);
            const qint64 withheld = percentOf(salaries, 9);
            const QString cc = ctx_.rng.pick(costCentres);
            add(chart_.code(Role::Salarios), 0, salaries, h, hFolha, {}, 0, cc);
            add(chart_.code(Role::InssDespesa), 0, employer, h, hFolha, {}, 0, cc);
            add(chart_.code(Role::SalariosPagar), 1, salaries - withheld, h, hFolha);
            add(chart_.code(Role::InssRecolher), 1, employer + withheld, h, hFolha);
        }
    }

    BranchContext& ctx_;
    const DemoChart& chart_;
    JournalWriter writer_;
    // Null between months: beginMonth creates it, and endMonth commits and releases it.
    std::unique_ptr<db::Transaction> tx_;
    qint64 remaining_;
    QList<const Party*> customers_;
    QList<const Party*> suppliers_;
    QList<int> banks_;
    JournalBatch current_;
    // startBatch replaces this value with a new one from 8 to 30.
    int batchSize_ = 20;
    int nextLote_ = 1;
    // The counter behind nf(). Numbers start at 000001 and are shared by every posting that calls
    // nf().
    int invoice_ = 0;
    int month_ = 1;
};

}  // namespace

qint64 writeJournal(BranchContext& ctx, qint64 lines)
{
    JournalGenerator generator(ctx, lines);
    // Returns the number of batches written, not the number of lines.
    return generator.run();
}

}  // namespace demo
