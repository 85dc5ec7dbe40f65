/*
 * Editing helpers for a Table that report through the Ui. editWithRetry hands retryWhileLocked a
 * lock attempt that calls edit(), and postAndSave routes a failed post to showPostFailure.
 * switchIndex keeps the current row's key through currentKey and reopens with reopen, which
 * locates that row again.
 */
#include "database/record_editing.h"

#include "common/ui_port.h"
#include "database/database.h"
#include "database/engine_error.h"
#include "database/retry_policy.h"
#include "database/table.h"

#include <QChar>

#include <optional>

namespace db {

namespace {

// The primary-key values of the current row, to find it again after the
// table was reopened; empty when there is no current row.
QVariantList currentKey(const Table& table)
{
    QVariantList key;
    // Only a browsed row is recorded; an empty key makes reopen skip the locate.
    if (table.state() != Table::State::Browse || table.eof())
        return key;
    for (const QString& field : table.def().primaryKey)
        key << table.value(field);
    return key;
}

void reopen(Table& table, const QString& indexName, const QString& indexFieldNames, const QVariantList& key)
{
    table.close();
    // An empty field list means the order comes from the named index.
    if (indexFieldNames.isEmpty())
        table.setIndexName(indexName);
    else
        table.setIndexFieldNames(indexFieldNames);
    table.open();
    if (!key.isEmpty())
        table.locate(table.def().primaryKey, key);
}

}  // namespace

bool retryWhileLocked(Database& database, Ui& ui, const QString& tableName, const std::function<bool()>& tryLock)
{
    const QString lockedText = QStringLiteral("Existe outro usuário alterando este registro");
    const QString lockedCaption = QStringLiteral("Registro bloqueado");
    std::optional<RetryWait> wait;
    // A person is asked to retry or cancel after each refusal, with no limit. With automatic
    // answers, the pauses follow the database's retry policy until it gives up.
    while (!tryLock()) {
        if (!ui.answersAutomatically()) {
            if (!ui.okCancel(lockedText, lockedCaption))
                return false;
            continue;
        }
        // The wait and its progress message start at the first failure, so a lock granted at once
        // shows nothing.
        if (!wait) {
            wait.emplace(database.retryPolicy());
            ui.progress(lockedCaption + QStringLiteral(", aguardando... Tabela : ") + tableName);
        }
        // A false pause means the policy's bound is spent; QChar(13) puts the table name on its
        // own line.
        if (!wait->pause()) {
            ui.error(lockedText + QStringLiteral(" - desistindo após ") + database.retryPolicy().boundText() +
                         QStringLiteral(" de espera") + QChar(13) + QStringLiteral("Tabela : ") + tableName,
                     lockedCaption);
            return false;
        }
    }
    return true;
}

bool editWithRetry(Table& table, Ui& ui)
{
    bool failed = false;
    // failed marks an engine error other than a lock. The lambda returns true to stop retrying,
    // and failed then turns the result into false.
    const bool edited = retryWhileLocked(table.database(), ui, table.tableName(), [&] {
        try {
            table.edit();
            return true;
        } catch (const EngineError& e) {
            // Errors are told apart by their text: only exactly recordLocked counts as a lock.
            if (e.message() != engine_text::recordLocked) {
                ui.error(e.message());
                failed = true;
                return true;  // not a lock: no retry
            }
        }
        return false;
    });
    return edited && !failed;
}

bool postAndSave(Table& table, Ui& ui)
{
    try {
        table.post();
        return true;
    } catch (const EngineError& e) {
        showPostFailure(table, e, ui);
        return false;
    }
}

void showPostFailure(const Table& table, const EngineError& failure, Ui& ui)
{
    // A key violation shows as information naming the table; any other failure shows as an error.
    if (failure.message() == engine_text::keyViolation)
        ui.info(QStringLiteral("Registro ja existe - ") + failure.message() + QChar(13) + QStringLiteral("Tabela : ") +
                table.tableName());
    else
        ui.error(failure.message());
}

bool switchIndex(Table& table, const QString& indexName, Ui& ui)
{
    // Already open on exactly this named index rather than on a field list.
    if (table.active() && table.indexFieldNames().isEmpty() && table.indexName() == indexName)
        return true;

    const bool wasActive = table.active();
    const QString formerIndexName = table.indexName();
    const QString formerIndexFieldNames = table.indexFieldNames();
    const QVariantList key = wasActive ? currentKey(table) : QVariantList();

    // Every third consecutive failure asks whether to go on. Confirming resets the count, so three
    // more silent attempts follow.
    int failures = 0;
    for (;;) {
        try {
            reopen(table, indexName, QString(), key);
            return true;
        } catch (const EngineError&) {
            if (++failures < 3)
                continue;
            failures = 0;
            if (ui.confirm(QStringLiteral("Impossivel mudar chave:") + indexName + QStringLiteral(" do arquivo:") +
                               table.tableName() + QStringLiteral(",tentar novamente"),
                           {}, MessageKind::Error))
                continue;
            ui.info(QStringLiteral("Sair do programa e entrar novamente"));
            break;
        }
    }

    // The user gave up: leave the table as it was, so that the window keeps
    // working on its former order. When even that fails the table stays
    // closed and its next use reports the engine's error.
    if (wasActive) {
        try {
            reopen(table, formerIndexName, formerIndexFieldNames, key);
        } catch (const EngineError&) {
            table.close();
        }
    }
    return false;
}

}  // namespace db
