#pragma once

#include "entries/batch_model.h"
#include "entries/batch_writer.h"
#include "entries/entry_line.h"
#include "entries/entry_lookups.h"
#include "entries/entry_panel.h"
#include "entries/entry_panel_actions.h"
#include "entries/entry_panel_parsing.h"
#include "entries/keyed_lines.h"
#include "entries/stored_line.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Ui;

namespace db {
class Table;
}

namespace session {
struct SessionContext;
}

namespace entries {

// The batch entry: keys lines into the branch's batches, one batch at a
// time, keeps each batch's stored totals and deletes lines and batches. The
// window "Movimento da Contabilidade" and the command line's entry and batch
// commands both work through it, with the same checks and messages.
//
// One Gravar is one unit of work: the line, its counterpart, the header of a
// new batch, the batch's stored totals and the audit entry are committed
// together or not at all.
class BatchEntry {
public:
    enum class Mode { Browse, Including, Changing };
    using Today = std::function<QDate()>;

    // Access function numbers.
    static constexpr int changeLineFunction = 66;
    static constexpr int deleteBatchFunction = 67;
    static constexpr int deleteLineFunction = entries::deleteLineFunction;

    BatchEntry(session::SessionContext& session, Ui& ui, Today today = {});
    ~BatchEntry();
    BatchEntry(const BatchEntry&) = delete;
    BatchEntry& operator=(const BatchEntry&) = delete;

    // The batch the lines grid shows; none before one is chosen or created.
    std::optional<BatchKey> currentBatch() const { return current_; }
    // Makes the batch of the session's branch with that number and type
    // current. False when it has no header.
    bool selectBatch(qint64 number, int type);
    // The nearest batch at or after the number (primary key) or the date
    // (index "Data do movimento"); the last batch when none follows.
    void findBatchByNumber(qint64 number);
    void findBatchByDate(const QDate& date);

    // The current batch's stored header values.
    QDate batchDate() const;
    QString batchOrigin() const;
    BatchTotals storedTotals() const;
    // "Saldo": debit minus credit of the current batch, "%12.2n".
    QString balanceText() const;

    // The current batch's lines in key order.
    QList<StoredLine> lines() const;

    // "Atualizar Lote" (warning = true) and the silent recomputation of
    // Incluir, Alterar and Gravar. False on an error (shown) or when the
    // header's lock was given up. With the warning, an unbalanced batch is
    // told "Saldo do lote nao fecha" and the result is still true.
    bool recomputeTotals(bool warning);

    Mode mode() const { return mode_; }
    EntryPanel& panel() { return panel_; }
    const EntryPanel& panel() const { return panel_; }
    // Where the focus goes after the last action.
    PanelField focus() const { return focus_; }
    QList<PanelField> focusOrder() const;
    bool costCentreEnabled() const;

    bool incluir();
    bool alterar(qint64 lineId);
    // The checks in order, each stopping the save with its message; then
    // the unit. True when the line was saved.
    bool gravar();
    void cancelar();
    bool excluir(qint64 lineId);
    bool excluirLote();

    // The Autoincremento of each line the last successful Gravar wrote.
    const QList<qint64>& savedLines() const { return savedLines_; }

    // Field actions, run when a box is left. False: the message has been
    // shown and the focus stays in the box.
    bool leaveAccount();
    bool leaveCounterpart();
    bool leaveHistoryCode();
    bool leaveOtherAccount();
    bool leaveCustomer();
    bool leaveCostCentre();
    bool leaveBusiness();

private:
    std::optional<ParsedPanel> parsePanel();
    bool checkBeforeSaving(const ParsedPanel& parsed);
    bool saveUnit(const EntryLine& line, std::optional<qint64> counterpart);
    void afterSave(const EntryLine& line, const QString& counterpartText);
    void startLine(const EntryLine& from, bool keepHistory);
    bool refuse(const QString& message, PanelField field);
    db::Table& headers() const;
    db::Table& lineTable() const;
    bool positionOnLine(qint64 lineId);
    void fillPanelFromLine();

    session::SessionContext& session_;
    Ui& ui_;
    Today today_;
    EntryLookups lookups_;
    std::unique_ptr<db::Table> headers_;
    std::unique_ptr<db::Table> lines_;
    std::optional<BatchKey> current_;
    Mode mode_ = Mode::Browse;
    EntryPanel panel_;
    PanelField focus_ = PanelField::None;
    EntryPanelActions actions_;
    qint64 defaultBusiness_ = 0;
    qint64 changingLine_ = 0;
    QList<qint64> savedLines_;
};

}  // namespace entries
