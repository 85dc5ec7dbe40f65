/*
 * Builds the controls the listing windows share and runs their OK action. Each maker creates
 * widgets parented to the window and returns them, along with a layout the caller installs.
 * printListingAndClose reads the boxes, prints, and closes the window only after a successful
 * print.
 */
#include "reporting/windows/listing_window_parts.h"

#include "common/errors.h"
#include "common/ui_port.h"
#include "reporting/report_failure.h"
#include "ui/enter_key.h"
#include "ui/named_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace reporting {

QLineEdit* listingBox(const QString& name, const QString& text, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    ui::enterMovesToNextControl(edit);
    return edit;
}

CodeAndNameRanges makeCodeAndNameRanges(QWidget* window, int codeFrom, int codeTo, const QString& nameFrom,
                                        const QString& nameTo, int nameWidth)
{
    CodeAndNameRanges r;
    // One validator, owned by the window, serves both code boxes and is handed back for other
    // number boxes; blanks pass as well as digits.
    r.digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), window);
    r.codeFrom = listingBox(QStringLiteral("codeFrom"), QString::number(codeFrom), 6, window);
    r.codeTo = listingBox(QStringLiteral("codeTo"), QString::number(codeTo), 6, window);
    r.nameFrom = listingBox(QStringLiteral("nameFrom"), nameFrom, nameWidth, window);
    r.nameTo = listingBox(QStringLiteral("nameTo"), nameTo, nameWidth, window);
    r.codeFrom->setValidator(r.digits);
    r.codeTo->setValidator(r.digits);

    // The grid has no parent widget; it belongs to whatever layout the caller adds it to.
    r.grid = new QGridLayout;
    r.grid->addWidget(new QLabel(QStringLiteral("Codigo Inicial"), window), 0, 0);
    r.grid->addWidget(r.codeFrom, 0, 1);
    r.grid->addWidget(new QLabel(QStringLiteral("Codigo Final"), window), 0, 2);
    r.grid->addWidget(r.codeTo, 0, 3);
    r.grid->addWidget(new QLabel(QStringLiteral("Nome Inicial"), window), 1, 0);
    r.grid->addWidget(r.nameFrom, 1, 1);
    r.grid->addWidget(new QLabel(QStringLiteral("Nome Final"), window), 1, 2);
    r.grid->addWidget(r.nameTo, 1, 3);
    return r;
}

QRadioButton* orderRadio(const QString& text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

OkCancelRow makeOkCancelRow(QWidget* window)
{
    OkCancelRow row;
    row.ok = ui::namedButton(QStringLiteral("OK"), "okButton", window);
    row.cancelar = ui::namedButton(QStringLiteral("Cancelar"), "cancelarButton", window);
    // Only Cancelar is wired here; the caller connects OK to its own action.
    QObject::connect(row.cancelar, &QPushButton::clicked, window, &QWidget::close);
    row.layout = ui::buttonsAtRight({row.ok, row.cancelar});
    return row;
}

void printListingAndClose(QWidget* window, Ui& ui, const std::function<void()>& readBoxes,
                          const std::function<bool()>& print)
{
    try {
        readBoxes();
    } catch (const AppError& e) {
        ui.error(e.message());
        return;
    }
    bool printed = false;
    // The window stays open when runReportShowingFailure returns false or when print reports that
    // nothing was printed.
    if (runReportShowingFailure(ui, [&] { printed = print(); }) && printed)
        window->close();
}

}  // namespace reporting
