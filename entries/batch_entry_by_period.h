#pragma once

#include "entries/entry_lists.h"
#include "entries/entry_lookups.h"
#include "entries/entry_panel.h"
#include "entries/entry_panel_actions.h"
#include "entries/entry_panel_parsing.h"
#include "entries/row_window.h"
#include "entries/stored_line.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
}

namespace entries {

// The messages in which this window differs from the batch entry.
namespace period_text {
inline const QString counterpartMissing = QStringLiteral("Codigo Da Conta Nao Cadastrada");
inline const QString historyMissing = QStringLiteral("Codigo Do Historico Nao Cadastrado");
}  // namespace period_text

// The first entry of the "Conta" drop-down: "TODAS", 35 blanks, " 000000".
QString allAccountsChoice();
// An account's entry: the name as "%-40.40s", a blank, the code as "%6.6d".
QString accountChoiceText(const QString& name, qint64 code);
// The code an entry carries in its characters 42 to 47; nullopt when they
// are not a code.
std::optional<qint64> codeOfAccountChoice(const QString& choice);

// The batch entry by period ("Movimento da Contabilidade 2"): every entry
// line of the session's branch by date, narrowed by account and by a first
// date, searched by amount and marked as verified ("Conferido"); lines are
// included, changed and deleted with the entry panel of the batch entry,
// in the same batch model, without batch totals or audit entries.
//
// The lines are read a page at a time (lines()), so a branch of any size
// opens as fast as one page is read. The current line is the one the
// grid's selection, "Localizar", a save or a deletion left current.
//
// One Gravar is one unit of work: the line, its counterpart and the header
// of a new batch are committed together or not at all.
class BatchEntryByPeriod {
public:
    enum class Page { Lines, Maintenance };  // "Lançamentos", "Manutenção"
    enum class Mode { Browse, Including, Changing };
    using Today = std::function<QDate()>;

    static constexpr int changeLineFunction = 66;
    // With branch variant 144 a line dated no more than 61 days before today
    // is changed under function 201.
    static constexpr int recentChangeVariant = 144;
    static constexpr int recentChangeFunction = 201;
    static constexpr int recentChangeDays = 61;
    // An installation whose program path holds "KM" does not show business 88.
    static constexpr qint64 hiddenBusiness = 88;

    // programPath: the program's own file (QCoreApplication::applicationFilePath()).
    BatchEntryByPeriod(session::SessionContext& session, Ui& ui, const QString& programPath, Today today = {},
                       int pageSize = 50);
    ~BatchEntryByPeriod();
    BatchEntryByPeriod(const BatchEntryByPeriod&) = delete;
    BatchEntryByPeriod& operator=(const BatchEntryByPeriod&) = delete;

    // Opening: the branch filter (and the business-88 condition), the lists,
    // the "Conta" drop-down and the first page of lines. Engine failures
    // are thrown.
    void open();
    bool hidesBusiness88() const { return hideBusiness88_; }

    // ---- "Lançamentos"
    // The "Conta" drop-down, "TODAS" first.
    const QStringList& accountFilterChoices() const { return accountFilterChoices_; }
    // The drop-down closed on an entry: the lines of that account, or of
    // every account for "000000".
    void chooseAccount(const QString& choice);
    // "Filtrar": lines from the typed date to today; an empty box removes
    // the range. False when the text is not a date (told).
    bool filterFromDate(const QString& typed);

    // The grid's rows, a page at a time, and the account names it shows.
    RowWindow<StoredLine>& lines() { return *window_; }
    QString accountName(qint64 reducedCode) const { return accountNames_.value(reducedCode); }
    // Shows the page around the current line (the first page without one).
    void showCurrentLine();

    std::optional<StoredLine> currentLine() const;
    // The grid's selection moved to that row; false when it is gone.
    bool setCurrentLine(const db::Bookmark& mark);

    // "Valor": entering the box moves to the first line; "Localizar" moves
    // past the current line when it has the amount, then on to the next line
    // with it, or to the last line. True when one was found.
    void enterAmountBox();
    QString& searchAmount() { return searchAmount_; }
    bool localizar();
    // "Marcar" (F5): inverts Conferido of the current line under its lock.
    bool marcar();

    bool incluir();  // F7
    bool alterar();  // F8, the current line
    bool excluir();  // the current line

    // ---- "Manutenção"
    Page page() const { return mode_ == Mode::Browse ? Page::Lines : Page::Maintenance; }
    Mode mode() const { return mode_; }
    EntryPanel& panel() { return panel_; }
    const EntryPanel& panel() const { return panel_; }
    PanelField focus() const { return focus_; }
    QList<PanelField> focusOrder() const;
    bool costCentreEnabled() const { return actions_.costCentreEnabled(); }
    // The function number a change of a line dated `stored`, saved with
    // the date `saved`, is checked against.
    int changeFunctionFor(const QDate& stored, const QDate& saved) const;

    // The checks in order, each stopping the save with its message; then
    // the unit. True when the line was saved.
    bool gravar();
    // "Fechar" of "Manutenção": the pending line is discarded.
    void fechar();
    const QList<qint64>& savedLines() const { return savedLines_; }

    bool leaveAccount() { return actions_.leaveAccount(); }
    bool leaveCounterpart() { return actions_.leaveCounterpart(); }
    bool leaveHistoryCode() { return actions_.leaveHistoryCode(); }
    bool leaveOtherAccount() { return actions_.leaveOtherAccount(); }
    bool leaveCustomer() { return actions_.leaveCustomer(); }
    bool leaveCostCentre() { return actions_.leaveCostCentre(); }
    bool leaveBusiness() { return actions_.leaveBusiness(); }

    // Re-reads the accounts (the "+" buttons), and with them the drop-down
    // and the names the grid shows.
    void rereadAccounts();
    // The branch's accounts by name, as last read.
    const QList<ListChoice>& accounts() const { return accounts_; }

private:
    QString openingFilter() const;
    void setLineFilter(const QString& filter);
    void setLineRange(const std::optional<QDate>& from);
    bool checkBeforeSaving(const ParsedPanel& parsed);
    bool saveUnit(const EntryLine& line, qint64 counterpart);
    void afterSave(const EntryLine& line);
    bool refuse(const QString& message, PanelField field) { return actions_.refuse(message, field); }
    bool hasCurrentLine() const;

    session::SessionContext& session_;
    Ui& ui_;
    Today today_;
    bool hideBusiness88_;
    EntryLookups lookups_;
    std::unique_ptr<db::Table> browse_;  // the current line, Localizar, locks
    std::unique_ptr<db::Table> pages_;   // the grid's pages
    std::unique_ptr<RowWindow<StoredLine>> window_;
    QList<ListChoice> accounts_;
    QStringList accountFilterChoices_;
    QHash<qint64, QString> accountNames_;
    QString searchAmount_;
    Mode mode_ = Mode::Browse;
    EntryPanel panel_;
    PanelField focus_ = PanelField::None;
    EntryPanelActions actions_;
    qint64 defaultBusiness_ = 0;
    QList<qint64> savedLines_;
};

}  // namespace entries
