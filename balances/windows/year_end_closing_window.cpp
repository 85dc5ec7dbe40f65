/*
 * Lays out the year-end closing form and runs YearEndClosing from it. The constructor fills the
 * boxes with their defaults. It adds an account box with a search button for the result account
 * and another for the liability account, plus two labels that show progress. act reads the boxes
 * through fields and runs the closing with a ClosingProgressUi, which sends step texts to one
 * label and classifications to the other. The window closes only when the batch was written.
 * Placement is restored on construction and saved on close.
 */
#include "balances/windows/year_end_closing_window.h"

#include "balances/closing_account_pick_list.h"
#include "balances/year_end_closing.h"
#include "common/ui_port.h"
#include "reporting/windows/pick_list_dialog.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/enter_key.h"
#include "ui/help_page.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"
#include "ui/window_placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace balances {

namespace {

// The closing's steps go to the step label, the classifications read to
// the other one.
class ClosingProgressUi : public ui::ProgressLineUi {
public:
    // Both progress lines share one messages port; they differ only in the label they write.
    ClosingProgressUi(Ui& messages, QLabel* step, QLabel* code) : ProgressLineUi(messages, step), codes_(messages, code)
    {
    }
    void progress(const QString& text) override
    {
        // isClosingStep picks the label, so a step text missing from that list would show on the
        // classification label.
        if (isClosingStep(text))
            ProgressLineUi::progress(text);
        else
            codes_.progress(text);
    }

private:
    ui::ProgressLineUi codes_;
};

}  // namespace

YearEndClosingWindow::YearEndClosingWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(session::window_keys::encerramento, QStringLiteral("Velkor - Encerramento do Balanço :"), parent),
      session_(session), ui_(ui)
{
    month_ = addTextBox(QStringLiteral("Mes / Ano"), QStringLiteral("month"));
    // The mask takes two digits, a slash and four digits; the six zeros fill it as 00/0000.
    month_->setInputMask(QStringLiteral("00/0000;_"));
    month_->setText(QStringLiteral("000000"));
    date_ = addDateBox(QStringLiteral("Data do Relatorio"), QStringLiteral("closingDate"));
    start_ = addTextBox(QStringLiteral("Class.Inicial"), QStringLiteral("classificationStart"));
    // Eight digits with a space as the blank character; the defaults 00000000 and 99999999 span
    // every eight-digit classification.
    start_->setInputMask(QStringLiteral("00000000; "));
    start_->setText(QStringLiteral("00000000"));
    end_ = addTextBox(QStringLiteral("Class.Final"), QStringLiteral("classificationEnd"));
    end_->setInputMask(QStringLiteral("00000000; "));
    end_->setText(QStringLiteral("99999999"));
    result_ = addAccountBox(QStringLiteral("Conta Reultado"), QStringLiteral("resultAccount"),
                            QStringLiteral("resultSearch"));
    liability_ = addAccountBox(QStringLiteral("Conta Passivo"), QStringLiteral("liabilityAccount"),
                               QStringLiteral("liabilitySearch"));
    step_ = new QLabel(QStringLiteral("Zerando saldo"), this);
    step_->setObjectName(QStringLiteral("stepLabel"));
    addWidgetRow(QString(), step_);
    code_ = new QLabel(QStringLiteral("Aguardando..."), this);
    code_->setObjectName(QStringLiteral("codeLabel"));
    addWidgetRow(QString(), code_);
    addButtons(QStringLiteral("Gerar"), QStringLiteral("Fechar"));
    connect(addButton(QStringLiteral("Ajuda?"), QStringLiteral("helpButton")), &QPushButton::clicked, this,
            [this] { ui::openHelpPage(session_, ui_, objectName()); });
    ui::restoreWindowPlacement(this, session_.iniFolder, objectName());
}

QLineEdit* YearEndClosingWindow::addAccountBox(const QString& label, const QString& objectName,
                                               const QString& searchName)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QLineEdit(QStringLiteral("0"), row);
    box->setObjectName(objectName);
    // A reduced code: at most six digits.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), box));
    ui::enterMovesToNextControl(box);
    auto* search = new QPushButton(QStringLiteral("..."), row);
    search->setObjectName(searchName);
    // Kept out of the focus chain, so Enter and Tab move from box to box without stopping on the
    // button.
    search->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(box);
    layout->addWidget(search);
    addWidgetRow(label, row);
    connect(search, &QPushButton::clicked, this, [this, box] {
        // The chosen account is written into the box beside this button.
        reporting::PickListDialog::pickInto(box, closingAccountPickList(session_), ui_, session_.iniFolder, this);
    });
    return box;
}

ClosingFields YearEndClosingWindow::fields() const
{
    ClosingFields f;
    f.month = month_->text();
    f.date = date_->text();
    f.classificationStart = start_->text();
    f.classificationEnd = end_->text();
    // toLongLong gives 0 for an empty box, so checkFields receives account 0.
    f.resultAccount = result_->text().trimmed().toLongLong();
    f.liabilityAccount = liability_->text().trimmed().toLongLong();
    return f;
}

void YearEndClosingWindow::act()
{
    // Disabled while the closing runs so that a second click cannot start another run.
    actionButton()->setEnabled(false);
    ClosingProgressUi progress(ui_, step_, code_);
    bool written = false;
    // A thrown error is shown by runShowingError and leaves `written` false, so the window stays
    // open.
    ui::runShowingError(ui_, [&] { written = YearEndClosing(session_, progress).run(fields()); });
    actionButton()->setEnabled(true);
    if (written)
        close();
}

void YearEndClosingWindow::showEvent(QShowEvent* event)
{
    // Clears the classification left by an earlier run; the step label keeps its text.
    code_->clear();
    FormWindow::showEvent(event);
}

void YearEndClosingWindow::closeEvent(QCloseEvent* event)
{
    ui::saveWindowPlacement(this, session_.iniFolder, objectName());
    FormWindow::closeEvent(event);
}

void registerYearEndClosingWindow(session::FunctionWindowRegistry& registry)
{
    // Opened by the encerramento key; each request builds a new window under the given parent.
    registry.registerWindow(session::window_keys::encerramento,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new YearEndClosingWindow(session, ui, parent);
                            });
}

}  // namespace balances
