#pragma once

#include "postings/invoice_records.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class Ui;

namespace db {
class Database;
}

// Checks the invoice postings make of their fields before anything is
// written, and the grouping of the invoices read into days.
namespace postings {

// Both dates given and the first not after the last; otherwise told.
bool checkDateRange(const QDate& from, const QDate& to, Ui& ui);

// An account typed in a box: 0 is none (told as "Conta não informada" when
// `required`), another code must be an account of the branch ("Conta nao
// cadastrada: " and the code). `label` names the box in the message.
bool checkAccountBox(db::Database& database, int branch, qint64 account, const QString& label, bool required, Ui& ui);

// The invoices by entry date, in the order read.
QMap<QDate, QList<Invoice>> invoicesByDay(const QList<Invoice>& invoices);

}  // namespace postings
