#pragma once

#include <QString>

class Ui;

namespace session {
struct SessionContext;
}

namespace registers {

// Chooses the company a register row is copied to. The windows show the
// pick list over the installation's companies; tests answer from a script.
class CompanyPicker {
public:
    virtual ~CompanyPicker();

    // Shows the companies of the installation (one may be chosen) and returns
    // the code chosen, as the list gives it, or an empty text when none was.
    virtual QString pickCompany(session::SessionContext& session) = 0;

    // The destination chosen last. It lasts as long as the picker: the
    // program keeps one picker for its whole run.
    QString rememberedCompany;
};

// Messages of the copy.
namespace clone_text {
inline const QString noCompanyChosen = QStringLiteral("Você deve selecionar ao menos um registro !");
inline const QString companyNotFound = QStringLiteral("Erro ao selecionar empresa de destino!!!");
inline const QString alreadyExists = QStringLiteral("O registro ja existe na base de destino. Deseja atualizar?");
}  // namespace clone_text

// What the copy is called with for a register's current row (see
// cloneRegisterRow); keyValues is empty when there is no current row.
struct RegisterCloneRequest {
    QString keyNames;   // "Filial|Nivel1"
    QString keyValues;  // "1|07"
    bool alwaysAsk = true;
    bool forget = false;
    QString tableFile;  // "CONNIV1.DB"
};

// Copies the row of `tableFile` ("Contas.DB") whose key fields `keyNames`
// ("Filial|Cod_Reduz") hold `keyValues` ("1|42") from the session's company
// into the same table of another company of the installation.
//
// The destination is the company remembered by the picker; with `forget` it
// is cleared first, and with `alwaysAsk` (or when none is remembered) the
// picker asks for it. A row missing in the destination is appended; an
// existing one is overwritten after the user confirms. Every field is copied
// by name, except auto-increment fields. Nothing is written to the audit log.
//
// Talks to the user itself; true when a row was written.
bool cloneRegisterRow(session::SessionContext& session, Ui& ui, CompanyPicker& picker, const QString& keyNames,
                      const QString& keyValues, bool alwaysAsk, bool forget, const QString& tableFile);

}  // namespace registers
