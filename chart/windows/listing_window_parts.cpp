/*
 * Supplies the small building blocks of the listing dialogs: named text boxes, order radio
 * buttons, the OK/Cancelar row, and the sequence that reads the boxes, prints, and closes the
 * window.
 */
#include "chart/windows/listing_window_parts.h"

#include "chart/report_failure.h"
#include "chart/windows/named_button.h"
#include "common/errors.h"
#include "common/ui_port.h"
#include "session/windows/enter_key.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace chart {

QLineEdit* listingBox(const QString& name, const QString& text, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // Enter in the box moves on to the next control.
    session::enterMovesToNextControl(edit);
    return edit;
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
    row.ok = namedButton(QStringLiteral("OK"), "okButton", window);
    row.cancelar = namedButton(QStringLiteral("Cancelar"), "cancelarButton", window);
    // Cancelar closes the window; OK is left unconnected for the caller to wire to its own print
    // action.
    QObject::connect(row.cancelar, &QPushButton::clicked, window, &QWidget::close);
    row.layout = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancelar);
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
    // The window closes only when the report ran without failure and print reported that it
    // printed.
    if (runReportShowingFailure(ui, [&] { printed = print(); }) && printed)
        window->close();
}

} // namespace chart
