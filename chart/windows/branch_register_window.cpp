/*
 * Edits one branch record (the "Filial" table) through a BranchRegister controller in a fixed-size
 * single-tab form. One editor is built for each entry of BranchRegister::fields() and kept in
 * editors_ under its field name. Changes typed by the user are forwarded to the register, but not
 * while the filling_ flag is set: fill() sets it while copying the register's values into the
 * controls. Gravar saves, focuses any field the register names, and closes the window once the
 * register is no longer open. Every close goes through cancelar, and the logo is shown from the
 * register's bytes, with loaded images stored as BMP.
 */
#include "chart/windows/branch_register_window.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "reporting/windows/pick_list_dialog.h"
#include "session/access_check.h"
#include "session/session_context.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"
#include "ui/named_button.h"
#include "ui/opened_window.h"
#include "ui/run_showing_error.h"
#include "ui/window_centring.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace chart {

namespace {

// Qt input mask: each 9 is a required digit, the slashes are literal, and blanks show as
// underscores, which gives the dd/mm/yyyy shape.
const QString dateMask = QStringLiteral("99/99/9999;_");

}  // namespace

// Controls are built before the register is opened, so the editors stay empty until open() calls
// fill().
BranchRegisterWindow::BranchRegisterWindow(session::SessionContext& session, Ui& ui,
                                           session::FunctionAccessCheck accessCheck, QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), register_(session, ui, std::move(accessCheck))
{
    setObjectName(QStringLiteral("FoCadFilial"));
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    buildControls();
    ui::centreOnFirstShow(this);
}

BranchRegisterWindow::~BranchRegisterWindow() = default;

bool BranchRegisterWindow::open()
{
    bool opened = false;
    // If register_.open() throws, runShowingError shows the message and opened stays false, so the
    // window is neither filled nor shown.
    ui::runShowingError(ui_, [this, &opened] { opened = register_.open(); });
    if (!opened)
        return false;
    fill();
    return true;
}

// Each editor's object name is its field name, so gravar() can find the editor for the field
// returned by register_.focusField(), and tests can find it too.
QWidget* BranchRegisterWindow::editorFor(const BranchField& field, QWidget* parent)
{
    QWidget* editor = nullptr;
    switch (field.kind) {
    case BranchFieldKind::Text:
    case BranchFieldKind::Integer:
    case BranchFieldKind::Number:
    case BranchFieldKind::Municipality: {
        auto* edit = new QLineEdit(parent);
        if (field.kind == BranchFieldKind::Integer)
            edit->setValidator(new QIntValidator(-32768, 32767, edit));
        if (field.kind == BranchFieldKind::Number) {
            auto* validator = new QDoubleValidator(edit);
            // The Brazilian locale makes the validator accept a comma as the decimal separator.
            validator->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
            validator->setNotation(QDoubleValidator::StandardNotation);
            edit->setValidator(validator);
        }
        if (field.kind == BranchFieldKind::Text || field.kind == BranchFieldKind::Municipality) {
            // The maximum length comes from the Filial table definition; a missing definition or a
            // size of 0 leaves the length unlimited.
            const db::FieldDef* def = session_.company->tableDef(QStringLiteral("Filial")).field(field.field);
            if (def && def->size > 0)
                edit->setMaxLength(def->size);
        }
        editor = edit;
        break;
    }
    case BranchFieldKind::Date: {
        auto* edit = new QLineEdit(parent);
        edit->setInputMask(dateMask);
        editor = edit;
        break;
    }
    case BranchFieldKind::Logical:
    case BranchFieldKind::YesNo: {
        auto* box = new QCheckBox(field.label, parent);
        // The filling_ guard keeps setChecked() calls made by fill() from being written back to
        // the register as user edits.
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!filling_)
                register_.setFlag(field, on);
        });
        editor = box;
        break;
    }
    case BranchFieldKind::TaxRegime: {
        auto* combo = new QComboBox(parent);
        combo->addItems(BranchRegister::taxRegimes());
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!filling_)
                register_.setTaxRegimeIndex(index);
        });
        editor = combo;
        break;
    }
    }
    // This applies to every line-edit kind, Date included. Enter moves focus to the next control
    // instead of doing anything else.
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (!filling_)
                register_.setTypedText(field, text);
        });
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    editor->setObjectName(field.field);
    editors_.insert(field.field, editor);
    return editor;
}

