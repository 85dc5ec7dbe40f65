/*
 * search builds a SELECT from the settings plus an optional search value, runs it and keeps each
 * row's key and Descricao text. The user moves a current row, adds rows to a selection capped at
 * settings.maximum, and removes or clears them. result joins the chosen codes, quoted, with
 * commas. search also records which result columns come from integer fields. That record decides
 * how the next search compares the value and how loadInitialSelection matches codes, and
 * loadInitialSelection looks only at rows a search has loaded.
 */
#include "reporting/pick_list.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/query.h"

#include <QStringList>

#include <stdexcept>

namespace reporting {

namespace {

const QString valueParameter = QStringLiteral("ValorPesquisa");

bool isIntegerType(db::FieldType type)
{
    return type == db::FieldType::Long || type == db::FieldType::Short || type == db::FieldType::AutoInc;
}

}  // namespace

const QString PickList::maximumMessage =
    QStringLiteral("O numero máximo de registros possiveis de selecionar já foi ultrapassado!");

QString pickSearchFieldLabel(PickSearchField field)
{
    return field == PickSearchField::Code ? QStringLiteral("Codigo") : QStringLiteral("Descricao");
}

QString pickMatchLabel(PickMatch match)
{
    return match == PickMatch::Starting ? QStringLiteral("Iniciando") : QStringLiteral("Contendo");
}

PickListStatement buildPickListStatement(const PickListSettings& settings, PickSearchField field, const QString& value,
                                         PickMatch match, bool integerColumn)
{
    PickListStatement statement;
    // The settings' own where parameters come first; the search value is appended after them.
    statement.parameters = settings.whereParameters;
    QStringList lines{settings.select};
    if (!settings.where.isEmpty())
        lines << settings.where;
    if (!value.isEmpty()) {
        const QString column = field == PickSearchField::Code ? settings.codeColumn : settings.descriptionColumn;
        const bool hasWhere = !settings.where.isEmpty();
        const QString parameter = QLatin1Char(':') + valueParameter;
        if (integerColumn) {
            // The value clause joins the settings' where with "and", or opens its own Where when
            // there is none.
            lines << (hasWhere ? QStringLiteral(" and ") : QStringLiteral(" Where ")) + column + QStringLiteral(" = ") +
                         parameter;
            bool isNumber = false;
            const qlonglong number = value.trimmed().toLongLong(&isNumber);
            // Text that is no number matches no code: an empty number, which
            // equals nothing on every engine (a server refuses to compare
            // text with a number instead of finding nothing).
            statement.parameters.append(
                {valueParameter, isNumber ? QVariant(number) : QVariant(QMetaType::fromType<qlonglong>())});
        } else {
            lines << (hasWhere ? QStringLiteral(" and UPPER(") : QStringLiteral(" Where UPPER(")) + column +
                         QStringLiteral(") like (") + parameter + QLatin1Char(')');
            const QString upper = value.toUpper();
            // Example: value "ab" gives "AB%" with Starting and "%AB%" with Containing. Both are
            // compared with UPPER(column), so case does not matter.
            const QString pattern =
                match == PickMatch::Containing ? QLatin1Char('%') + upper + QLatin1Char('%') : upper + QLatin1Char('%');
            statement.parameters.append({valueParameter, pattern});
        }
    }
    if (!settings.orderBy.isEmpty())
        lines << settings.orderBy;
    statement.sql = lines.join(QLatin1Char('\n'));
    return statement;
}

PickList::PickList(PickListSettings settings, Ui& ui) : settings_(std::move(settings)), ui_(ui)
{
    if (settings_.database == nullptr)
        throw std::invalid_argument("a pick list needs the database of its statement");
    if (settings_.keyColumn.isEmpty())
        settings_.keyColumn = QStringLiteral("Codigo");
}

bool PickList::isIntegerColumn(PickSearchField column) const
{
    // A column that no search has reported yet, as before the first search, counts as text.
    return integerColumns_.value(pickSearchFieldLabel(column), false);
}

void PickList::search()
{
    rows_.clear();
    current_ = -1;
    const PickListStatement statement =
        buildPickListStatement(settings_, searchField_, value_, match_, isIntegerColumn(searchField_));
    try {
        db::Query query(*settings_.database, statement.sql);
        for (const auto& [name, value] : statement.parameters)
            query.bind(name, value);
        query.open();
        const int codeIndex = query.fieldIndex(settings_.keyColumn);
        const int descriptionIndex = query.fieldIndex(QStringLiteral("Descricao"));
        // The integer map is rebuilt from this result's columns before the field check, so it
        // matches this statement even when that check throws.
        integerColumns_.clear();
        for (int column = 0; column < query.fieldCount(); ++column) {
            const std::optional<db::FieldDef> source = query.sourceField(column);
            integerColumns_.insert(query.fieldName(column), source && isIntegerType(source->type));
        }
        // A result lacking the key column or Descricao is handled like an engine error: no rows
        // and a message.
        if (codeIndex < 0 || descriptionIndex < 0)
            throw db::EngineError(
                db::engine_text::fieldNotFound(codeIndex < 0 ? settings_.keyColumn : QStringLiteral("Descricao")));
        for (; !query.eof(); query.next())
            rows_.append({query.value(codeIndex).toString(), query.value(descriptionIndex).toString()});
    } catch (const db::EngineError& error) {
        rows_.clear();
        ui_.error(error.message());
    }
    // After any search the first row is current, or none when nothing was found or the search
    // failed.
    current_ = rows_.isEmpty() ? -1 : 0;
}

void PickList::sortBy(PickSearchField column)
{
    settings_.orderBy = QStringLiteral("Order by ") + columnFor(column);
    sortedBy_ = column;
    search();
}

QString PickList::columnFor(PickSearchField field) const
{
    return field == PickSearchField::Code ? settings_.codeColumn : settings_.descriptionColumn;
}

void PickList::setCurrent(int row)
{
    if (row >= 0 && row < rows_.size())
        current_ = row;
}

void PickList::setSelectionCurrent(int row)
{
    if (row >= 0 && row < selection_.size())
        selectionCurrent_ = row;
}

bool PickList::isSelected(const QString& code) const
{
    // Codes are compared cut to codeWidth, the width they are stored with in the selection.
    const QString cut = code.left(codeWidth);
    for (const PickRow& row : selection_)
        if (row.code == cut)
            return true;
    return false;
}

bool PickList::add()
{
    // The cap is checked first, so a full selection shows the message even when there is no
    // current row.
    if (selection_.size() >= settings_.maximum) {
        ui_.info(maximumMessage);
        return false;
    }
    if (current_ < 0 || current_ >= rows_.size())
        return false;
    const PickRow& row = rows_[current_];
    if (isSelected(row.code))
        return false;
    selection_.append({row.code.left(codeWidth), row.description.left(descriptionWidth)});
    selectionCurrent_ = static_cast<int>(selection_.size()) - 1;
    // Moving to the next row lets repeated adds walk down the list; the last row stays current.
    if (current_ + 1 < rows_.size())
        ++current_;
    return true;
}

void PickList::remove()
{
    if (selection_.isEmpty() || selectionCurrent_ < 0)
        return;
    selection_.removeAt(selectionCurrent_);
    if (selectionCurrent_ >= selection_.size())
        selectionCurrent_ = static_cast<int>(selection_.size()) - 1;
}

void PickList::clear()
{
    selection_.clear();
    selectionCurrent_ = -1;
    current_ = rows_.isEmpty() ? -1 : 0;
}

void PickList::addAll(const QList<int>& markedRows)
{
    // Marked rows are added in the order given, and rows out of range are skipped. An add refused
    // by the cap or as a duplicate does not stop the loop.
    if (!markedRows.isEmpty()) {
        for (int row : markedRows) {
            if (row < 0 || row >= rows_.size())
                continue;
            current_ = row;
            add();
        }
        return;
    }
    // Without marks every row is added in order, skipping those already selected, until the cap
    // refuses one. The current row ends at the last row tried.
    for (int row = 0; row < rows_.size(); ++row) {
        current_ = row;
        if (isSelected(rows_[row].code))
            continue;
        if (!add())
            return;
    }
}

bool PickList::sameCode(const QString& rowCode, const QString& wanted) const
{
    if (isIntegerColumn(PickSearchField::Code)) {
        bool rowIsNumber = false;
        bool wantedIsNumber = false;
        // Example: on an integer key column the piece " 12" matches the row code "12". If either
        // side fails to parse, they do not match.
        const qlonglong a = rowCode.toLongLong(&rowIsNumber);
        const qlonglong b = wanted.trimmed().toLongLong(&wantedIsNumber);
        return rowIsNumber && wantedIsNumber && a == b;
    }
    return rowCode == wanted;
}

void PickList::loadInitialSelection(const QString& targetText)
{
    QString text = targetText;
    // With a quote set, every single quote is stripped, so "'1','2'" splits into 1 and 2.
    if (!settings_.quote.isEmpty())
        text.remove(QLatin1Char('\''));
    const QStringList pieces = text.split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        // Only the first matching row for each piece is added; a piece that matches no row is
        // ignored.
        for (int row = 0; row < rows_.size(); ++row) {
            if (sameCode(rows_[row].code, piece)) {
                current_ = row;
                add();
                break;
            }
        }
    }
}

QString PickList::result() const
{
    QStringList codes;
    for (const PickRow& row : selection_)
        codes << settings_.quote + row.code + settings_.quote;
    return codes.join(QLatin1Char(','));
}

}  // namespace reporting
