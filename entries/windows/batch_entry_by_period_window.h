#pragma once

#include "entries/batch_entry_by_period.h"
#include "entries/windows/paged_grid_model.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class Ui;

namespace session {
class FunctionWindowRegistry;
struct SessionContext;
}  // namespace session

namespace entries {

class EntryPanelWidget;

// "Movimento da Contabilidade 2" (TfoMovContabil2): the branch's lines by
// date on the page "Lançamentos", with the account drop-down, the date
// range, the search by amount and "Marcar"; the entry panel on the page
// "Manutenção". A thin view over BatchEntryByPeriod; the grid reads its
// rows a page at a time.
//
// Object names: [pages], [linesPage], [maintenancePage], [linesGrid],
// [accountFilter], [fromDateEdit], [filtrarButton], [amountSearchEdit],
// [localizarButton], [marcarButton], [incluirButton], [alterarButton],
// [excluirButton], [fecharButton], [gravarButton], [fecharManutencaoButton];
// the boxes of the panel as EntryPanelWidget names them.
class BatchEntryByPeriodWindow : public QWidget {
    Q_OBJECT
public:
    // programPath: the program's own file, which tells a KM installation.
    BatchEntryByPeriodWindow(session::SessionContext& session, Ui& ui, const QString& programPath,
                             QWidget* parent = nullptr);
    ~BatchEntryByPeriodWindow() override;

    // Opens the lines and fills the lists; false after showing why.
    bool open();

    BatchEntryByPeriod& controller() { return entry_; }

public slots:
    void chooseAccount(int item);
    void filtrar();
    void localizar();
    void marcar();
    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void fecharManutencao();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildLinesPage();
    QWidget* buildMaintenancePage();
    void rereadAccounts(PanelField focusAfter);
    bool leaveField(PanelField field);
    // The page around the current line, the current line selected.
    void showLines();
    void showPage();

    session::SessionContext& session_;
    Ui& ui_;
    BatchEntryByPeriod entry_;

    QStackedWidget* pages_ = nullptr;
    QWidget* linesPage_ = nullptr;
    QWidget* maintenancePage_ = nullptr;
    QTableView* grid_ = nullptr;
    PagedGridModel<StoredLine>* model_ = nullptr;
    QComboBox* accountFilter_ = nullptr;
    QLineEdit* fromDate_ = nullptr;
    QLineEdit* amountSearch_ = nullptr;
    EntryPanelWidget* panel_ = nullptr;
    QPushButton* gravar_ = nullptr;
};

// Registers the window under session::window_keys::movimentoPeriodo, with
// the program's own path.
void registerBatchEntryByPeriodWindow(session::FunctionWindowRegistry& registry);

}  // namespace entries
