#pragma once

#include "registers/browsed_register.h"

#include <QString>

class Ui;

namespace session {
struct SessionContext;
}

namespace chart {

struct LocationRow {
    qint64 code = 0;
    QString description;
};

// The location register (LocalCC, one list for every branch), window
// "Cadastro de Locais": the page "Lista" with the list and its two searches,
// and the page "Cadastro" where one location is typed. A new location gets
// the highest code plus one and exists only once "Gravar" posts it.
class LocationRegister final : public registers::BrowsedRegister<LocationRow> {
public:
    enum class Page { List, Record };
    enum class Order { Code, Description };

    LocationRegister(session::SessionContext& session, Ui& ui);
    ~LocationRegister() override;

    // Opens the table and lists the locations by code. Throws db::EngineError.
    void open() override;

    // "Cadastro" while a location is being typed, "Lista" otherwise.
    Page page() const { return editing() ? Page::Record : Page::List; }
    // "Alterar" and "Excluir" want a location in the list.
    Controls controls() const override;

    // Entering a search box: the list is re-run in that box's order when
    // the order changes.
    Order order() const { return order_; }
    void setOrder(Order order);
    // The code box: positions on the location with that code. A text that is
    // not an integer is shown as a conversion error; an empty text does
    // nothing.
    void searchCode(const QString& typed);
    // The description box: positions on the first location whose
    // description begins with the text, ignoring letter case.
    void searchDescription(const QString& typed);

    // The page "Cadastro": the row being typed.
    qint64 code() const;
    QString description() const;
    void setDescription(const QString& description);

    bool incluir() override;
    bool alterar() override;
    bool gravar() override;
    bool cancelar() override;
    bool excluir() override;

private:
    QList<LocationRow> listRows() const;

    session::SessionContext& session_;
    Ui& ui_;
    Order order_ = Order::Code;
};

}  // namespace chart
