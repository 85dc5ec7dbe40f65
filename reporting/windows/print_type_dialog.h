#pragma once

#include "reporting/print_type_model.h"
#include "reporting/printer_platform.h"

#include <QDialog>

#include <functional>
#include <memory>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;

namespace reporting {

// "Tipo de Impressão" (TfoTipoImpr): how the next report comes out. Created
// once for the program and reused, so it reopens with the previous choice.
// It has no close box; "OK" is the only way out. The rules live in
// PrintTypeModel; this window shows them.
class PrintTypeDialog : public QDialog, public PrintTypeChooser {
    Q_OBJECT
public:
    explicit PrintTypeDialog(const SystemPrinters* systemPrinters, QWidget* parent = nullptr);
    ~PrintTypeDialog() override;

    // ChoosePrintType: shows the dialog modally and leaves the choice in the
    // settings and the session.
    void choose(PrintSettings& settings, session::SessionContext& session) override;

    // The first half of choose without the modal loop, for a caller that
    // shows the dialog itself.
    void prepare(PrintSettings& settings, session::SessionContext& session);

    // The system print dialog on the printer used for graphic output; true
    // when the user accepted it. Replaceable (tests).
    std::function<bool(QPrinter&)> systemPrintDialog;

    const PrintTypeModel& model() const { return model_; }

    // Escape does not close the dialog.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Two radio buttons of one group, side by side; both may be unchecked.
    struct RadioPair {
        QRadioButton* first = nullptr;
        QRadioButton* second = nullptr;
        QButtonGroup* group = nullptr;
    };

    void build();
    RadioPair radioPair(const QString& first, const QString& second, QWidget* parent, QBoxLayout* row);
    static void setChecked(const RadioPair& pair, bool firstChecked, bool secondChecked);
    void refresh();
    void openSystemPrintDialog();
    void takeOk();

    const SystemPrinters* systemPrinters_;
    PrintTypeModel model_;
    PrintSettings* settings_ = nullptr;
    session::SessionContext* session_ = nullptr;
    std::unique_ptr<QPrinter> printer_;

    RadioPair mode_;  // "Grafico", "Texto"
    QLineEdit* lines_ = nullptr;
    RadioPair pitch_;  // "Compactada", "Normal"
    QGroupBox* orientationBox_ = nullptr;
    RadioPair orientation_;  // "Retrato", "Paisagem"
    QComboBox* printers_ = nullptr;
    QLabel* tsLabel_ = nullptr;
};

}  // namespace reporting
