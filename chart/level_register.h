#pragma once

#include "chart/level_definitions.h"
#include "registers/browsed_register.h"
#include "registers/register_clone.h"

#include <QChar>
#include <QList>
#include <QString>

class Ui;

namespace session {
struct SessionContext;
}

namespace chart {

// One row of a level register's grid.
struct LevelRow {
    QString code;
    QString description;
    QString auxiliary;
};

// The register of one level table (Conniv1 ... Conniv8) of the session's
// branch: browse, Incluir (the new row is stored with its code before the
// description is typed), Alterar, Gravar, Cancelar (after Incluir the new
// row is deleted again), Excluir. The eight level windows differ only in
// their LevelDefinition.
class LevelRegister final : public registers::BrowsedRegister<LevelRow> {
public:
    LevelRegister(const LevelDefinition& definition, session::SessionContext& session, Ui& ui);
    ~LevelRegister() override;

    const LevelDefinition& definition() const { return definition_; }

    // Opens the level table filtered on the session's branch, in its
    // primary order. Throws db::EngineError when the table cannot be opened.
    void open() override;

    // The grid's order: primary until the first Incluir, then "Descricao".
    bool orderedByDescription() const { return orderedByDescription_; }

    QChar mode() const { return mode_; }  // 'I', 'A', or a blank before the first action

    // The edit panel: while editing, the values of the row being edited;
    // otherwise those of the current row.
    QString description() const;
    QString auxiliary() const;
    void setDescription(const QString& text);  // only while editing
    void setAuxiliary(const QString& text);

    // Actions; each returns true when it changed the state or the data.
    bool incluir() override;
    bool alterar() override;
    bool gravar() override;
    bool cancelar() override;
    bool excluir() override;

    // The clone facility's arguments for the current row: keys
    // "Filial|Nivel<n>" of "CONNIV<n>.DB".
    registers::RegisterCloneRequest cloneRequest() const;

private:
    void setOrderByDescription();

    const LevelDefinition& definition_;
    session::SessionContext& session_;
    Ui& ui_;
    bool orderedByDescription_ = false;
    QChar mode_ = QLatin1Char(' ');
};

}  // namespace chart
