#pragma once

#include <QString>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QValidator;
class QWidget;
class Ui;

namespace reporting {

// The parts the listing windows of the chart (chart of accounts, histories)
// share.

// A box of the window: its object name, default text and width; Enter moves
// on to the next control.
QLineEdit* listingBox(const QString& name, const QString& text, int maxLength, QWidget* parent);

// The ranges of codes and names, with their defaults: "Codigo Inicial"
// [codeFrom] and "Codigo Final" [codeTo], which take digits (and blanks)
// only, on the first row of the grid; "Nome Inicial" [nameFrom] and "Nome
// Final" [nameTo], nameWidth wide, on the second.
struct CodeAndNameRanges {
    QLineEdit* codeFrom = nullptr;
    QLineEdit* codeTo = nullptr;
    QLineEdit* nameFrom = nullptr;
    QLineEdit* nameTo = nullptr;
    QGridLayout* grid = nullptr;
    QValidator* digits = nullptr;  // for the window's other number boxes
};
CodeAndNameRanges makeCodeAndNameRanges(QWidget* window, int codeFrom, int codeTo, const QString& nameFrom,
                                        const QString& nameTo, int nameWidth);

// An order of the listing: its caption and object name.
QRadioButton* orderRadio(const QString& text, const char* name, QWidget* parent);

// "OK" [okButton] and "Cancelar" [cancelarButton] at the right of their
// row; "Cancelar" closes the window.
struct OkCancelRow {
    QPushButton* ok = nullptr;
    QPushButton* cancelar = nullptr;
    QHBoxLayout* layout = nullptr;
};
OkCancelRow makeOkCancelRow(QWidget* window);

// "OK": readBoxes reads the boxes into the listing's parameters (a box that
// is no number throws AppError, whose message is shown, and nothing is
// printed); print runs the listing and tells whether it printed (a failure
// is shown). The window closes once the listing was printed.
void printListingAndClose(QWidget* window, Ui& ui, const std::function<void()>& readBoxes,
                          const std::function<bool()>& print);

}  // namespace reporting
