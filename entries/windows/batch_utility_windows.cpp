/*
 * Builds four small forms on ui::FormWindow. Each constructor adds its boxes and two buttons, and
 * each act() reads and checks the typed values, runs one batch utility through ui::runShowingError
 * so an engine error is shown instead of thrown, and then closes or stays open. Dates go through
 * typedDate and batch numbers through typedBatch, which give an empty value on bad text; act()
 * then returns at once and leaves the form open for another try. registerBatchUtilityWindows binds
 * each class to its menu key through a factory that builds it on the session, Ui and parent it is
 * given.
 */
#include "entries/windows/batch_utility_windows.h"

#include "common/ui_port.h"
#include "database/engine_error.h"
#include "database/typed_values.h"
#include "entries/batch_utilities.h"
#include "session/accounting_menu.h"
#include "session/session_context.h"
#include "session/windows/function_window_registry.h"
#include "ui/run_showing_error.h"
#include "ui/window_centring.h"

#include <QLineEdit>
#include <QPushButton>

namespace entries {

namespace {

// A batch number typed in a box preset "00000000"; the engine's conversion
// message for anything else.
std::optional<qint64> typedBatch(const QLineEdit* box, Ui& ui)
{
    // An empty result means the text is not an integer. The message quotes the text exactly as it
    // was typed.
    const auto number = db::typedInteger(box->text());
    if (!number)
        ui.error(db::engine_text::notAValidInteger(box->text()));
    return number;
}

// The registry keeps a lambda with no captures and calls it with the session, Ui and parent. The
// new window goes back as a plain QWidget*, and its Qt parent, when one is given, owns it.
template <typename Window>
void registerOne(session::FunctionWindowRegistry& registry, const QString& key)
{
    registry.registerWindow(key, [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
        return new Window(session, ui, parent);
    });
}

}  // namespace

HeadersFromLinesWindow::HeadersFromLinesWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foGeraLotePelosItens"), QStringLiteral("Gera Lotes Pelos Itens"), parent),
      session_(session), ui_(ui)
{
    start_ = addDateBox(QStringLiteral("Data Inicial"), QStringLiteral("startDate"));
    end_ = addDateBox(QStringLiteral("Data Final"), QStringLiteral("endDate"));
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void HeadersFromLinesWindow::act()
{
    const auto from = typedDate(start_, ui_);
    // The end date is read only after the start date is good, so one bad form reports at most one
    // date.
    const auto to = from ? typedDate(end_, ui_) : std::nullopt;
    if (!from || !to)
        return;
    // The form closes whether or not the generation threw, because its result is not checked and
    // runShowingError has already shown any error.
    ui::runShowingError(ui_,
                        [&] { generateHeadersFromLines(*session_.company, session_.branchCode, *from, *to, ui_); });
    close();
}

BatchCopyWindow::BatchCopyWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foCopiarLoteMesSeguinte"), QStringLiteral("Copia lote para o mes seguinte"), parent),
      session_(session), ui_(ui)
{
    source_ = addTextBox(QStringLiteral("Lote origem"), QStringLiteral("sourceBatch"), QStringLiteral("00000000"), 8);
    destination_ =
        addTextBox(QStringLiteral("Lote destino"), QStringLiteral("destinationBatch"), QStringLiteral("00000000"), 8);
    date_ = addDateBox(QStringLiteral("Data"), QStringLiteral("copyDate"));
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void BatchCopyWindow::act()
{
    // The checks run date, then source, then destination, and each stops at the first bad box.
    const auto date = typedDate(date_, ui_);
    if (!date)
        return;
    const auto source = typedBatch(source_, ui_);
    const auto destination = source ? typedBatch(destination_, ui_) : std::nullopt;
    if (!source || !destination)
        return;
    BatchCopy copy;
    // A false result means copyBatch threw and its message was shown; copy is left as it was
    // built, and the form stays open.
    if (!ui::runShowingError(
            ui_, [&] { copy = copyBatch(*session_.company, *source, *destination, *date, QDate::currentDate(), ui_); }))
        return;
    // After a refusal the source box takes the focus when the source number is 0, and the
    // destination box takes it otherwise. For example, source 5 and destination 7 that are refused
    // put the focus on the destination.
    if (copy.refused) {
        (*source == 0 ? source_ : destination_)->setFocus();
        return;
    }
    // The form closes only when at least one line was copied; zero lines leave it open with its
    // values.
    if (copy.linesCopied > 0)
        close();
}

DeleteUntilWindow::DeleteUntilWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foApagaLanctoPorPeriodo"), QStringLiteral("Apaga lancaçentos de um período"), parent),
      session_(session), ui_(ui)
{
    until_ = addDateBox(QStringLiteral("Eliminar até "), QStringLiteral("untilDate"));
    addButtons(QStringLiteral("OK"), QStringLiteral("Cancelar"));
}

void DeleteUntilWindow::act()
{
    const auto until = typedDate(until_, ui_);
    if (!until)
        return;
    // -1 stands for a run that did not finish. If deleteLinesUntil throws, the value stays -1 and
    // the form stays open; a count of 0 still closes it.
    int deleted = -1;
    ui::runShowingError(ui_, [&] { deleted = deleteLinesUntil(*session_.company, session_.branchCode, *until, ui_); });
    if (deleted >= 0)
        close();
}

Account310RemovalWindow::Account310RemovalWindow(session::SessionContext& session, Ui& ui, QWidget* parent)
    : FormWindow(QStringLiteral("foBacaCta310Dorvan"),
                 QStringLiteral("Exclui lançamentos da conta 310 e contra-partida"), parent),
      session_(session), ui_(ui)
{
    yearMonth_ = addTextBox(QStringLiteral("Ano e Mes"), QStringLiteral("yearMonth"), {}, 6);
    addButtons(QStringLiteral("Iniciar"), QStringLiteral("Fechar"));
    ui::centreOnFirstShow(this);
}

void Account310RemovalWindow::act()
{
    // The year and month go on trimmed but otherwise unchecked, and the form closes even after an
    // error.
    ui::runShowingError(
        ui_, [&] { removeAccount310Lines(*session_.company, session_.branchCode, yearMonth_->text().trimmed(), ui_); });
    close();
}

void registerBatchUtilityWindows(session::FunctionWindowRegistry& registry)
{
    registerOne<HeadersFromLinesWindow>(registry, session::window_keys::geraLotesPelosItens);
    registerOne<BatchCopyWindow>(registry, session::window_keys::copiaLoteMesSeguinte);
    registerOne<DeleteUntilWindow>(registry, session::window_keys::apagaLancamentosPeriodo);
    registerOne<Account310RemovalWindow>(registry, session::window_keys::excluiLancamentosConta310);
}

}  // namespace entries
