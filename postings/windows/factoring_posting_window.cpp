/*
 * Three factoring windows share FactoringWindow, which reads the typed period, builds the progress
 * rows, feeds the bar from a run's steps and runs a posting. FactoringPostingWindow takes four
 * counterpart accounts and an interest history typed as digits. FactoringByAddendumWindow takes an
 * addendum range, a gross-value history and five account and history pairs chosen from lists.
 * FactoringCorrectionWindow has only masked date boxes and the bar, runs FactoringCorrection
 * directly and stays open. The registration function binds each window key to its factory.
 */
#include "postings/windows/factoring_posting_window.h"

#include "common/ui_port.h"
#include "postings/factoring_by_addendum_posting.h"
#include "postings/factoring_correction.h"
#include "postings/factoring_posting.h"
#include "postings/windows/invoice_window_parts.h"
#include "postings/windows/posting_window_fields.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace postings {

namespace {

const QString caption = QStringLiteral("Grava Fomento Contabilidade");

}  // namespace

FactoringWindow::FactoringWindow(const QString& objectName, const QString& caption, session::SessionContext& session,
                                 Ui& ui, QWidget* parent)
    : FormWindow(objectName, caption, parent), session_(session), ui_(ui)
{
}

std::optional<std::pair<QDate, QDate>> FactoringWindow::typedPeriod() const
{
    // The end box is read only after the start box gives a date, so a bad period is reported for
    // one box at most.
    const auto from = typedPostingDate(start_, ui_);
    const auto to = from ? typedPostingDate(end_, ui_) : std::nullopt;
    if (!to)
        return std::nullopt;
    return std::pair{*from, *to};
}

void FactoringWindow::addProgressRows()
{
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    addWidgetRow(QStringLiteral("Progresso"), progress_);
    bar_ = newInvoiceProgressBar(this);
    addWidgetRow(QString(), bar_);
}

std::function<void(int, int)> FactoringWindow::barSteps() const
{
    // The lambda captures the bar pointer, not the window. A total of 0 sets the range to 0..1
    // rather than 0..0, so the bar shows done against 1; for example, done 0 and total 0 give an
    // empty bar.
    return [bar = bar_](int done, int total) {
        bar->setRange(0, total > 0 ? total : 1);
        bar->setValue(done);
    };
}

void FactoringWindow::runAndClose(const std::pair<QDate, QDate>& period, const Run& run)
{
    // The button stays off during the run so a second click cannot start another, and it is turned
    // back on only on the refused path, since otherwise the window closes.
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progress_);
    // The run is called even for a period that ends before it starts, and the posting is expected
    // to refuse it. The test below decides only whether the window stays open or shows the summary
    // and closes.
    const PostingSummary summary = run(progress, barSteps());
    if (period.second < period.first) {  // refused, told: nothing written
        actionButton()->setEnabled(true);
        return;
    }
    summary.show(ui_, caption);
    close();
}

