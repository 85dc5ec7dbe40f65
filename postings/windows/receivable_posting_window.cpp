/*
 * Builds and runs the window that posts receivables documents or settlements into the accounts.
 * The constructor fills the destination list from the installation's companies, preselecting the
 * one whose directory is the session's company directory. It then adds the shared range rows with
 * seven classification levels, the kind options, four flags and a progress label. act() reads
 * every field first and then opens the chosen destination, asking for that company's password. It
 * runs ReceivablePosting with repeated days asked about, shows the summary when the run was
 * confirmed, and closes unless the run was refused. Registration also adds a preset that turns a
 * freshly shown window to settlements.
 */
#include "postings/windows/receivable_posting_window.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "postings/posting_destination.h"
#include "postings/receivable_posting.h"
#include "postings/windows/posting_window_fields.h"
#include "session/accounting_menu.h"
#include "session/installation.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"
#include "ui/progress_line_ui.h"
#include "ui/run_showing_error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace postings {

namespace {

const QString caption = QStringLiteral("Gravacao das duplicatas na contabilidade");

}  // namespace

ReceivablePostingWindow::ReceivablePostingWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : ReceivableRangeWindow(QStringLiteral("foGravaDuplicatas"), caption, parent), session_(session), ui_(ui)
{
    destination_ = new QComboBox(this);
    destination_->setObjectName(QStringLiteral("destination"));
    // The list starts disabled and is enabled only when at least one company was read; otherwise
    // act() posts into the session's own company.
    destination_->setEnabled(false);
    if (session.installation != nullptr)
        ui::runShowingError(ui, [&] {
            // Built from the home folder only to turn each company's stored directory into a full
            // path for the comparison below.
            const session::Installation installation(session.homeFolder);
            for (const auto& row : session::readCompanies(*session.installation)) {
                destination_->addItem(row.nome, row.codigo);
                // Both paths go through cleanPath, so a trailing separator or "." segment does not
                // prevent a match; when several rows match, the last one stays selected.
                if (QDir::cleanPath(installation.companyDirectory(row.diretorio)) ==
                    QDir::cleanPath(session.companyDirectory))
                    destination_->setCurrentIndex(destination_->count() - 1);
            }
            destination_->setEnabled(destination_->count() > 0);
        });
    addWidgetRow(QStringLiteral("Destino"), destination_);
    // Seven widths give the boxes level1 to level7, of 2, 3, 3, 3, 4, 6 and 6 digits.
    addRangeRows(QStringLiteral("counterpartAccount"), {2, 3, 3, 3, 4, 6, 6});
    auto* kinds = new QWidget(this);
    auto* kindsLayout = new QHBoxLayout(kinds);
    kindsLayout->setContentsMargins(0, 0, 0, 0);
    documents_ = new QRadioButton(QStringLiteral("Duplicatas"), kinds);
    documents_->setObjectName(QStringLiteral("documentsOption"));
    settlements_ = new QRadioButton(QStringLiteral("Baixas"), kinds);
    settlements_->setObjectName(QStringLiteral("settlementsOption"));
    // Both options share the kinds parent, so Qt keeps them exclusive; Duplicatas is the default.
    documents_->setChecked(true);
    kindsLayout->addWidget(documents_);
    kindsLayout->addWidget(settlements_);
    addWidgetRow(QStringLiteral("Lançamentos a gravar"), kinds);
    // Each check box gets its own unlabelled row, in the order of the calls below.
    const auto check = [&](const QString& text, const QString& name) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(name);
        addWidgetRow(QString(), box);
        return box;
    };
    cash_ = check(QStringLiteral("Gravar Avista"), QStringLiteral("cashDocuments"));
    createAccounts_ = check(QStringLiteral("Gravar Todas as Contas"), QStringLiteral("createAccounts"));
    updateAccounts_ = check(QStringLiteral("Alterar contas existentes"), QStringLiteral("updateAccounts"));
    counterpartOnly_ = check(QStringLiteral("Gravar somente contra partida"), QStringLiteral("counterpartOnly"));
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progressLabel"));
    addWidgetRow(QStringLiteral("Andamento"), progress_);
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void ReceivablePostingWindow::chooseSettlements()
{
    settlements_->setChecked(true);
}

std::optional<ReceivablePostingFields> ReceivablePostingWindow::readFields()
{
    ReceivablePostingFields f;
    // The "Codigo Conta" box fills the counterpart account; on false nothing past this point is
    // read.
    if (!readRange(ui_, f, f.counterpart))
        return std::nullopt;
    // Only an explicit choice of Baixas gives settlements.
    f.kind = settlements_->isChecked() ? ReceivableKind::Settlements : ReceivableKind::Documents;
    f.cashDocuments = cash_->isChecked();
    f.createAccounts = createAccounts_->isChecked();
    f.updateAccounts = updateAccounts_->isChecked();
    f.counterpartOnly = counterpartOnly_->isChecked();
    return f;
}

void ReceivablePostingWindow::act()
{
    const auto fields = readFields();
    if (!fields)
        return;
    ui::runShowingError(ui_, [&] {
        // Defaults to the session's own company, used when the destination list is disabled.
        std::optional<PostingDestination> destination(PostingDestination(*session_.company));
        if (destination_->isEnabled() && destination_->currentIndex() >= 0) {
            destination = openPostingDestination(
                session_, destination_->currentData().toInt(), ui_,
                [&](const session::CompanyRow& row) -> std::optional<QString> {
                    return ui_.input(QStringLiteral("Verificação de Senha"),
                                     QStringLiteral("Digite a senha da empresa %1").arg(row.nome), {}, true);
                });
            // When no destination is opened, nothing is posted and the window stays open.
            if (!destination)
                return;
        }
        // The button is off during the run so that a second run cannot start.
        actionButton()->setEnabled(false);
        ui::ProgressLineUi progress(ui_, progress_);
        ReceivablePosting posting(session_, destination->database(), progress);
        posting.run(*fields, RepeatedPosting::Ask);
        actionButton()->setEnabled(true);
        // A refused run leaves the window open and shows no summary.
        if (posting.refused())
            return;
        // The summary is shown only when the run was confirmed, but the window closes either way.
        if (posting.confirmed())
            posting.summary().show(ui_, caption);
        close();
    });
}

void registerReceivablePostingWindow(session::FunctionWindowRegistry& registry)
{
    registry.registerWindow(session::window_keys::gravaDuplicatas,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new ReceivablePostingWindow(session, ui, parent);
                            });
    // The preset may be handed any window; qobject_cast skips those that are not this class.
    registry.registerPreset(session::entry_keys::leBaixas, [](QWidget* window) {
        if (auto* postingWindow = qobject_cast<ReceivablePostingWindow*>(window))
            postingWindow->chooseSettlements();
    });
}

}  // namespace postings
