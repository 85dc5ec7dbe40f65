#pragma once

#include "entries/batch_entry.h"
#include "entries/batch_grids.h"
#include "entries/windows/paged_grid_model.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class Ui;

namespace session {
class FunctionWindowRegistry;
struct SessionContext;
}  // namespace session

namespace entries {

class EntryPanelWidget;

// "Movimento da Contabilidade" (TfoMovContabil, foMovContabil): the
// branch's batches, the current batch's lines and the entry panel, over
// the BatchEntry controller, which does every action and says every
// message. Both grids read their rows a page at a time.
//
// Object names: groups [batchesGroup], [linesGroup], [entryPanel]; grids
// [Dbg_foMovContabil_Lotes], [Dbg_foMovContabil_Movimentos]; searches
// [batchSearchEdit], [dateSearchEdit], [calendarButton]; buttons
// [atualizarLoteButton], [excluirLoteButton], [fecharButton],
// [incluirButton], [alterarButton], [excluirButton], [gravarButton],
// [cancelarButton]; the boxes of the panel as EntryPanelWidget names them.
class BatchEntryWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* windowName = "foMovContabil";
    static constexpr const char* batchesGridName = "Dbg_foMovContabil_Lotes";
    static constexpr const char* linesGridName = "Dbg_foMovContabil_Movimentos";

    BatchEntryWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);
    ~BatchEntryWindow() override;

    // Opens the grids on their last rows and restores the grid layouts and
    // the placement; false after showing why when the tables cannot be read.
    bool open();

    BatchEntry& controller() { return entry_; }
    QMenu* batchesGridMenu() const { return batchesMenu_; }
    QMenu* linesGridMenu() const { return linesMenu_; }

public slots:
    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void atualizarLote();
    void excluirLote();
    void findByNumber(const QString& text);
    void findByDate();
    void restoreDefaultColumns(const QString& gridName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* buildBatchesGroup();
    QGroupBox* buildLinesGroup();
    QWidget* buildButtons();
    QMenu* gridMenu(QTableView* grid, const QString& gridName);
    void rereadAccounts(PanelField focusAfter);
    void rereadHistories();
    bool leaveField(PanelField field);

    // The batches around the current batch, its lines, and the controls
    // of the mode.
    void showBatches();
    void batchChosen(int row);
    void showLines(bool fromLast);
    std::optional<qint64> currentLineId() const;
    void showState();
    void showPanel();
    void showEditing();

    session::SessionContext& session_;
    Ui& ui_;
    BatchEntry entry_;
    std::unique_ptr<BatchGrids> grids_;
    bool savesLayouts_ = true;
    QHash<qint64, QString> accountNames_;

    QGroupBox* batchesGroup_ = nullptr;
    QGroupBox* linesGroup_ = nullptr;
    QTableView* batchesGrid_ = nullptr;
    QTableView* linesGrid_ = nullptr;
    PagedGridModel<BatchHeaderRow>* batchesModel_ = nullptr;
    PagedGridModel<StoredLine>* linesModel_ = nullptr;
    QMenu* batchesMenu_ = nullptr;
    QMenu* linesMenu_ = nullptr;
    QLineEdit* batchSearch_ = nullptr;
    QLineEdit* dateSearch_ = nullptr;
    EntryPanelWidget* panel_ = nullptr;
    QPushButton* atualizarLote_ = nullptr;
    QPushButton* excluirLote_ = nullptr;
    QPushButton* fechar_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* alterar_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* gravar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

// Registers the window under session::window_keys::movimento.
void registerBatchEntryWindow(session::FunctionWindowRegistry& registry);

}  // namespace entries
