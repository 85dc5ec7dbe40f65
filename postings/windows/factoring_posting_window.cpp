#include "postings/windows/factoring_posting_window.h"

#include "common/ui_port.h"
#include "postings/factoring_by_addendum_posting.h"
#include "postings/factoring_correction.h"
#include "postings/factoring_posting.h"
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

QProgressBar* progressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

std::function<void(int, int)> stepsOn(QProgressBar* bar)
{
    return [bar](int done, int total) {
        bar->setRange(0, total > 0 ? total : 1);
        bar->setValue(done);
    };
}

QLabel* progressLine(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("progressLabel"));
    return label;
}

}  // namespace

FactoringPostingWindow::FactoringPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foGravaFomento"), caption, parent), session_(session), ui_(ui)
{
    start_ = addDateBox(QStringLiteral("Periodo"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("A"), QStringLiteral("endDate"));
    auto* group = new QGroupBox(QStringLiteral("  Contas de Contra Partida da Baixa      "), this);
    auto* form = new QFormLayout(group);
    const QString labels[4] = {QStringLiteral("Despesa Bancaria"), QStringLiteral("IOF"), QStringLiteral("CPMF"),
                               QStringLiteral("Juros")};
    const QString names[4] = {QStringLiteral("bankChargesAccount"), QStringLiteral("iofAccount"),
                              QStringLiteral("cpmfAccount"), QStringLiteral("interestAccount")};
    for (int i = 0; i < 4; ++i) {
        accounts_[i] = digitsBox(group, names[i], 6);
        form->addRow(labels[i], accounts_[i]);
    }
    interestHistory_ = digitsBox(group, QStringLiteral("interestHistory"), 3);
    form->addRow(QStringLiteral("Historico de Juros"), interestHistory_);
    addWidgetRow(QString(), group);
    progress_ = progressLine(this);
    addWidgetRow(QStringLiteral("Progresso"), progress_);
    bar_ = progressBar(this);
    addWidgetRow(QString(), bar_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void FactoringPostingWindow::act()
{
    FactoringPostingFields f;
    const auto from = typedPostingDate(start_, ui_);
    const auto to = from ? typedPostingDate(end_, ui_) : std::nullopt;
    if (!to)
        return;
    f.from = *from;
    f.to = *to;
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
    f.interestHistory = static_cast<int>(*history);
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progress_);
    FactoringPosting posting(session_, progress);
    posting.setStepProgress(stepsOn(bar_));
    posting.run(f, RepeatedPosting::Ask);
    if (f.to < f.from) {  // refused, told: nothing written
        actionButton()->setEnabled(true);
        return;
    }
    posting.summary().show(ui_, caption);
    close();
}

FactoringByAddendumWindow::FactoringByAddendumWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foGravaFomentoTrevalsa"), caption, parent), session_(session), ui_(ui)
{
    start_ = addDateBox(QStringLiteral("Periodo"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("A"), QStringLiteral("endDate"));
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
    ui::runShowingError(ui, [&] {
        fillStandardHistoryList(grossHistory_, *session.company);
        for (int i = 0; i < 5; ++i) {
            fillAccountList(chargeAccounts_[i], *session.company, session.branchCode);
            fillStandardHistoryList(chargeHistories_[i], *session.company);
        }
    });
    progress_ = progressLine(this);
    addWidgetRow(QStringLiteral("Progresso"), progress_);
    bar_ = progressBar(this);
    addWidgetRow(QString(), bar_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Fechar"));
}

void FactoringByAddendumWindow::act()
{
    FactoringByAddendumFields f;
    const auto from = typedPostingDate(start_, ui_);
    const auto to = from ? typedPostingDate(end_, ui_) : std::nullopt;
    if (!to)
        return;
    f.from = *from;
    f.to = *to;
    f.addendumFrom = addendumFrom_->text();
    f.addendumTo = addendumTo_->text();
    f.grossHistory = grossHistory_->currentText();
    ChargeAccount* charges[5] = {&f.bankCharges, &f.iof, &f.iofExtra, &f.services, &f.discount};
    for (int i = 0; i < 5; ++i)
        *charges[i] = {chargeAccounts_[i]->currentData().toLongLong(), chargeHistories_[i]->currentText()};
    actionButton()->setEnabled(false);
    ui::ProgressLineUi progress(ui_, progress_);
    FactoringByAddendumPosting posting(session_, progress);
    posting.setStepProgress(stepsOn(bar_));
    posting.run(f);
    if (f.to < f.from) {
        actionButton()->setEnabled(true);
        return;
    }
    posting.summary().show(ui_, caption);
    close();
}

FactoringCorrectionWindow::FactoringCorrectionWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foCorrigeLancConRecFactoring"),
                 QStringLiteral("Corrige Lançamentos Contas Receber Factoring"), parent),
      session_(session), ui_(ui)
{
    start_ = addTextBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    start_->setInputMask(QStringLiteral("99.99.9999;_"));
    end_ = addTextBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    end_->setInputMask(QStringLiteral("99.99.9999;_"));
    bar_ = progressBar(this);
    addWidgetRow(QString(), bar_);
    addButtons(QStringLiteral("Iniciar"), QStringLiteral("Fechar"));
}

void FactoringCorrectionWindow::act()
{
    const auto from = typedPostingDate(start_, ui_);
    const auto to = from ? typedPostingDate(end_, ui_) : std::nullopt;
    if (!to)
        return;
    FactoringCorrection correction(session_, ui_);
    correction.setStepProgress(stepsOn(bar_));
    if (correction.run(*from, *to)) {
        QString text = QStringLiteral("Lançamentos corrigidos: %1").arg(correction.linesMoved());
        for (const QString& line : correction.leftAsTheyWere())
            text += QLatin1Char('\n') + line;
        ui_.info(text, windowTitle());
    }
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
