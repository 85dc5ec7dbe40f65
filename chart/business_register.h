#pragma once

#include "registers/register_actions.h"
#include "registers/register_browser.h"

#include <QChar>
#include <QList>
#include <QString>

class Ui;

namespace session {
struct SessionContext;
enum class AuditChange;
}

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
class BusinessRegister final : public registers::RegisterActions {
public:
    using Controls = registers::RegisterControls;

    BusinessRegister(session::SessionContext& session, Ui& ui);
    ~BusinessRegister() override;
    BusinessRegister(const BusinessRegister&) = delete;
    BusinessRegister& operator=(const BusinessRegister&) = delete;

    // Throws db::EngineError when the table cannot be opened.
    void open() override;
    // A row still being edited is cancelled first.
    void close() override;
    bool isOpen() const override;

    const QList<BusinessRow>& rows() const { return browser_.rows(); }
    int currentRow() const override { return browser_.currentRow(); }
    void setCurrentRow(int index) override { browser_.setCurrentRow(index); }

    bool editing() const override { return browser_.editing(); }
    QChar mode() const { return mode_; }
    Controls controls() const override;

    QString description() const;
    void setDescription(const QString& text);   // only while editing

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
    registers::RegisterBrowser<BusinessRow> browser_;
    QChar mode_ = QLatin1Char(' ');
};

} // namespace chart
