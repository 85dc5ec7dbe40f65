#pragma once

#include "chart/account_register.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class Ui;

namespace session {
class FunctionWindowRegistry;
struct SessionContext;
}  // namespace session

namespace registers {
class CompanyPicker;
}

namespace chart {

class AccountGridModel;

// "Velkor - Cadastro de Contas" (foCadContas): a thin view over the
// AccountRegister controller. Two pages, one visible at a time: "Contas",
// the grid with its search bar and buttons, and "Manutenção", the fields of
// the account being included or changed.
//
// Object names of the controls, for tests: pages [pages], [browsePage],
// [editPage]; grid [DbGrid_foCadContas]; search [searchOrder], [searchText];
// buttons [incluirButton], [alterarButton], [excluirButton],
// [imprimirButton], [ajudaButton], [fecharButton], [gravarButton],
// [cancelarButton], [ajudaEditButton]; fields named after their Contas field
// ([Cod_Reduz], [NOME], [ContraP], [Cod_Icm], [Cod_Ipi], [Classif_Aux],
// [Cod_CCusto], [CreditaIcms], [CreditaIpi], [BALANCETE], [SAIBALANCO],
// [SAIDEMO], [ContaReferencialSped], [referentialName], [Nivel1] ..
// [Nivel8] with drop-downs [Nivel1List] .., [NivDemo1] .. [NivDemo3] with
// [NivDemo1List] .., [Data_Aquis], [VidaUtil], [PercDeprAno],
// [AnoMesFimDepr], [DataCad], [DataManutencao]).
class AccountRegisterWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* windowName = "foCadContas";
    static constexpr const char* gridName = "DbGrid_foCadContas";

    // registry: where "Imprimir" finds the chart listing (may be null);
    // picker: the company picker of the copy to another company.
    AccountRegisterWindow(session::SessionContext& session, Ui& ui, session::FunctionWindowRegistry* registry,
                          registers::CompanyPicker& picker, QWidget* parent = nullptr);
    ~AccountRegisterWindow() override;

    AccountRegister& controller() { return controller_; }

    // Opens the tables, restores the grid layout and the placement; false
    // after showing the engine's message when the tables cannot be opened.
    bool open();

    QMenu* gridMenu() const { return gridMenu_; }

public slots:
    void incluir();
    void alterar();
    void gravar();
    void cancelar();
    void excluir();
    void imprimir();
    void ajuda();
    void cloneCurrent();
    void restoreDefaultColumns();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct LevelControls {
        QString field;
        QLineEdit* code = nullptr;
        QComboBox* list = nullptr;
        int table = 0;  // Conniv table listed
    };

    QWidget* buildBrowsePage();
    QWidget* buildEditPage();
    QWidget* buildLevelGroup(const QString& title, const QString& fieldPrefix, int levels, QList<LevelControls>& into);
    QLineEdit* addLineEdit(const QString& field, int maxLength);
    QCheckBox* addFlag(const AccountFlag& flag);

    void refresh();
    void selectCurrentRow();
    void showPage();
    void fillEditPage();
    void fillLevelList(const LevelControls& level);
    void showLevelDescription(const LevelControls& level);
    void fillCostCentres();
    void showDepreciation();
    void acquisitionDateEdited();
    void usefulLifeEdited();

    session::SessionContext& session_;
    Ui& ui_;
    session::FunctionWindowRegistry* registry_;
    registers::CompanyPicker& picker_;
    AccountRegister controller_;
    bool closing_ = false;

    QStackedWidget* pages_ = nullptr;
    QWidget* browsePage_ = nullptr;
    QWidget* editPage_ = nullptr;
    QTableView* grid_ = nullptr;
    AccountGridModel* model_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QComboBox* searchOrder_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    // Those the register's controls enable.
    struct Buttons {
        QPushButton* incluir = nullptr;
        QPushButton* alterar = nullptr;
        QPushButton* excluir = nullptr;
        QPushButton* imprimir = nullptr;
        QPushButton* fechar = nullptr;
        QPushButton* gravar = nullptr;
        QPushButton* cancelar = nullptr;
    } buttons_;

    QList<QLineEdit*> textFields_;  // bound line edits, by object name = field
    QList<QCheckBox*> flags_;
    QLineEdit* reducedCode_ = nullptr;
    QComboBox* costCentre_ = nullptr;
    QLabel* referentialName_ = nullptr;
    QList<LevelControls> levels_;
    QList<LevelControls> statementLevels_;
    struct Depreciation {
        QLineEdit* acquisitionDate = nullptr;
        QLineEdit* usefulLife = nullptr;
        QLineEdit* rate = nullptr;
        QLineEdit* endMonth = nullptr;
    } depreciation_;
    QLineEdit* createdOn_ = nullptr;
    QLineEdit* changedOn_ = nullptr;
};

// Registers the account register with the menu's window registry under
// the key of "Contas" and "Contas de Depreciação".
void registerAccountRegisterWindow(session::FunctionWindowRegistry& registry);

}  // namespace chart
