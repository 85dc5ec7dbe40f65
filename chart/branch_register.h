#pragma once

#include "reporting/pick_list.h"
#include "session/function_guard.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
}

namespace chart {

// How a field of the branch register is edited.
enum class BranchFieldKind {
    Text,     // Alpha
    Integer,  // Short
    Number,   // a rate
    Date,
    Logical,       // a check box: true/false
    YesNo,         // a check box: "S"/"N"
    TaxRegime,     // "CRT-Cod Reg T": one of the three regimes, stored "1", "2", "3"
    Municipality,  // a code picked from Munic
};

// One edited field: its label on the window, its field name, and whether it
// lives in the module's configuration row instead of the branch row.
struct BranchField {
    QString label;
    QString field;
    BranchFieldKind kind = BranchFieldKind::Text;
    bool inConfiguration = false;
};

// The register of the session's own branch ("Cadastro de Filiais"): the
// branch row of Filial and the branch's row of the running module's
// configuration table (Contcfg for the accounting module). Opening asks
// access check 9, locks both rows for the whole time the window is open
// (creating a missing configuration row first); Gravar asks check 51,
// posts both rows and asks the user to sign on again. The fields are
// typed as texts: numbers with a decimal comma, dates "dd/MM/yyyy".
class BranchRegister {
public:
    // The fields of the window, in the order of the window.
    static const QList<BranchField>& fields();
    // The three tax regimes offered for Crt_CodRegTributario.
    static const QStringList& taxRegimes();
    // The configuration table of a module: "Contcfg" for "CONTABILIDADE"
    // (and for an empty name), "Faturcfg" for "FATURAMENTO" and "SISTEMA
    // INTEGRADO", "Estoqcfg" for "ESTOQUE", "Escricfg" for "ESCRITA".
    static QString configurationTable(const QString& moduleName);

    static const QString saveMessage;  // "Saia do sistema para que as alterações tenham efeito!!!"
    static const QString removeLogoQuestion;

    // accessCheck: the check by function number (9 to open, 51 to save).
    BranchRegister(session::SessionContext& session, Ui& ui, session::FunctionAccessCheck accessCheck);
    ~BranchRegister();
    BranchRegister(const BranchRegister&) = delete;
    BranchRegister& operator=(const BranchRegister&) = delete;

    // Asks function 9 and locks the branch row and the configuration row.
    // False when refused or when a row could not be locked: nothing was
    // changed and the window closes.
    bool open();
    bool isOpen() const { return open_; }

    // The values of the rows being edited, by field name (the
    // configuration's "Data" through the BranchField).
    QVariant value(const BranchField& field) const;
    void setValue(const BranchField& field, const QVariant& value);
    QVariant branchValue(const QString& fieldName) const;
    void setBranchValue(const QString& fieldName, const QVariant& value);

    // A text, number or date field as its box shows it; empty for null.
    QString typedText(const BranchField& field) const;
    // A text, number or date field as typed into its box; a blank number or
    // date clears the field. A date not (yet) whole leaves the field as it
    // was and is refused by Gravar unless typed again.
    void setTypedText(const BranchField& field, const QString& typed);
    // A check box: true/false (Logical) or "S"/"N" (YesNo).
    bool flag(const BranchField& field) const;
    void setFlag(const BranchField& field, bool on);
    // The field Gravar refused a date of, for the focus (empty otherwise).
    QString focusField() const { return focusField_; }

    // The tax regime as an index of taxRegimes(), -1 when none is stored.
    int taxRegimeIndex() const;
    void setTaxRegimeIndex(int index);

    // The logo as stored (bitmap bytes); empty when there is none.
    QByteArray logo() const;
    void setLogo(const QByteArray& bitmap);
    // "Remover Logotipo": asks first; true when the logo was cleared.
    bool removeLogo();
    // "Salvar Logotipo em Disco": writes the stored bytes to the file; a
    // failure is shown.
    bool saveLogoToFile(const QString& path);

    // The pick list of "Cod.Municipio".
    reporting::PickListSettings municipalityPickList() const;

    // Refuses a date typed that is no date ("'x' não é uma data válida"),
    // asks function 51, posts the branch row and the configuration row and
    // shows saveMessage; true when saved (the window then closes). A refusal
    // or a failed post keeps everything being edited; when the branch row
    // was saved but the configuration row was not and the branch row cannot
    // be locked again, the register is no longer open (isOpen() is false)
    // and the window closes too.
    bool gravar();
    // Discards the changes of both rows, releases them (the window closes).
    void cancelar();

private:
    db::Table& tableOf(const BranchField& field) const;
    bool typedDatesAreValid();
    void release();

    session::SessionContext& session_;
    Ui& ui_;
    session::FunctionAccessCheck accessCheck_;
    std::unique_ptr<db::Table> branch_;
    std::unique_ptr<db::Table> configuration_;
    bool open_ = false;
    QHash<QString, QString> invalidDates_;  // by field: the text typed
    QString focusField_;
};

}  // namespace chart
