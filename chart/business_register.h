#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <memory>

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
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
class BusinessRegister {
public:
    struct Controls {
        bool grid = true;
        bool editPanel = false;
        bool incluir = true;
        bool alterar = true;
        bool excluir = true;
        bool gravar = false;
        bool cancelar = false;
        bool fechar = true;
    };

    BusinessRegister(session::SessionContext& session, Ui& ui);
    ~BusinessRegister();
    BusinessRegister(const BusinessRegister&) = delete;
    BusinessRegister& operator=(const BusinessRegister&) = delete;

    // Throws db::EngineError when the table cannot be opened.
    void open();
    // A row still being edited is cancelled first.
    void close();
    bool isOpen() const;

    const QList<BusinessRow>& rows() const { return rows_; }
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int index);

    bool editing() const { return editing_; }
    QChar mode() const { return mode_; }
    Controls controls() const;

    QString description() const;
    void setDescription(const QString& text);   // only while editing

    bool incluir();
    bool alterar();
    bool gravar();
    bool cancelar();
    bool excluir();

    // The refusal shown when entry lines still carry a business.
    static QString usageMessage(qint64 count);

private:
    void reloadRows();
    void positionOnCode(qint64 code);
    qint64 usageCount(int branch, qint64 code);

    session::SessionContext& session_;
    Ui& ui_;
    std::unique_ptr<db::Table> table_;
    QList<BusinessRow> rows_;
    int currentRow_ = -1;
    bool editing_ = false;
    QChar mode_ = QLatin1Char(' ');
};

} // namespace chart
