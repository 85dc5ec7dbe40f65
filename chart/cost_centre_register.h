#pragma once

#include "chart/cost_centre_listing.h"
#include "registers/browsed_register.h"

#include <QList>
#include <QString>

#include <optional>

class Ui;

namespace reporting {
class ReportPrinter;
}

namespace session {
struct SessionContext;
}

namespace chart {

// One row of the cost-centre grid.
struct CostCentreRow {
    QString code;
    QString description;
};

// One entry of the "Local" list: a location's code and description.
struct LocationChoice {
    qint64 code = 0;
    QString description;
};

// The cost-centre register of the session's branch (Centcust), window
// "Cadastro de Centros de Custo". A new cost centre is stored with its code
// as soon as the code is accepted, and then edited like any other row, so
// "Cancelar" after "Incluir" leaves it with an empty description. The code
// is a text made of an integer, stored exactly as typed ("000012" and "12"
// are two codes).
class CostCentreRegister final : public registers::BrowsedRegister<CostCentreRow> {
public:
    CostCentreRegister(session::SessionContext& session, Ui& ui);
    ~CostCentreRegister() override;

    // Opens the branch's cost centres on the first one, and the locations.
    // Throws db::EngineError when a table cannot be opened.
    void open() override;
    void close() override;  // a pending change is discarded

    const QList<LocationChoice>& locations() const { return locations_; }

    // "Pesquisar Em": the order of the grid, and the nearest-key search of
    // the search box on it.
    CostCentreOrder order() const { return order_; }
    void setOrder(CostCentreOrder order);
    void search(const QString& text);

    // The panel: "Nome" and "Local" of the current row (or the row being
    // edited); the setters act only while editing. No location: nullopt.
    QString name() const;
    std::optional<qint64> location() const;
    void setName(const QString& name);
    void setLocation(std::optional<qint64> code);

    bool incluir() override;
    bool alterar() override;
    bool gravar() override;
    bool cancelar() override;
    bool excluir() override;

    // "Fechar": asks "Imprimir relatório dos centros de custo ?" and on Yes
    // prints the listing in the grid's order (a failure is shown); then the
    // tables are closed. False while editing.
    bool fechar(reporting::ReportPrinter& printer);

private:
    session::SessionContext& session_;
    Ui& ui_;
    QList<LocationChoice> locations_;
    CostCentreOrder order_ = CostCentreOrder::Code;
};

}  // namespace chart
