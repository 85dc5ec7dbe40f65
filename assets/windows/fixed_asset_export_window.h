#pragma once

#include "ui/form_window.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace assets {

// "Exportação das Contas do Imobilizado" (TfoExportaContasImob): "Gravar no
// Arquivo: " [fileName] (set to "ContasImob.TXT" each time the window is
// shown), the folder both files go to [folder] with its chooser
// [folderButton] (the export folder setting by default), the branch
// [branch] (4) and month [month] (12/2009) whose values are written, the
// progress bar [progressBar] and the account being written [accountLabel],
// "Iniciar" [actionButton] and "Fechar" [closeButton]. The window closes
// when both files are written.
class FixedAssetExportWindow : public ui::FormWindow {
    Q_OBJECT
public:
    FixedAssetExportWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;
    void showEvent(QShowEvent* event) override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* fileName_;
    QLineEdit* folder_;
    QLineEdit* branch_;
    QLineEdit* month_;
    QProgressBar* progress_;
    QLabel* account_;
};

// Registers the window under session::window_keys::exportaContasImobilizado.
void registerFixedAssetExportWindow(session::FunctionWindowRegistry& registry);

}  // namespace assets
