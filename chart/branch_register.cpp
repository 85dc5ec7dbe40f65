/*
 * Edits the session branch's row of the Filial table together with its row in a configuration
 * table chosen by the branch's module, and holds both rows in edit from open() until gravar(),
 * cancelar() or destruction. open() checks access, finds the branch row, creates the configuration
 * row when absent and locks both. Each BranchField goes to one of the two tables by its
 * inConfiguration flag. Typed texts are converted by field kind, and invalid dates are kept aside
 * until gravar() refuses them. gravar() saves the branch row first, then the configuration row,
 * and releases both.
 */
#include "chart/branch_register.h"

#include "common/ui_port.h"
#include "database/record_editing.h"
#include "database/table.h"
#include "database/typed_values.h"
#include "session/session_context.h"

#include <QFile>
#include <QLocale>

namespace chart {

namespace {

const QString filialField = QStringLiteral("Filial");
const QString logoField = QStringLiteral("Logomarca");
const QString taxRegimeField = QStringLiteral("Crt_CodRegTributario");
const QString dateFormat = QStringLiteral("dd/MM/yyyy");

// Numbers are shown and parsed with the Brazilian locale, so a comma is the decimal separator; the
// static is built on the first call.
const QLocale& brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Shorthand for a text field of the Filial table.
BranchField text(const char* label, const char* field)
{
    return {QString::fromUtf8(label), QString::fromLatin1(field), BranchFieldKind::Text, false};
}

// A field of the given kind; inConfiguration places it in the configuration table instead of
// Filial.
BranchField of(const char* label, const char* field, BranchFieldKind kind, bool inConfiguration = false)
{
    return {QString::fromUtf8(label), QString::fromLatin1(field), kind, inConfiguration};
}

}  // namespace

const QString BranchRegister::saveMessage = QStringLiteral("Saia do sistema para que as alterações tenham efeito!!!");
const QString BranchRegister::removeLogoQuestion =
    QStringLiteral("Tem certeza de que deseja remover a imagem de logomarca da filial selecionada ?");

// The page's fields in the order of the page; only "Data sistema" lives in the configuration
// table. typedDatesAreValid walks this order, so the first invalid date in it gets the focus.
const QList<BranchField>& BranchRegister::fields()
{
    using K = BranchFieldKind;
    static const QList<BranchField> all{
        text("Nome", "NOME"),
        text("Endereço", "FIL_ENDERE"),
        of("Numero", "FIL_NUMERO", K::Integer),
        text("Bairro", "FIL_BAIRRO"),
        text("Cidade", "FIL_CIDADE"),
        text("Estado", "FIL_ESTADO"),
        text("Cep", "FIL_CEP"),
        text("Cnpj", "CGC"),
        text("Insc.Est.", "INSCEST"),
        text("Insc.Muni.", "INSCMUN"),
        text("Insc.Est. Subs T", "IeSubstTributaria"),
        text("Fone", "FIL_FONE"),
        text("Fax", "FIL_FAX"),
        text("Email", "Email"),
        text("Site", "Site_HomePage"),
        text("Fantasia", "Fantasia1"),
        of("Data global", "DATAPROCES", K::Date),
        of("Data sistema", "Data", K::Date, true),
        of("% ISSQN", "PERC_ISSQN", K::Number),
        of("% MP135", "Perc_MP135", K::Number),
        of("% icms simples", "PercIcmsSimples", K::Number),
        of("% Pis", "Per_Pis", K::Number),
        of("% Cofins", "Per_Cofins", K::Number),
        of("% icms frete", "PERTRIBFRE", K::Number),
        of("% IRRF", "PERC_IRRF", K::Number),
        text("Banco", "Banco"),
        text("Agência", "Agencia"),
        text("Conta", "Conta"),
        of("Cod.Municipio", "CodMunicipio", K::Municipality),
        text("CNAE", "Cod_CNAE"),
        of("Max It NF", "FATQTITNF", K::Integer),
        of("CRT-Cod Reg T", "Crt_CodRegTributario", K::TaxRegime),
        of("Optante pelo Simples", "Simples", K::Logical),
        of("Com Fechamento de Caixa", "FechaCaixa", K::Logical),
        of("Terminal Service", "TermServ", K::Logical),
        of("Usa Mão de Obra", "MAOOBRA", K::YesNo),
        of("Usa M3", "USAMETRCUB", K::YesNo),
    };
    return all;
}

// The order matters: index i is stored as code i+1, and taxRegimeIndex relies on each entry
// starting with its code followed by a space.
const QStringList& BranchRegister::taxRegimes()
{
    static const QStringList regimes{
        QStringLiteral("1 - Simples Nacional"),
        QStringLiteral("2 - Simples Nacional - excesso de sublimite da receita bruta"),
        QStringLiteral("3 - Regime Normal"),
    };
    return regimes;
}

// The module name is matched after trimming and upper-casing, so " estoque " gives Estoqcfg; any
// other name, empty included, gives Contcfg.
QString BranchRegister::configurationTable(const QString& moduleName)
{
    const QString module = moduleName.trimmed().toUpper();
    if (module == QLatin1String("FATURAMENTO") || module == QLatin1String("SISTEMA INTEGRADO"))
        return QStringLiteral("Faturcfg");
    if (module == QLatin1String("ESTOQUE"))
        return QStringLiteral("Estoqcfg");
    if (module == QLatin1String("ESCRITA"))
        return QStringLiteral("Escricfg");
    return QStringLiteral("Contcfg");
}

BranchRegister::BranchRegister(session::SessionContext& session, Ui& ui, session::FunctionAccessCheck accessCheck)
    : session_(session), ui_(ui), accessCheck_(std::move(accessCheck))
{
}

BranchRegister::~BranchRegister()
{
    // release closes both tables, which discards any pending change; exceptions are swallowed
    // because a destructor must not throw.
    try {
        release();
    } catch (...) {
        // the tables are closed by their own destructors
    }
}

bool BranchRegister::open()
{
    // A second open is a no-op that reports success; each later failure calls release, so open_
    // stays false and no row stays locked.
    if (open_)
        return true;
    // Without access to function 9 nothing is opened.
    if (!accessCheck_(9))
        return false;
    invalidDates_.clear();
    focusField_.clear();

    branch_ = std::make_unique<db::Table>(*session_.company, QStringLiteral("Filial"));
    branch_->open();
    if (!branch_->findKey({session_.branchCode})) {
        ui_.error(QStringLiteral("Filial %1 não cadastrada.").arg(session_.branchCode));
        release();
        return false;
    }
    if (!db::editWithRetry(*branch_, ui_)) {
        release();
        return false;
    }
    // A null Simples is set to false, so the check box starts with a definite state.
    if (branch_->isNull(QStringLiteral("Simples")))
        branch_->setValue(QStringLiteral("Simples"), false);

    configuration_ = std::make_unique<db::Table>(*session_.company, configurationTable(session_.branchModuleName));
    configuration_->open();
    // A branch without a configuration row gets one, saved at once, so the edit that follows
    // always finds a row.
    if (!configuration_->locate({filialField}, {session_.branchCode})) {
        configuration_->insert();
        configuration_->setValue(filialField, session_.branchCode);
        if (!db::postAndSave(*configuration_, ui_)) {
            release();
            return false;
        }
    }
    if (!db::editWithRetry(*configuration_, ui_)) {
        release();
        return false;
    }
    open_ = true;
    return true;
}

db::Table& BranchRegister::tableOf(const BranchField& field) const
{
    // Only meaningful while open; every caller checks open_ first.
    return field.inConfiguration ? *configuration_ : *branch_;
}

QVariant BranchRegister::value(const BranchField& field) const
{
    return open_ ? tableOf(field).value(field.field) : QVariant();
}

void BranchRegister::setValue(const BranchField& field, const QVariant& value)
{
    if (open_)
        tableOf(field).setValue(field.field, value);
}

QVariant BranchRegister::branchValue(const QString& fieldName) const
{
    return open_ ? branch_->value(fieldName) : QVariant();
}

void BranchRegister::setBranchValue(const QString& fieldName, const QVariant& value)
{
    if (open_)
        branch_->setValue(fieldName, value);
}

// A null value gives empty text; a number such as 12.5 shows as "12,5" with up to 15 significant
// digits, and a date as dd/MM/yyyy.
QString BranchRegister::typedText(const BranchField& field) const
{
    const QVariant stored = value(field);
    if (stored.isNull())
        return QString();
    switch (field.kind) {
    case BranchFieldKind::Number:
        return brazil().toString(stored.toDouble(), 'g', 15);
    case BranchFieldKind::Date:
        return stored.toDate().toString(dateFormat);
    default:
        return stored.toString();
    }
}

// Integer and number fields are cleared by blank text after trimming; number text is parsed with
// the Brazilian locale, so "12,5" becomes 12.5. Text fields store the typed text untrimmed.
void BranchRegister::setTypedText(const BranchField& field, const QString& typed)
{
    const QString t = typed.trimmed();
    switch (field.kind) {
    case BranchFieldKind::Integer:
        setValue(field, t.isEmpty() ? QVariant() : QVariant(t.toInt()));
        return;
    case BranchFieldKind::Number:
        setValue(field, t.isEmpty() ? QVariant() : QVariant(brazil().toDouble(t)));
        return;
    case BranchFieldKind::Date: {
        // An earlier invalid entry for this field is forgotten before the new text is checked.
        invalidDates_.remove(field.field);
        if (db::typedDateIsBlank(typed)) {
            setValue(field, QVariant());
            return;
        }
        const QDate day = QDate::fromString(typed, dateFormat);
        // A date that does not parse leaves the stored value as it was and keeps the typed text
        // for gravar to report.
        if (day.isValid())
            setValue(field, day);
        else
            invalidDates_.insert(field.field, typed);
        return;
    }
    default:
        setValue(field, typed);
    }
}

// A YesNo field is on only for "S", trimmed and in any case; the other kinds are on when the value
// is non-null and true.
bool BranchRegister::flag(const BranchField& field) const
{
    const QVariant stored = value(field);
    if (field.kind == BranchFieldKind::YesNo)
        return stored.toString().trimmed().toUpper() == QLatin1String("S");
    return !stored.isNull() && stored.toBool();
}

void BranchRegister::setFlag(const BranchField& field, bool on)
{
    if (field.kind == BranchFieldKind::YesNo)
        setValue(field, on ? QStringLiteral("S") : QStringLiteral("N"));
    else
        setValue(field, on);
}

// Reports only the first invalid date in page order, quoting what the user typed, and names its
// field in focusField_.
bool BranchRegister::typedDatesAreValid()
{
    focusField_.clear();
    for (const BranchField& field : fields()) {
        if (!invalidDates_.contains(field.field))
            continue;
        ui_.error(QStringLiteral("'%1' não é uma data válida").arg(invalidDates_.value(field.field)));
        focusField_ = field.field;
        return false;
    }
    return true;
}

// The stored code is matched against each regime's prefix plus a space, so "3" selects "3 - Regime
// Normal" while "10" matches none; the result is -1 when closed, empty or unknown.
int BranchRegister::taxRegimeIndex() const
{
    if (!open_)
        return -1;
    const QString stored = branch_->asString(taxRegimeField).trimmed();
    for (int i = 0; i < taxRegimes().size(); ++i)
        if (!stored.isEmpty() && taxRegimes()[i].startsWith(stored + QLatin1Char(' ')))
            return i;
    return -1;
}

// An index out of range clears the field; index 0 stores "1".
void BranchRegister::setTaxRegimeIndex(int index)
{
    if (!open_)
        return;
    if (index < 0 || index >= taxRegimes().size())
        branch_->clear(taxRegimeField);
    else
        branch_->setValue(taxRegimeField, QString::number(index + 1));
}

QByteArray BranchRegister::logo() const
{
    return open_ ? branch_->value(logoField).toByteArray() : QByteArray();
}

// An empty bitmap clears the field instead of storing an empty value.
void BranchRegister::setLogo(const QByteArray& bitmap)
{
    if (!open_)
        return;
    if (bitmap.isEmpty())
        branch_->clear(logoField);
    else
        branch_->setValue(logoField, bitmap);
}

// The logo is cleared in the edit buffer only after the user confirms; gravar saves the change.
bool BranchRegister::removeLogo()
{
    if (!open_ || !ui_.okCancel(removeLogoQuestion))
        return false;
    branch_->clear(logoField);
    return true;
}

// Writes the current logo bytes, which are empty when closed or without a logo, truncating the
// file; a failed open or a short write shows the file's error string.
bool BranchRegister::saveLogoToFile(const QString& path)
{
    const QByteArray bytes = logo();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        ui_.error(file.errorString());
        return false;
    }
    return true;
}