void BranchRegisterWindow::buildControls()
{
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("Cadastro"));

    auto* grid = new QGridLayout(page);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* checks = new QVBoxLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);

    const QList<BranchField>& fields = BranchRegister::fields();
    // Checkbox kinds are not counted because they go into the checks column below. With 7 text
    // rows, (7 + 1) / 2 = 4, so placed values 0 to 3 go to the left column and 4 to 6 go to the
    // right.
    int textRows = 0;
    for (const BranchField& field : fields)
        if (field.kind != BranchFieldKind::Logical && field.kind != BranchFieldKind::YesNo)
            ++textRows;
    int placed = 0;
    for (const BranchField& field : fields) {
        QWidget* editor = editorFor(field, page);
        if (field.kind == BranchFieldKind::Logical || field.kind == BranchFieldKind::YesNo) {
            checks->addWidget(editor);
            continue;
        }
        QFormLayout* column = placed++ < (textRows + 1) / 2 ? left : right;
        // The municipality code gets a "..." button beside it that opens the municipality pick
        // list.
        if (field.kind == BranchFieldKind::Municipality) {
            auto* row = new QHBoxLayout;
            row->addWidget(editor);
            auto* search = new QToolButton(page);
            search->setObjectName(QStringLiteral("municipalitySearchButton"));
            search->setText(QStringLiteral("..."));
            connect(search, &QToolButton::clicked, this, &BranchRegisterWindow::pickMunicipality);
            row->addWidget(search);
            column->addRow(field.label, row);
        } else {
            column->addRow(field.label, editor);
        }
    }

    auto* logoBox = new QVBoxLayout;
    logoBox->addWidget(new QLabel(QStringLiteral("Logotipo para relatórios :"), page));
    logo_ = new QLabel(page);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setFixedSize(200, 100);
    logo_->setFrameShape(QFrame::Box);
    logo_->setScaledContents(true);
    // ActionsContextMenu makes a right-click on the logo list the three actions added below.
    logo_->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addAction = [this](const QString& text, const char* name, void (BranchRegisterWindow::*slot)()) {
        auto* action = new QAction(text, logo_);
        action->setObjectName(QString::fromLatin1(name));
        logo_->addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    addAction(QStringLiteral("Remover Logotipo"), "removeLogoAction", &BranchRegisterWindow::removeLogo);
    addAction(QStringLiteral("Carregar Logotipo"), "loadLogoAction", &BranchRegisterWindow::loadLogo);
    addAction(QStringLiteral("Salvar Logotipo em Disco"), "saveLogoAction", &BranchRegisterWindow::saveLogo);
    logoBox->addWidget(logo_);
    logoBox->addStretch();
    grid->addLayout(checks, 1, 0);
    grid->addLayout(logoBox, 1, 1);

    gravar_ = ui::namedButton(QStringLiteral("Gravar"), "gravarButton", this);
    cancelar_ = ui::namedButton(QStringLiteral("Cancelar"), "cancelarButton", this);
    connect(gravar_, &QPushButton::clicked, this, &BranchRegisterWindow::gravar);
    connect(cancelar_, &QPushButton::clicked, this, &BranchRegisterWindow::cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(ui::buttonsAtRight({gravar_, cancelar_}));
    // The size is fixed from the size hint only after every layout has been filled.
    setFixedSize(sizeHint());
}

void BranchRegisterWindow::fill()
{
    // setText, setChecked and setCurrentIndex all emit change signals; filling_ stops the
    // connected lambdas from calling the register's setters with the values just read from it.
    filling_ = true;
    for (const BranchField& field : BranchRegister::fields()) {
        QWidget* editor = editors_.value(field.field);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(register_.typedText(field));
        else if (auto* box = qobject_cast<QCheckBox*>(editor))
            box->setChecked(register_.flag(field));
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(register_.taxRegimeIndex());
    }
    filling_ = false;
    showLogo();
}

void BranchRegisterWindow::showLogo()
{
    // An empty byte array, or data that loadFromData cannot decode, leaves the pixmap null, which
    // clears the label.
    QPixmap picture;
    const QByteArray bytes = register_.logo();
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    logo_->setPixmap(picture);
}

void BranchRegisterWindow::gravar()
{
    // Does nothing when the register is not open.
    if (!register_.isOpen())
        return;
    ui::runShowingError(ui_, [this] { register_.gravar(); });
    // When the save is refused, focusField() names the offending field and its editor gets focus;
    // an empty or unknown name finds no editor, and focus stays where it is.
    if (QWidget* refused = editors_.value(register_.focusField()))
        refused->setFocus();
    // A successful save is taken as the register no longer being open; in that case the window
    // closes.
    if (!register_.isOpen())
        close();
}

void BranchRegisterWindow::cancelar()
{
    // cancelar() is called here and again from closeEvent; after the first call nothing is left
    // pending.
    register_.cancelar();
    close();
}

void BranchRegisterWindow::pickMunicipality()
{
    if (!register_.isOpen())
        return;
    // Assumes the CodMunicipio editor is a QLineEdit. Its textChanged connection forwards any text
    // it receives to the register, like typed input.
    auto* edit = static_cast<QLineEdit*>(editors_.value(QStringLiteral("CodMunicipio")));
    reporting::PickListDialog::pickInto(edit, register_.municipalityPickList(), ui_, session_.iniFolder, this);
}

void BranchRegisterWindow::removeLogo()
{
    if (register_.removeLogo())
        showLogo();
}

bool BranchRegisterWindow::loadLogoFrom(const QString& path)
{
    // QImageReader accepts any format Qt can read. On failure the reader's error is shown and the
    // stored logo is left as it was.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        ui_.error(reader.errorString());
        return false;
    }
    // Stored as a bitmap, the form the suite's other modules read.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    // Whatever format was read, the bytes handed to the register are BMP.
    image.save(&buffer, "BMP");
    register_.setLogo(bitmap);
    showLogo();
    return true;
}

