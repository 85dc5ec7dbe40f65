/*
 * Builds the print type window from three radio pairs, a lines field, a printer list and a
 * clickable TS label, and leaves every choice rule to PrintTypeModel. Each user action calls one
 * model method and then refresh, which rewrites all controls from model_.controls() with their
 * signals blocked, so updates made in code never feed back into the model. prepare must run first:
 * it gives the model the settings and printer lists, and stores the pointers that the TS label and
 * OK depend on. Graphic output is set up through a replaceable system print dialog that works on
 * one QPrinter kept for the dialog's whole life.
 */
#include "reporting/windows/print_type_dialog.h"

#include "session/session_context.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace reporting {

namespace {

}  // namespace

PrintTypeDialog::RadioPair PrintTypeDialog::radioPair(const QString& first, const QString& second, QWidget* parent,
                                                      QBoxLayout* row)
{
    // Both buttons go into one group, so in normal use a click on one unchecks the other.
    RadioPair pair{new QRadioButton(first, parent), new QRadioButton(second, parent), new QButtonGroup(this)};
    for (QRadioButton* button : {pair.first, pair.second}) {
        pair.group->addButton(button);
        row->addWidget(button);
    }
    return pair;
}

void PrintTypeDialog::setChecked(const RadioPair& pair, bool firstChecked, bool secondChecked)
{
    const QSignalBlocker blockFirst(pair.first);
    const QSignalBlocker blockSecond(pair.second);
    // An exclusive group does not let code uncheck its checked button, so exclusivity is off while
    // the model's state is copied in; this lets both buttons end up unchecked.
    pair.group->setExclusive(false);
    pair.first->setChecked(firstChecked);
    pair.second->setChecked(secondChecked);
    // Exclusivity comes back on so later user clicks still switch between the two buttons.
    pair.group->setExclusive(true);
}

PrintTypeDialog::PrintTypeDialog(const SystemPrinters* systemPrinters, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      systemPrintDialog([this](QPrinter& printer) {
          // Runs modally over this dialog on printer_, so whatever the user picks stays in that
          // QPrinter for the next opening.
          QPrintDialog dialog(&printer, this);
          return dialog.exec() == QDialog::Accepted;
      }),
      systemPrinters_(systemPrinters), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("foTipoImpr"));
    setWindowTitle(QStringLiteral("Tipo de Impressão"));
    build();
}

PrintTypeDialog::~PrintTypeDialog() = default;

void PrintTypeDialog::build()
{
    auto* layout = new QVBoxLayout(this);

    auto* modeRow = new QHBoxLayout;
    mode_ = radioPair(QStringLiteral("Grafico"), QStringLiteral("Texto"), this, modeRow);
    layout->addLayout(modeRow);

    auto* linesRow = new QHBoxLayout;
    linesRow->addWidget(new QLabel(QStringLiteral("Linhas por pagina"), this));
    lines_ = new QLineEdit(this);
    lines_->setObjectName(QStringLiteral("linhas"));
    lines_->setMaxLength(3);
    // Accepts at most three digits or spaces; the text is sent to the model unparsed.
    lines_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,3}")), lines_));
    // Sized to four "0" glyphs plus 12 pixels of margin.
    lines_->setFixedWidth(lines_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    linesRow->addWidget(lines_);
    linesRow->addStretch();
    layout->addLayout(linesRow);

    auto* pitchRow = new QHBoxLayout;
    pitch_ = radioPair(QStringLiteral("Compactada"), QStringLiteral("Normal"), this, pitchRow);
    layout->addLayout(pitchRow);

    orientationBox_ = new QGroupBox(this);
    orientation_ = radioPair(QStringLiteral("Retrato"), QStringLiteral("Paisagem"), orientationBox_,
                             new QHBoxLayout(orientationBox_));
    layout->addWidget(orientationBox_);

    layout->addWidget(new QLabel(QStringLiteral("Impressora"), this));
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("impressora"));
    printers_->installEventFilter(this);
    layout->addWidget(printers_);

    tsLabel_ = new QLabel(QStringLiteral("Impressão via TS Habilitada"), this);
    tsLabel_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    tsLabel_->setCursor(Qt::PointingHandCursor);
    tsLabel_->installEventFilter(this);
    layout->addWidget(tsLabel_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);

    connect(mode_.first, &QRadioButton::clicked, this, [this] {
        // refresh runs before the system dialog opens, so "Grafico" already shows as checked while
        // that modal dialog is up.
        const bool openDialog = model_.chooseGraphic(*settings_);
        refresh();
        if (openDialog)
            openSystemPrintDialog();
    });
    connect(mode_.second, &QRadioButton::clicked, this, [this] {
        model_.chooseText();
        refresh();
    });
    connect(orientation_.first, &QRadioButton::clicked, this, [this] {
        model_.choosePortrait();
        refresh();
    });
    connect(orientation_.second, &QRadioButton::clicked, this, [this] {
        model_.chooseLandscape();
        refresh();
    });
    connect(pitch_.first, &QRadioButton::clicked, this, [this] {
        model_.chooseCompressed();
        refresh();
    });
    connect(pitch_.second, &QRadioButton::clicked, this, [this] {
        model_.chooseNormal();
        refresh();
    });
    // Only user changes get here; refresh fills and selects items under a QSignalBlocker.
    connect(printers_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.selectPrinter(index);
        refresh();
    });
    // textEdited fires only for typing, not for setText in refresh, and no refresh follows, so
    // typing is not rewritten under the cursor.
    connect(lines_, &QLineEdit::textEdited, this, [this](const QString& typed) { model_.setLines(typed); });
    connect(ok, &QPushButton::clicked, this, &PrintTypeDialog::takeOk);
}