// A single-choice pick list of the Munic table's municipality codes and names.
reporting::PickListSettings BranchRegister::municipalityPickList() const
{
    reporting::PickListSettings settings;
    settings.database = session_.company;
    settings.select =
        QStringLiteral(" SELECT CoMunicipio as Codigo, NoMunicipio as Descricao FROM \"Munic.DB\" Munic ");
    settings.maximum = 1;
    settings.codeColumn = QStringLiteral("CoMunicipio");
    settings.descriptionColumn = QStringLiteral("NoMunicipio");
    return settings;
}

bool BranchRegister::gravar()
{
    // Invalid dates are reported before the access check for function 51, and nothing is saved
    // when either check fails.
    if (!open_ || !typedDatesAreValid() || !accessCheck_(51))
        return false;
    if (!db::postAndSave(*branch_, ui_))
        return false;
    if (!db::postAndSave(*configuration_, ui_)) {
        // The branch row is saved; take its lock again so that the window
        // goes on holding both rows while the user corrects or cancels.
        if (!db::editWithRetry(*branch_, ui_))
            release();
        return false;
    }
    // After a full save the register is released, so open() must be called again to edit once
    // more.
    ui_.info(saveMessage);
    release();
    return true;
}

void BranchRegister::cancelar()
{
    release();
}

void BranchRegister::release()
{
    // open_ is cleared first so the accessors return empty values at once; the configuration table
    // closes before the branch table.
    open_ = false;
    if (configuration_) {
        configuration_->close();  // a pending change is discarded
        configuration_.reset();
    }
    if (branch_) {
        branch_->close();
        branch_.reset();
    }
}

}  // namespace chart
