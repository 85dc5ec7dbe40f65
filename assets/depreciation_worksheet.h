#pragma once

#include "common/money.h"

#include <QList>
#include <QString>

#include <functional>

namespace session {
struct SessionContext;
}

namespace assets {

// One row of the worksheet (a row of Tmp031) with the descriptions it is
// printed with.
struct WorksheetRow {
    int branch = 0;
    QString level4;
    QString level5;
    QString costCentre;
    Money broughtForward;      // SaldoAnt
    Money acquisitions;        // Aquisicao
    Money disposals;           // Baixa
    Money depreciation;        // Depreciacao
    QString level4Name;        // Descric4
    QString level5Name;        // Descric5
    QString costCentreName;    // Desc_Custo, blank when there is none
    QString depreciationCode;  // N5Deprec of the level-5 code

    Money closing() const { return broughtForward + acquisitions - disposals - depreciation; }
};

// The worksheet of a month as it is laid out: its title and its rows in key
// order, with their totals.
struct Worksheet {
    QString title;
    QList<WorksheetRow> rows;

    WorksheetRow totals() const;
};

// "PLANILHA DE LANÇAMENTOS DA DEPRECIAÇÃO - " + the month's long name with
// its ASCII letters in capitals + " DE " + the year.
QString worksheetTitle(const QString& monthKey);

// The depreciation worksheet ("Planilha de Lançamentos da Depreciação"):
// the month's movement of the branch's assets under level-1 code "01",
// summed into the work table Tmp031 by branch, level-4 code, level-5 code
// and cost centre. For an asset A with accumulated-depreciation account K
// (its ContraP), P the month before M, and D and C the Slcon debit and
// credit totals:
//   SaldoAnt    += D(A,P) - C(A,P) + D(K,P) - C(K,P)
//   Aquisicao   += D(A,M) - D(A,P)
//   Baixa       += C(A,M) - C(A,P) - (D(K,M) - D(K,P))
//   Depreciacao += C(K,M) - C(K,P)
// where the figures of a K that several assets share are added once, in
// the row of the first asset (by reduced code) that names it.
// Tmp031 is shared by the company's workstations: a run holds it from its
// emptying to its reading (reporting::WorkTableLease), and a second
// workstation meanwhile is refused with WorkTableInUse.
class DepreciationWorksheet {
public:
    // position: asset accounts read so far, from 0 to total; code: the
    // asset just read (0 before the first).
    using ProgressObserver = std::function<void(int position, int total, qint64 code)>;

    explicit DepreciationWorksheet(session::SessionContext& session);
    void setProgressObserver(ProgressObserver observer) { observer_ = std::move(observer); }

    // The month typed "MM/YYYY". Throws AppError for a month that is not
    // one (before anything is read), WorkTableInUse, or db::EngineError.
    Worksheet build(const QString& typedMonth);

private:
    session::SessionContext& session_;
    ProgressObserver observer_;
};

}  // namespace assets
