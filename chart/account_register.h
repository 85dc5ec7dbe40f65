#pragma once

#include "chart/account_grid.h"
#include "registers/register_browser.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
enum class AuditChange;
}  // namespace session

namespace registers {
class CompanyPicker;
}

namespace chart {

// A code of a level table, or of a cost centre, with its description, as
// the register's drop-downs list them.
struct CodeChoice {
    QString code;
    QString description;
};

// A check box of the account register's edit page: its Contas field and
// caption, and whether the field is a logical (else it holds "S" or "N").
struct AccountFlag {
    QString field;
    QString caption;
    bool logical = false;
};

// The account register (window foCadContas) of the session's branch: the
// chart of accounts in a grid with four search orders, Incluir, Alterar,
// Gravar, Cancelar, Excluir, the depreciation fields, the copy of an account
// to another company, and the closing walk that puts every account code of
// the branch into its normal form.
class AccountRegister {
public:
    enum class Page { Browse, Edit };
    enum class SearchOrder { Nome, Codigo, Classificacao, Demonstrativo };

    // Which controls of the window are enabled.
    struct Controls {
        bool incluir = false;
        bool alterar = false;
        bool excluir = false;
        bool imprimir = false;
        bool fechar = false;
        bool gravar = false;
        bool cancelar = false;
        bool reducedCodeEditable = false;  // only while including
        bool clone = false;                // the grid's "Clonar Registro P/ Outra Empresa"
    };

    using Clock = std::function<QDate()>;

    // clock: today's date (default the system's).
    AccountRegister(session::SessionContext& session, Ui& ui, Clock clock = {});
    ~AccountRegister();
    AccountRegister(const AccountRegister&) = delete;
    AccountRegister& operator=(const AccountRegister&) = delete;

    // Opens the branch's accounts on the order "Nome" and the browse page.
    // Throws db::EngineError when a table cannot be opened.
    void open();
    bool isOpen() const;

    // The closing steps after the grid layout: a row still being included
    // or changed is saved when the user changed any of its fields (no audit
    // entry, no DataManutencao) and discarded otherwise; then every account
    // of the branch gets its normal account code (Nivel9 and zero-filled
    // levels), rows locked elsewhere asked about; then the tables close.
    // False, with the window to stay open on its edit page, when the pending
    // row cannot be saved (the engine's message was shown).
    bool close();

    // The grid layout is saved when the window closes, until the user
    // restores the default columns. gridLayoutReset() records that and shows
    // the message announcing that the window closes.
    bool savesGridLayout() const { return savesGridLayout_; }
    void gridLayoutReset();

    Page page() const { return page_; }
    QString mode() const { return mode_; }  // "I", "A", or empty before the first action
    Controls controls() const;

    // The grid: the branch's accounts in the current order, read again after
    // every change. The current row follows the table's position.
    const QList<AccountGridRow>& rows() const { return browser_.rows(); }
    int currentRow() const { return browser_.currentRow(); }  // -1 when there are no accounts
    void setCurrentRow(int index) { browser_.setCurrentRow(index); }
    qint64 currentCode() const;  // 0 when there is no account

    // Search: the order sets the index; each change of the text moves to the
    // first account at or after it in that order (a code that is not an
    // integer is reported and the position stays).
    static QStringList searchOrderNames();  // "Nome", "Codigo", "Classificacao", "Demonstrativo"
    SearchOrder searchOrder() const { return order_; }
    void setSearchOrder(SearchOrder order);
    void search(const QString& text);

    // The edit page: values of the row being edited, or of the current
    // account. setValue works only on the edit page and counts as a change
    // by the user.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    // A number field as typed in its box: blank clears it; a text that is
    // not a whole number is refused with the engine's conversion message and
    // leaves the field as it was. False when refused.
    bool setTypedNumber(const QString& field, const QString& typed);
    // The acquisition date as typed ("dd/mm/yyyy"; blank clears it); an
    // invalid date is refused as setTypedNumber refuses. False when refused.
    bool setTypedAcquisitionDate(const QString& typed);
    // The check boxes of the edit page, in the order of the page, and their
    // state; setFlag stores a logical or "S"/"N" as the field holds.
    static const QList<AccountFlag>& flags();
    bool flag(const QString& field) const;
    void setFlag(const QString& field, bool on);
    // The reduced code as typed (kept for Gravar's length check).
    void setReducedCodeText(const QString& typed);
    QString reducedCodeText() const { return reducedCodeText_; }
    // The field Gravar wants the focus on after refusing (empty otherwise).
    QString focusField() const { return focusField_; }

    // Leaving "Vida Útil em Meses": AnoMesFimDepr and PercDeprAno are
    // computed; leaving "Data Aquisição" with a date: AnoMesFimDepr.
    void usefulLifeLeft();
    void acquisitionDateLeft();

    // Actions; each returns true when it changed the page or the data.
    bool incluir();
    bool alterar();
    bool gravar();
    bool cancelar();
    bool excluir();
    // "Imprimir": true when the chart listing may be opened.
    bool imprimir();
    // "Clonar Registro P/ Outra Empresa" for the current account.
    bool cloneCurrent(registers::CompanyPicker& picker);

    // Drop-downs: the codes of a level table (1 to 8) of the branch by
    // description, read anew at every call; the branch's cost centres; the
    // name of a referential account (empty when unknown).
    QList<CodeChoice> levelChoices(int level) const;
    QList<CodeChoice> costCentres() const;
    QString referentialAccountName(const QString& account) const;

private:
    bool editing() const { return browser_.editing(); }
    db::Table& contas() const { return browser_.table(); }
    QList<AccountGridRow> listRows(const db::Table& contas) const;
    QDate today() const;
    QString indexOf(SearchOrder order) const;
    void showBrowsePage();
    bool reducedCodeTypedIsValid();
    void writeAudit(const QString& action, session::AuditChange change);
    bool savePendingRow();

    session::SessionContext& session_;
    Ui& ui_;
    Clock clock_;
    registers::RegisterBrowser<AccountGridRow> browser_;
    std::unique_ptr<db::Table> referential_;
    Page page_ = Page::Browse;
    QString mode_;
    SearchOrder order_ = SearchOrder::Nome;
    bool savesGridLayout_ = true;
    bool changedByUser_ = false;
    QString reducedCodeText_;
    QString focusField_;
};

}  // namespace chart
