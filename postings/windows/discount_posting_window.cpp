#include "postings/windows/discount_posting_window.h"

#include "common/dates.h"
#include "common/ui_port.h"
#include "postings/discount_posting.h"
#include "postings/posting_choices.h"
#include "postings/windows/posting_window_fields.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace postings {

namespace {

const QString caption = QStringLiteral("Gravacao dos descontos e juros contabilidade");
const int levelWidths[5] = {2, 3, 3, 3, 4};

}  // namespace

DiscountPostingWindow::DiscountPostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foGravaDescontoJuros"), caption, parent), session_(session), ui_(ui)
{
    branch_ = addTextBox(QStringLiteral("Gravar na Filial"), QStringLiteral("destinationBranch"), {}, 3);
    start_ = addDateBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    entryDate_ = addDateBox(QStringLiteral("Data Lancamento"), QStringLiteral("entryDate"));
    entryDate_->setText(formatDate(QDate::currentDate()));
    account_ = addTextBox(QStringLiteral("Codigo Conta"), QStringLiteral("account"), QStringLiteral("000000"), 6);
    customerFrom_ =
        addTextBox(QStringLiteral("Clie/For Inicial"), QStringLiteral("customerFrom"), QStringLiteral("000000"), 6);
    customerTo_ =
        addTextBox(QStringLiteral("Clie/For Final"), QStringLiteral("customerTo"), QStringLiteral("999999"), 6);
    auto* levels = new QWidget(this);
    auto* levelsLayout = new QHBoxLayout(levels);
    levelsLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = digitsBox(levels, QStringLiteral("level%1").arg(i + 1), levelWidths[i]);
        levelsLayout->addWidget(box);
        levels_ << box;
    }
    addWidgetRow(QStringLiteral("Classificacao"), levels);
    system_ = new QComboBox(this);
    system_->setObjectName(QStringLiteral("system"));
    system_->addItems({QStringLiteral("Contas a Receber "), QStringLiteral("Contas a Pagar ")});
    addWidgetRow(QStringLiteral("Sistema"), system_);
    sides_ = new QComboBox(this);
    sides_->setObjectName(QStringLiteral("sides"));
    sides_->addItems({QStringLiteral("Todos"), QStringLiteral("Debito"), QStringLiteral("Credito")});
    addWidgetRow(QStringLiteral("Tipo"), sides_);
    history_ = new QComboBox(this);
    history_->setObjectName(QStringLiteral("history"));
    ui::runShowingError(ui, [&] {
        for (const CodedName& history : receivableHistoriesByName(*session.company))
            history_->addItem(history.name, history.code);
    });
    addWidgetRow(QStringLiteral("Historico"), history_);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    addWidgetRow(QString(), progress_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void DiscountPostingWindow::act()
{
    DiscountPostingFields f;
    const auto from = typedPostingDate(start_, ui_);
    const auto to = from ? typedPostingDate(end_, ui_) : std::nullopt;
    const auto entered = to ? typedPostingDate(entryDate_, ui_) : std::nullopt;
    if (!entered)
        return;
    f.from = *from;
    f.to = *to;
    std::optional<qint64> numbers[4];
    const QLineEdit* boxes[4] = {customerFrom_, customerTo_, branch_, account_};
    for (int i = 0; i < 4; ++i)
        if (!(numbers[i] = typedNumber(boxes[i], ui_)))
            return;
    f.customerFrom = *numbers[0];
    f.customerTo = *numbers[1];
    f.destinationBranch = static_cast<int>(*numbers[2]);
    f.account = *numbers[3];
    f.levels.clear();
    for (const QLineEdit* box : std::as_const(levels_))
        f.levels << box->text();
    f.module = system_->currentIndex() == 1 ? ModuleSide::Payables : ModuleSide::Receivables;
    f.sides = sides_->currentIndex() == 1   ? SideFilter::DebitOnly
              : sides_->currentIndex() == 2 ? SideFilter::CreditOnly
                                            : SideFilter::All;
    if (history_->currentIndex() < 0) {
        ui_.error(QStringLiteral("Escolha o histórico das baixas a gravar."));
        return;
    }
    f.history = history_->currentData().toInt();
    ui::ProgressLineUi progress(ui_, progress_);
    DiscountPosting posting(session_, progress);
    posting.run(f, RepeatedPosting::Ask);
    if (!posting.confirmed() || posting.refused())
        return;  // "Confirma Gravacao" answered No returns to the window
    posting.summary().show(ui_, caption);
    close();
}

void registerDiscountPostingWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::gravaDescontoJuros,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new DiscountPostingWindow(session, ui, parent);
                            });
}

}  // namespace postings