void PrintTypeDialog::prepare(PrintSettings& settings, session::SessionContext& session)
{
    settings_ = &settings;
    session_ = &session;
    // Printer lists are loaded from the session's home folder on every prepare.
    model_.show(settings, loadPrinterLists(session.homeFolder, systemPrinters_));
    refresh();
}

void PrintTypeDialog::choose(PrintSettings& settings, session::SessionContext& session)
{
    prepare(settings, session);
    raise();
    activateWindow();
    exec();
}

void PrintTypeDialog::refresh()
{
    const PrintTypeControls& c = model_.controls();
    setChecked(mode_, c.graphic, c.text);
    setChecked(pitch_, c.compressed, c.normal);
    setChecked(orientation_, c.portrait, c.landscape);
    orientationBox_->setVisible(c.orientationVisible);
    // setText would also move the cursor, so the field is rewritten only when the model's text
    // differs.
    if (lines_->text() != c.lines)
        lines_->setText(c.lines);
    lines_->setReadOnly(c.linesReadOnly);
    printers_->setEnabled(c.printerListEnabled);
    {
        const QSignalBlocker block(printers_);
        QStringList shown;
        for (int i = 0; i < printers_->count(); ++i)
            shown.append(printers_->itemText(i));
        // Items are rebuilt only when the list changed; the index is then set from the model every
        // time.
        if (shown != c.printers) {
            printers_->clear();
            printers_->addItems(c.printers);
        }
        printers_->setCurrentIndex(c.selected);
    }
    tsLabel_->setVisible(c.tsLabelVisible);
}

void PrintTypeDialog::openSystemPrintDialog()
{
    if (!systemPrintDialog || !systemPrintDialog(*printer_))
        return;
    // PDF output records the file name with an empty printer name; otherwise the printer name with
    // an empty file name.
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        model_.setSystemPrinter(QString(), printer_->outputFileName());
    else
        model_.setSystemPrinter(printer_->printerName(), QString());
}

bool PrintTypeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The FocusIn event is not consumed, so the combo still takes focus after the system dialog
    // closes.
    if (watched == printers_ && event->type() == QEvent::FocusIn && model_.enterPrinterList())
        openSystemPrintDialog();
    // Before prepare, settings_ is null and clicks on the label are passed on unhandled.
    if (watched == tsLabel_ && event->type() == QEvent::MouseButtonRelease && settings_) {
        model_.clickTsLabel(*settings_);
        refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintTypeDialog::takeOk()
{
    // OK does nothing until prepare has set both pointers.
    if (!settings_ || !session_)
        return;
    // The model writes the choice into the settings before accept ends exec.
    model_.accept(*settings_);
    accept();
}

}  // namespace reporting
