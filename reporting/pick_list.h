#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class Ui;

namespace db {
class Database;
}

namespace reporting {

// What a caller gives the pick list: a SELECT over its database whose first
// two columns are named Codigo and Descricao, the real columns behind them
// (for searching and sorting), an optional WHERE and ORDER BY text, the
// maximum number of rows the user may pick and a quote text written around
// each picked code. The caller's texts are its own statement pieces; what
// the user types is always bound as a parameter.
struct PickListSettings {
    db::Database* database = nullptr;
    QString select;  // " SELECT Cod_Reduz as Codigo, Nome as Descricao FROM \"Contas.DB\" Contas "
    QString where;   // " Where filial=:Filial", or empty
    // The values of the WHERE text's parameters (":Filial" as "Filial").
    QList<std::pair<QString, QVariant>> whereParameters;
    int maximum = 1;  // at least 1
    QString quote;    // around each code of the result; may be empty
    QString keyColumn = QStringLiteral("Codigo");
    QString codeColumn;         // "Cod_Reduz"
    QString descriptionColumn;  // "Nome"
    QString orderBy;            // "Order by Nome", or empty
};

// "Pesquisar Em": the column searched.
enum class PickSearchField { Code, Description };
// "Lógico": how a text column is matched.
enum class PickMatch { Starting, Containing };

QString pickSearchFieldLabel(PickSearchField field);  // "Codigo", "Descricao"
QString pickMatchLabel(PickMatch match);              // "Iniciando", "Contendo"

struct PickRow {
    QString code;
    QString description;
};

// The list's statement and the values bound to it.
struct PickListStatement {
    QString sql;
    QList<std::pair<QString, QVariant>> parameters;
};

// The SELECT of the list: base SELECT, WHERE text, the search condition
// (when a value was typed) and the ORDER BY text. A column of integer type
// is searched by equality with the typed value; any other by
// UPPER(column) like the pattern ("%VALUE%" for Containing, "VALUE%" for
// Starting).
PickListStatement buildPickListStatement(const PickListSettings& settings, PickSearchField field, const QString& value,
                                         PickMatch match, bool integerColumn);

// The state and actions of the pick-list dialog "Filtro de Seleção
// Multipla :": the list as last searched with its current row, the search
// bar, and the selection (codes cut to 10 characters, descriptions to 40).
class PickList {
public:
    static constexpr int codeWidth = 10;
    static constexpr int descriptionWidth = 40;
    static const QString maximumMessage;

    PickList(PickListSettings settings, Ui& ui);

    const PickListSettings& settings() const { return settings_; }

    // Search bar.
    PickSearchField searchField() const { return searchField_; }
    void setSearchField(PickSearchField field) { searchField_ = field; }
    QString value() const { return value_; }
    void setValue(const QString& typed) { value_ = typed.toUpper(); }  // typed in upper case
    PickMatch match() const { return match_; }
    void setMatch(PickMatch match) { match_ = match; }

    // "Localizar": reruns the list's statement. An engine error is shown and
    // leaves the list empty.
    void search();
    // A click on a title: orders by that column and searches again.
    void sortBy(PickSearchField column);
    std::optional<PickSearchField> sortedBy() const { return sortedBy_; }
    // "Inserir Todos os Itens do Filtro" is shown after a search exactly
    // when a value was typed.
    bool addAllShownAfterSearch() const { return !value_.isEmpty(); }

    // The list.
    const QList<PickRow>& rows() const { return rows_; }
    int current() const { return current_; }  // -1 when the list is empty
    void setCurrent(int row);
    bool isIntegerColumn(PickSearchField column) const;

    // The selection.
    const QList<PickRow>& selection() const { return selection_; }
    int selectionCurrent() const { return selectionCurrent_; }  // -1 when empty
    void setSelectionCurrent(int row);
    bool isSelected(const QString& code) const;

    // Adds the list's current row (see maximumMessage); false when nothing
    // was added.
    bool add();
    // Deletes the selection's current row.
    void remove();
    // Empties the selection and moves the list to its first row.
    void clear();
    // Adds the marked rows of the list, or without marks every row not yet
    // selected, up to the maximum.
    void addAll(const QList<int>& markedRows);

    // The target field's text as the initial selection: its codes separated
    // by commas (single quotes dropped when a quote text is set).
    void loadInitialSelection(const QString& targetText);
    // The confirmed result: each selected code in the quote text, joined by ",".
    QString result() const;

private:
    QString columnFor(PickSearchField field) const;
    bool sameCode(const QString& rowCode, const QString& wanted) const;

    PickListSettings settings_;
    Ui& ui_;
    PickSearchField searchField_ = PickSearchField::Description;
    QString value_;
    PickMatch match_ = PickMatch::Containing;
    std::optional<PickSearchField> sortedBy_;
    QHash<QString, bool> integerColumns_;  // by column label, as last opened
    QList<PickRow> rows_;
    int current_ = -1;
    QList<PickRow> selection_;
    int selectionCurrent_ = -1;
};

}  // namespace reporting
