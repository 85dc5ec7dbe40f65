#pragma once

#include "ui/form_window.h"

class QLineEdit;
class Ui;

namespace session {
struct SessionContext;
class FunctionWindowRegistry;
}  // namespace session

namespace entries {

// The four maintenance windows of the batch tables. Each runs at once when
// its button is pressed and closes when it has finished.
// Object names of the boxes: [startDate], [endDate], [sourceBatch],
// [destinationBatch], [copyDate], [untilDate], [yearMonth]; buttons
// [actionButton], [closeButton].

// "Gera Lotes Pelos Itens" (TfoGeraLotePelosItens).
class HeadersFromLinesWindow : public ui::FormWindow {
    Q_OBJECT
public:
    HeadersFromLinesWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* start_;
    QLineEdit* end_;
};

// "Copia lote para o mes seguinte" (TfoCopiarLoteMesSeguinte).
class BatchCopyWindow : public ui::FormWindow {
    Q_OBJECT
public:
    BatchCopyWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* source_;
    QLineEdit* destination_;
    QLineEdit* date_;
};

// "Apaga lancaçentos de um período" (TfoApagaLanctoPorPeriodo).
class DeleteUntilWindow : public ui::FormWindow {
    Q_OBJECT
public:
    DeleteUntilWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* until_;
};

// "Exclui lançamentos da conta 310 e contra-partida" (TfoBacaCta310Dorvan),
// centred on the screen.
class Account310RemovalWindow : public ui::FormWindow {
    Q_OBJECT
public:
    Account310RemovalWindow(session::SessionContext& session, Ui& ui, QWidget* parent = nullptr);

protected:
    void act() override;

private:
    session::SessionContext& session_;
    Ui& ui_;
    QLineEdit* yearMonth_;
};

// Registers the four under their menu keys.
void registerBatchUtilityWindows(session::FunctionWindowRegistry& registry);

}  // namespace entries
