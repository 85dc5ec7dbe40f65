#pragma once

#include "session/company_selection.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QTableWidget;
class Ui;

namespace session {

// "Seleção da Empresa", the program's main window: the companies of the
// installation, "OK" and "Sair". It stays out of sight while it decides:
// two seconds after each showing (start()) its timer either brings the list
// into sight (several companies), chooses at once (one company, none, or
// "Os_Exec <code>" on the command line) or ends the program. A chosen
// company opens the branch window; when that window is gone the company
// window starts over. Closing it ends the program (finished()).
class CompanyWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int windowWidth = 443;
    static constexpr int windowHeight = 318;
    static constexpr int leftInSight = 162;
    static constexpr int defaultTimerMs = 2000;

    // Opens the branch window for the chosen company and returns it; the
    // company window starts over when it is destroyed.
    using BranchWindowOpener = std::function<QWidget*(QWidget* companyWindow)>;

    struct CommandLine {
        bool hasArguments = false;          // started with any argument
        std::optional<QString> osExecCode;  // "Os_Exec <code>"
    };

    CompanyWindow(CompanySelection& selection, Ui& ui, CommandLine commandLine, BranchWindowOpener openBranchWindow,
                  QWidget* parent = nullptr);

    // The company password is asked with the "Verificação de Senha" dialog
    // unless another asker is set.
    void setPasswordAsker(CompanySelection::PasswordAsker asker) { askPassword_ = std::move(asker); }
    void setTimerInterval(int milliseconds) { timer_.setInterval(milliseconds); }

    // The steps of showing the window: prepare the company table, start the
    // timer; "Os_Exec <code>" chooses that company at once (first start only).
    void start();
    // "OK".
    void chooseCompany();
    // Closes every other window and ends the program.
    void endProgram();

    QTableWidget* companyGrid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* exitButton() const { return exit_; }
    QWidget* branchWindow() const { return branchWindow_; }
    bool isTimerActive() const { return timer_.isActive(); }

signals:
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onTimer();
    void fillGrid();
    void bringIntoSight();
    void openBranchWindow();

    CompanySelection& selection_;
    Ui& ui_;
    CommandLine commandLine_;
    BranchWindowOpener openBranchWindow_;
    CompanySelection::PasswordAsker askPassword_;
    QTimer timer_;
    QTableWidget* grid_;
    QPushButton* ok_;
    QPushButton* exit_;
    QPointer<QWidget> branchWindow_;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace session
