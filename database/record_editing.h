#pragma once

#include <QString>

#include <functional>

class Ui;

namespace db {

class Database;
class EngineError;
class Table;

// Editing and posting rows of the shared tables with the program's own
// handling of concurrent users.

// Puts the current row into edit state. While another workstation holds the
// row the user is asked "Registro bloqueado" with OK (try again) and Cancel.
// A Ui that answers by itself is not asked: the edit is tried again after the
// growing pauses of the database's retry policy, and given up with an error
// once its bound is spent. Any other failure is shown as an error at once and
// not tried again. False when the edit was given up; the table is then
// unchanged.
bool editWithRetry(Table& table, Ui& ui);

// The waiting of editWithRetry for any lock attempt: tryLock is called until
// it succeeds, the user cancels the question, or (answering automatically)
// the retry policy's bound of `database` is spent. tableName names the
// table in the messages.
bool retryWhileLocked(Database& database, Ui& ui, const QString& tableName, const std::function<bool()>& tryLock);

// Posts the row being inserted or edited; a post is written through to disk
// before it returns. A duplicate key is shown as information ("Registro ja
// existe - ...") and any other engine failure as an error; in both cases the
// result is false and the row keeps its insert or edit state, so the caller
// can correct it or cancel.
bool postAndSave(Table& table, Ui& ui);

// Shows why a post of the table failed, as postAndSave does.
void showPostFailure(const Table& table, const EngineError& failure, Ui& ui);

// Leaves the table open on the named index (exact name, blanks included; an
// empty name is the primary index). When it is already open on it nothing
// happens; otherwise the table is closed, the index selected and the table
// opened again, on the row it stood on when that row is still visible (else
// on its first row). Closing abandons a row being inserted or edited: post
// or cancel it first.
// Failures are retried twice without a word; the third asks the user, as an
// error with Yes and No, whether to try again (and the count starts over).
// When the user declines, "Sair do programa e entrar novamente" is shown,
// the table is reopened on the index it had, when it was open, and the
// result is false.
bool switchIndex(Table& table, const QString& indexName, Ui& ui);

}  // namespace db
