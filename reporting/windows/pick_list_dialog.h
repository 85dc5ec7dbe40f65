#pragma once

#include "reporting/pick_list.h"

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class Ui;

namespace reporting {

class PickRowsModel;

// "Filtro de Seleção Multipla :": the user searches the caller's list,
// picks rows into the selection and confirms (F3) or cancels (Esc). The
// caller's target field text is the initial selection; on confirmation the
// selected codes, joined by ",", are the new text.
//
// Controls (object names in brackets): "Pesquisar Em" [searchField],
// "Valor" [searchValue], "Localizar" [searchButton], "Lógico" [matchMode],
// the list [list], the buttons [addButton], [removeButton], [clearButton],
// [confirmButton], [cancelButton], [addAllButton] in [buttonColumn], and
// the group "Seleção" [selectionGroup] with its grid [selectionGrid].
class PickListDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 925;
    static constexpr int defaultHeight = 479;
    // Its placement file is "<placementName>.ini" in the placement folder.
    static constexpr const char* placementName = "FoFiltroSelecaoMultipla";

    // placementFolder: the session's ini folder; empty keeps no placement.
    PickListDialog(PickListSettings settings, const QString& targetText, Ui& ui, const QString& placementFolder = {},
                   QWidget* parent = nullptr);
    ~PickListDialog() override;

    PickList& pickList() { return pickList_; }
    // The confirmed text (valid after the dialog was accepted).
    QString resultText() const { return pickList_.result(); }

    // Shows the dialog modally; the new text of the target field, or
    // nullopt when the user cancelled.
    static std::optional<QString> choose(const PickListSettings& settings, const QString& targetText, Ui& ui,
                                         const QString& placementFolder = {}, QWidget* parent = nullptr);
    // The same, writing a confirmed result into the target field.
    static void pickInto(QLineEdit* target, const PickListSettings& settings, Ui& ui,
                         const QString& placementFolder = {}, QWidget* parent = nullptr);

public slots:
    void search();
    void addCurrent();
    void removeCurrent();
    void clearSelection();
    void addAll();
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void readSearchBar();
    void refreshList();
    void refreshSelection();
    void paintSortedTitle();
    QList<int> markedRows() const;
    void updateAddAllAfterMouseUp();

    PickList pickList_;
    QString placementFolder_;
    bool shownOnce_ = false;

    QComboBox* searchField_ = nullptr;
    QLineEdit* searchValue_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QComboBox* matchMode_ = nullptr;
    QTableView* list_ = nullptr;
    PickRowsModel* listModel_ = nullptr;
    QWidget* buttonColumn_ = nullptr;
    QPushButton* addAllButton_ = nullptr;
    QGroupBox* selectionGroup_ = nullptr;
    QTableView* selectionGrid_ = nullptr;
    PickRowsModel* selectionModel_ = nullptr;
};

}  // namespace reporting
