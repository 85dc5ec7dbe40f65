#pragma once

namespace session {
class FunctionWindowRegistry;
}

namespace postings {

// "Grava movimento caixa" and the three models of "Le Notas Fiscais de Saida".
void registerInvoicePostingWindows(session::FunctionWindowRegistry& registry);

}  // namespace postings
