#pragma once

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

struct LocationRow {
    qint64 code = 0;
    QString description;
};

// The location register (LocalCC, one list for every branch), window
// "Cadastro de Locais": the page "Lista" with the list and its two searches,
// and the page "Cadastro" where one location is typed. A new location gets
// the highest code plus one and exists only once "Gravar" posts it.
class LocationRegister {
public:
    enum class Page { List, Record };
    enum class Order { Code, Description };

    LocationRegister(session::SessionContext& session, Ui& ui);
    ~LocationRegister();
    LocationRegister(const LocationRegister&) = delete;
    LocationRegister& operator=(const LocationRegister&) = delete;

    // Opens the table and lists the locations by code. Throws db::EngineError.
    void open();
    void close();  // a pending row is discarded
    bool isOpen() const;

    Page page() const { return page_; }
    const QList<LocationRow>& rows() const { return rows_; }
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int index);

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

    bool incluir();
    bool alterar();
    bool gravar();
    bool cancelar();
    bool excluir();

private:
    void runList();
    void positionOnCode(qint64 code);

    session::SessionContext& session_;
    Ui& ui_;
    std::unique_ptr<db::Table> table_;
    QList<LocationRow> rows_;
    Order order_ = Order::Code;
    Page page_ = Page::List;
    int currentRow_ = -1;
};

} // namespace chart
