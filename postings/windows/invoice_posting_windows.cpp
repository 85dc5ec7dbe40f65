/*
 * Registers four posting windows with the function-window registry, each under its own window key.
 * Each factory creates a new window on the given session, Ui and parent and returns it as a plain
 * QWidget. Nothing is built until the registry calls a factory.
 */
#include "postings/windows/invoice_posting_windows.h"

#include "postings/windows/cash_movement_window.h"
#include "postings/windows/invoice_model1_window.h"
#include "postings/windows/invoice_model2_window.h"
#include "postings/windows/service_order_window.h"
#include "session/window_keys.h"
#include "session/windows/function_window_registry.h"

namespace postings {

void registerInvoicePostingWindows(session::FunctionWindowRegistry& registry)
{
    namespace keys = session::window_keys;
    registry.registerWindow(keys::gravaMovimentoCaixa,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new CashMovementWindow(session, ui, parent);
                            });
    // Model 1 and model 2 each have their own window class.
    registry.registerWindow(keys::notasSaidaModelo1,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new InvoiceModel1Window(session, ui, parent);
                            });
    registry.registerWindow(keys::notasSaidaModelo2,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new InvoiceModel2Window(session, ui, parent);
                            });
    // Model 3 of the outgoing invoices is served by the service-order window.
    registry.registerWindow(keys::notasSaidaModelo3,
                            [](session::SessionContext& session, Ui& ui, QWidget* parent) -> QWidget* {
                                return new ServiceOrderWindow(session, ui, parent);
                            });
}

}  // namespace postings
