#pragma once

#include "postings/invoice_model2_accounts.h"
#include "postings/windows/invoice_window_parts.h"

#include <array>

class QComboBox;
class QLineEdit;
namespace postings {

// "Le Movimento de Notas Fiscais de Saida" (foLeMovNFSaidas), invoices
// model 2: the dates; the group " Contas " with a box per row, the cash one
// on the left and "A Prazo" on the right; "Classificação" (15 digits); the
// two business lists; a progress bar; "Iniciar" and "Fechar". Closes at the
// end of a run. Object names: [startDate], [endDate], the boxes
// "box<KEY>Cash" and "box<KEY>Term" (one box: "box<KEY>") after
// model2Rows()'s keys, [classification], [businessTypes12],
// [businessTypes38], [progressBar], [actionButton], [closeButton].
class InvoiceModel2Window : public InvoicePostingWindow {
    Q_OBJECT
public:
    InvoiceModel2Window(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    std::array<QLineEdit*, model2BoxCount> boxes_{};
    QLineEdit* classification_;
    QComboBox* business12_;
    QComboBox* business38_;
};

}  // namespace postings