FactoringPostingWindow::FactoringPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FactoringWindow(QStringLiteral("foGravaFomento"), caption, session, ui, parent)
{
    start_ = addDateBox(QStringLiteral("Periodo"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("A"), QStringLiteral("endDate"));
    auto* group = new QGroupBox(QStringLiteral("  Contas de Contra Partida da Baixa      "), this);
    auto* form = new QFormLayout(group);
    const QString labels[4] = {QStringLiteral("Despesa Bancaria"), QStringLiteral("IOF"), QStringLiteral("CPMF"),
                               QStringLiteral("Juros")};
    const QString names[4] = {QStringLiteral("bankChargesAccount"), QStringLiteral("iofAccount"),
                              QStringLiteral("cpmfAccount"), QStringLiteral("interestAccount")};
    // labels, names and the targets array in act share this index order, so the four must stay
    // aligned.
    for (int i = 0; i < 4; ++i) {
        // The four account boxes take up to 6 digits, and the interest history box takes 3.
        accounts_[i] = digitsBox(group, names[i], 6);
        form->addRow(labels[i], accounts_[i]);
    }
    interestHistory_ = digitsBox(group, QStringLiteral("interestHistory"), 3);
    form->addRow(QStringLiteral("Historico de Juros"), interestHistory_);
    addWidgetRow(QString(), group);
    addProgressRows();
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void FactoringPostingWindow::act()
{
    const auto period = typedPeriod();
    if (!period)
        return;
    FactoringPostingFields f;
    f.from = period->first;
    f.to = period->second;
    // Each pointer matches accounts_ at the same index. The first box typedNumber does not accept
    // ends act before anything runs, and the fields already filled are discarded.
    qint64* targets[4] = {&f.bankChargesAccount, &f.iofAccount, &f.cpmfAccount, &f.interestAccount};
    for (int i = 0; i < 4; ++i) {
        const auto number = typedNumber(accounts_[i], ui_);
        if (!number)
            return;
        *targets[i] = *number;
    }
    const auto history = typedNumber(interestHistory_, ui_);
    if (!history)
        return;
    // The history box holds at most 3 digits, so the number fits in an int.
    f.interestHistory = static_cast<int>(*history);
    // The lambda captures f by reference, which is sound because runAndClose calls it before act
    // returns.
    runAndClose(*period, [&](Ui& progress, const std::function<void(int, int)>& steps) {
        FactoringPosting posting(session_, progress);
        posting.setStepProgress(steps);
        posting.run(f, RepeatedPosting::Ask);
        return posting.summary();
    });
}

FactoringByAddendumWindow::FactoringByAddendumWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FactoringWindow(QStringLiteral("foGravaFomentoTrevalsa"), caption, session, ui, parent)
{
    start_ = addDateBox(QStringLiteral("Periodo"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("A"), QStringLiteral("endDate"));
    // The defaults 00000000 and 99999999 cover every eight-digit addendum number, and both boxes
    // accept 10 characters.
    addendumFrom_ =
        addTextBox(QStringLiteral("Aditivo"), QStringLiteral("addendumFrom"), QStringLiteral("00000000"), 10);
    addendumTo_ = addTextBox(QStringLiteral("A"), QStringLiteral("addendumTo"), QStringLiteral("99999999"), 10);
    grossHistory_ = new QComboBox(this);
    grossHistory_->setObjectName(QStringLiteral("grossHistory"));
    addWidgetRow(QStringLiteral("Histórico Lançamento Valor Bruto do Aditivo"), grossHistory_);
    auto* group = new QGroupBox(QStringLiteral(" Contas Contra Partida Emissão Aditivos "), this);
    auto* form = new QFormLayout(group);
    const QString labels[5] = {QStringLiteral("Despesa Bancária"), QStringLiteral("IOF"),
                               QStringLiteral("IOF Complementar"), QStringLiteral("Prestação Serviços"),
                               QStringLiteral("Deságio")};
    const QString names[5] = {QStringLiteral("bankCharges"), QStringLiteral("iof"), QStringLiteral("iofExtra"),
                              QStringLiteral("services"), QStringLiteral("discount")};
    for (int i = 0; i < 5; ++i) {
        chargeAccounts_[i] = new QComboBox(group);
        // Object names are built from the base names, so "iofExtra" gives iofExtraAccount and
        // iofExtraHistory.
        chargeAccounts_[i]->setObjectName(names[i] + QStringLiteral("Account"));
        chargeHistories_[i] = new QComboBox(group);
        chargeHistories_[i]->setObjectName(names[i] + QStringLiteral("History"));
        auto* row = new QWidget(group);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(chargeAccounts_[i]);
        rowLayout->addWidget(new QLabel(QStringLiteral("Histórico"), row));
        rowLayout->addWidget(chargeHistories_[i]);
        form->addRow(labels[i], row);
    }
    addWidgetRow(QString(), group);
    // If filling the lists fails, the error is shown, and the lists not yet filled stay empty.
    ui::runShowingError(ui, [&] {
        fillStandardHistoryList(grossHistory_, *session.company);
        for (int i = 0; i < 5; ++i) {
            fillAccountList(chargeAccounts_[i], *session.company, session.branchCode);
            fillStandardHistoryList(chargeHistories_[i], *session.company);
        }
    });
    addProgressRows();
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void FactoringByAddendumWindow::act()
{
    const auto period = typedPeriod();
    if (!period)
        return;
    FactoringByAddendumFields f;
    f.from = period->first;
    f.to = period->second;
    f.addendumFrom = addendumFrom_->text();
    f.addendumTo = addendumTo_->text();
    // The gross history is passed as the visible text of the list, not as a code.
    f.grossHistory = grossHistory_->currentText();
    ChargeAccount* charges[5] = {&f.bankCharges, &f.iof, &f.iofExtra, &f.services, &f.discount};
    for (int i = 0; i < 5; ++i)
        *charges[i] = {chargeAccounts_[i]->currentData().toLongLong(), chargeHistories_[i]->currentText()};
    runAndClose(*period, [&](Ui& progress, const std::function<void(int, int)>& steps) {
        FactoringByAddendumPosting posting(session_, progress);
        posting.setStepProgress(steps);
        posting.run(f);
        return posting.summary();
    });
}

FactoringCorrectionWindow::FactoringCorrectionWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FactoringWindow(QStringLiteral("foCorrigeLancConRecFactoring"),
                      QStringLiteral("Corrige Lançamentos Contas Receber Factoring"), session, ui, parent)
{
    // The mask keeps the dot separators in place and shows '_' for digits not yet typed.
    start_ = addTextBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    start_->setInputMask(QStringLiteral("99.99.9999;_"));
    end_ = addTextBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    end_->setInputMask(QStringLiteral("99.99.9999;_"));
    // This window has no progress label, so progress_ stays null and the correction reports
    // through ui_ itself.
    bar_ = newInvoiceProgressBar(this);
    addWidgetRow(QString(), bar_);
    addButtons(QStringLiteral("Iniciar"), QStringLiteral("Fechar"));
}

void FactoringCorrectionWindow::act()
{
    const auto period = typedPeriod();
    if (!period)
        return;
    FactoringCorrection correction(session_, ui_);
    correction.setStepProgress(barSteps());
    // The count and the lines left unchanged are shown only when run returns true, and the window
    // stays open either way.
    if (correction.run(period->first, period->second)) {
        QString text = QStringLiteral("Lançamentos corrigidos: %1").arg(correction.linesMoved());
        for (const QString& line : correction.leftAsTheyWere())
            text += QLatin1Char('\n') + line;
        ui_.info(text, windowTitle());
    }
    // The lookup uses the object name given to the close button. If no such child exists, focus is
    // left where it is.
    if (auto* close = findChild<QPushButton*>(QStringLiteral("closeButton")))
        close->setFocus();
}

void registerFactoringPostingWindows(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::gravaFomento,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new FactoringPostingWindow(session, ui, parent);
                            });
    registry.registerWindow(session::window_keys::gravaFomentoVariante78,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new FactoringByAddendumWindow(session, ui, parent);
                            });
    registry.registerWindow(session::window_keys::corrigeFactoring,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new FactoringCorrectionWindow(session, ui, parent);
                            });
}

}  // namespace postings
