#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
}

namespace exporting {

struct ImportParameters;

// "Importação de Movimentos Contábeis", opened beside the export: reads a
// file in the export's layout into the session's branch. Object names:
// [eArquivo] with its file picker [fileButton], [branchLabel], the six
// section check boxes as in the export ([ChkContas] .. [ChkLanctos]),
// [ChkAtualizar] (change registers the branch holds with other values),
// [Pb], the list of problems [problemList], [validateButton] "Validar"
// (nothing written), [importButton] "Importar" and [closeButton] "Sair".
class ImportWindow : public QDialog {
    Q_OBJECT
public:
    ImportWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

public slots:
    void validateFile();
    void importFile();
    void chooseFile();

private:
    bool runImport(bool dryRun);

    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* file_;
    QList<QCheckBox*> sections_;
    QCheckBox* update_;
    QProgressBar* progress_;
    QPlainTextEdit* problems_;
    QPushButton* validateButton_;
    QPushButton* importButton_;
};

}  // namespace exporting
