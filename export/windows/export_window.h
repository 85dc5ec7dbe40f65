#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace exporting {

// "Velkor - Exportação de Movimentos Contábeis :" (TFoExportaMovContabil),
// a modal window created anew each time. Object names as the layout's
// controls: [eDiretorioSaida] with its folder picker [folderButton],
// [meDataIni], [meDataFim], the branch [cbFilial] (every branch by
// default), the six check boxes [ChkContas] .. [ChkLanctos], the progress
// bars [Pbg] and [Pb], [Button1] "Exportar", [Button2] "Sair" and
// [importButton], which opens the import window. The check boxes, the
// directory, the dates and the branch are kept between runs in the file
// foExportaMovContabil.ini of the session's settings folder.
class ExportWindow : public QDialog {
    Q_OBJECT
public:
    ExportWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

public slots:
    void exportFile();
    void chooseFolder();
    void openImport();

protected:
    void done(int result) override;

private:
    std::optional<QDate> dateOf(QLineEdit* box);
    void loadSettings();
    void saveSettings() const;
    QString settingsPath() const;

    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* directory_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* branch_;
    QCheckBox* accounts_;
    QCheckBox* costCentres_;
    QCheckBox* levels_;
    QCheckBox* histories_;
    QCheckBox* batches_;
    QCheckBox* entries_;
    QProgressBar* overall_;
    QProgressBar* section_;
    QPushButton* exportButton_;
};

void registerExportWindow(session::FunctionWindowRegistry& registry);

}  // namespace exporting