bool BranchRegisterWindow::saveLogoTo(const QString& path)
{
    // Writing the file, and reporting any failure, is left to the register.
    return register_.saveLogoToFile(path);
}

void BranchRegisterWindow::loadLogo()
{
    if (!register_.isOpen())
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp);;Imagens (*.bmp *.png *.jpg *.jpeg)"));
    if (!path.isEmpty())
        loadLogoFrom(path);
}

void BranchRegisterWindow::saveLogo()
{
    // With no logo stored there is nothing to save, so no dialog opens.
    if (!register_.isOpen() || register_.logo().isEmpty())
        return;
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp)"));
    if (!path.isEmpty())
        saveLogoTo(path);
}

void BranchRegisterWindow::closeEvent(QCloseEvent* event)
{
    register_.cancelar();  // nothing pending after Gravar; otherwise discarded
    event->accept();
}

void registerBranchRegisterWindow(session::FunctionWindowRegistry& registry)
{
    // The factory binds access checks to this session and UI. It then opens the window and passes
    // the window together with open()'s result to ui::openedOrDeleted.
    registry.registerWindow(
        session::window_keys::filiais, [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
            auto check = [&session, &ui](int number) { return session::checkAccess(session, ui, number); };
            auto* window = new BranchRegisterWindow(session, ui, check, parent);
            return ui::openedOrDeleted(window, window->open());
        });
}

}  // namespace chart
