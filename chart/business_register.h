#pragma once

#include "registers/browsed_register.h"

#include <QChar>
#include <QList>
#include <QString>

class Ui;

namespace session {
struct SessionContext;
enum class AuditChange;
}  // namespace session

namespace chart {

// One row of the business register's grid.
struct BusinessRow {
    int branch = 0;
    qint64 code = 0;
    QString description;
};

// The register of the branch's businesses (Negocio), window
// "Velkor - Cadastro de Negocios". Incluir stores the new row with its code
// at once; the description is typed afterwards. Inclusions, changes and
// deletions are written to the audit log; a business that entry lines of
// the branch still carry cannot be deleted. The group permissions
// "IncNegocio", "EditarNegocio" and "ExcluirNegocio" are asked only while
// the session's permission control is active.
class BusinessRegister final : public registers::BrowsedRegister<BusinessRow> {
public:
    BusinessRegister(session::SessionContext& session, Ui& ui);
    ~BusinessRegister() override;

    // Throws db::EngineError when the table cannot be opened.
    void open() override;

    QChar mode() const { return mode_; }

    QString description() const;
    void setDescription(const QString& text);  // only while editing

    bool incluir() override;
    bool alterar() override;
    bool gravar() override;
    bool cancelar() override;
    bool excluir() override;

    // The refusal shown when entry lines still carry a business.
    static QString usageMessage(qint64 count);

private:
    qint64 usageCount(int branch, qint64 code);
    // Writes the audit entry of the row the table stands on.
    void writeAudit(const QString& action, session::AuditChange change);

    session::SessionContext& session_;
    Ui& ui_;
    QChar mode_ = QLatin1Char(' ');
};

}  // namespace chart
