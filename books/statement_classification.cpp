/*
 * Copies the income-statement classification from one branch to another in three steps, run in
 * this order. First, the standard statement lines and result accounts are inserted into the
 * destination. Next, every origin account's NivDemo1 to NivDemo3 are written onto the destination
 * account with the same reduced code. Last, the origin's own level 2 and 3 lines with numeric
 * codes from 800 up are added. Each insertion first checks for an existing row and skips it, and
 * all counts accumulate in one ClassificationCopyOutcome. Each step commits its own transactions,
 * the account step in blocks of accountsPerUnit.
 */
#include "books/statement_classification.h"

#include "chart/level_definitions.h"
#include "common/text_format.h"
#include "common/ui_port.h"
#include "database/database.h"
#include "database/query.h"
#include "database/table.h"

#include <QList>
#include <QPair>

namespace books {

namespace {

// Codes below this are not statement lines.
constexpr int firstStatementCode = 800;
// Accounts updated per transaction: 1200 accounts commit in three units of 500, 500 and 200.
constexpr int accountsPerUnit = 500;

struct StandardLine {
    int level;
    const char* code;
    const char* description;
};

// The standard statement lines, with their descriptions as the statement prints them.
constexpr StandardLine standardLines[] = {
    {2, "800", "Receita Operacional Bruta"},
    {2, "805", "Receita Liquida"},
    {2, "810", "Lucro Bruto"},
    {2, "815", "Lucros/Prejuizos Liq.Operacional"},
    {2, "820", "Lucros/Prejuizos A. Contr.Social"},
    {2, "825", "Lucros/Prejuizos A. Imp. Renda"},
    {2, "830", "Lucros/Prejuizos Liq. Trimestre"},
    {2, "840", "Lucros e Perdas"},
    {2, "999", "Lucros e Perdas"},
    {3, "800", "Vendas a Vista"},
    {3, "805", "Vendas a Prazo"},
    {3, "810", "Prestacao de Servicos"},
    {3, "820", "Comissao de Treceiros"},
    {3, "825", "Icms"},
    {3, "830", "Issqn"},
    {3, "834", "Devolucoes Efetuadas"},
    {3, "835", "Devolucoes Recebidas"},
    {3, "840", "Outros"},
    {3, "845", "Custo Merc. Vendidas"},
    {3, "850", "Despesas Administrativas"},
    {3, "855", "Despesas Comerciais"},
    {3, "860", "Despesas Financeiras"},
    {3, "865", "Despesas Tributarias"},
    {3, "870", "Outras Despesas Operacionais"},
    {3, "880", "Receitas Nao Operacionais"},
    {3, "885", "Despesas Nao Operacionais"},
    {3, "888", "Provisoes Tributarias"},
    {3, "890", "Lucros/Prejuizos A. Cont. Social"},
    {3, "895", "Provisao P/ Contr. Social"},
    {3, "900", "Lucros/Prejuizos A. Imp. Renda"},
    {3, "905", "Provisao P/ Imp; Renda"},
    {3, "910", "Lucros / Prejuizos Liq. Trimestre"},
};

// A result account for Contas with its reduced code, name, NivDemo1 and NivDemo2; NivDemo3 is not
// set.
struct StandardAccount {
    int code;
    const char* name;
    const char* top;
    const char* result;
};

constexpr StandardAccount standardAccounts[] = {
    {800, "Lucro Bruto", "05", "810"},
    {801, "Lucros / Prejuizos", "05", "820"},
    {802, "Lucros / Prejuizos Ant. Imp. Renda", "05", "825"},
    {803, "Lucros / Prejuizos Ant. Imp. Renda", "05", "815"},
    {804, "Lucros / Perdas", "05", "999"},
    {805, "Receita Liquida", "05", "805"},
    {806, "Lucro / Prejuizo Liq. Trimestre", "05", "830"},
};

// True when the query yields any row; the statement must use the Filial and Codigo parameters.
bool exists(db::Database& database, const QString& statement, int branch, const QVariant& code)
{
    db::Query q(database, statement);
    q.bind(QStringLiteral("Filial"), branch);
    q.bind(QStringLiteral("Codigo"), code);
    q.open();
    return !q.eof();
}

// Adds a level row unless the branch has its code.
bool addLevelRow(db::Database& database, int level, int branch, const QString& code, const QString& description)
{
    // The level's definition supplies the code and description field names used below.
    const chart::LevelDefinition& definition = chart::levelDefinition(level);
    // An existing code keeps its description, and only a true return is counted by callers.
    if (exists(database,
               QStringLiteral("Select 1 from Conniv%1 where Filial = :Filial and %2 = :Codigo")
                   .arg(level)
                   .arg(definition.codeField),
               branch, code))
        return false;
    db::Table table(database, QStringLiteral("Conniv%1").arg(level));
    table.open();
    table.insert();
    table.setValue(QStringLiteral("Filial"), branch);
    table.setValue(definition.codeField, code);
    table.setValue(definition.descriptionField, description);
    table.post();
    return true;
}

// The origin's statement lines (codes from 800 up) of a level.
QList<QPair<QString, QString>> statementLinesOf(db::Database& database, int level, int branch)
{
    const chart::LevelDefinition& definition = chart::levelDefinition(level);
    db::Query q(database, QStringLiteral("Select %1 as Codigo, %2 as Descricao from Conniv%3 where Filial = :Filial "
                                         "order by %1")
                              .arg(definition.codeField, definition.descriptionField)
                              .arg(level));
    q.bind(QStringLiteral("Filial"), branch);
    QList<QPair<QString, QString>> lines;
    for (q.open(); !q.eof(); q.next()) {
        bool number = false;
        const QString code = q.asString(QStringLiteral("Codigo"));
        // The number flag drops non-numeric codes, such as "AB", which toInt turns into 0. A code
        // like " 805" passes after trimming, but the untrimmed code is copied.
        if (code.trimmed().toInt(&number) >= firstStatementCode && number)
            lines.append({code, q.asString(QStringLiteral("Descricao"))});
    }
    return lines;
}

struct OriginAccount {
    qint64 code;
    QString top;
    QString result;
    QString detail;
};

// Ordered by Cod_Reduz, so the progress codes rise through the run.
QList<OriginAccount> originAccounts(db::Database& database, int branch)
{
    db::Query q(database, QStringLiteral("Select Cod_Reduz, NivDemo1, NivDemo2, NivDemo3 from Contas "
                                         "where Filial = :Filial order by Cod_Reduz"));
    q.bind(QStringLiteral("Filial"), branch);
    QList<OriginAccount> accounts;
    for (q.open(); !q.eof(); q.next())
        accounts.append({q.asInteger(QStringLiteral("Cod_Reduz")), q.asString(QStringLiteral("NivDemo1")),
                         q.asString(QStringLiteral("NivDemo2")), q.asString(QStringLiteral("NivDemo3"))});
    return accounts;
}

void installStandardRows(db::Database& database, int branch, ClassificationCopyOutcome& outcome)
{
    // All standard rows are committed together at the end.
    db::Transaction unit(database);
    for (const StandardLine& line : standardLines) {
        if (addLevelRow(database, line.level, branch, QString::fromLatin1(line.code),
                        QString::fromLatin1(line.description)))
            ++outcome.levelRowsAdded;
    }
    for (const StandardAccount& account : standardAccounts) {
        // An existing account keeps its name and classification.
        if (exists(database, QStringLiteral("Select 1 from Contas where Filial = :Filial and Cod_Reduz = :Codigo"),
                   branch, account.code))
            continue;
        db::Table contas(database, QStringLiteral("Contas"));
        contas.open();
        contas.insert();
        contas.setValue(QStringLiteral("Filial"), branch);
        contas.setValue(QStringLiteral("Cod_Reduz"), account.code);
        contas.setValue(QStringLiteral("Nome"), QString::fromLatin1(account.name));
        // Nivel9 gets the code padded to six digits, so 800 becomes 000800.
        contas.setValue(QStringLiteral("Nivel9"), textFormat(QStringLiteral("%6.6d"), {qint64(account.code)}));
        contas.setValue(QStringLiteral("NivDemo1"), QString::fromLatin1(account.top));
        contas.setValue(QStringLiteral("NivDemo2"), QString::fromLatin1(account.result));
        contas.post();
        ++outcome.accountsAdded;
    }
    unit.commit();
}

void copyAccountClassifications(db::Database& database, Ui& ui, int origin, int destination,
                                ClassificationCopyOutcome& outcome)
{
    const QList<OriginAccount> accounts = originAccounts(database, origin);
    // Each block of accounts gets its own transaction, so a stop keeps the blocks already
    // committed.
    for (qsizetype start = 0; start < accounts.size(); start += accountsPerUnit) {
        db::Transaction unit(database);
        for (qsizetype i = start; i < std::min(accounts.size(), start + accountsPerUnit); ++i) {
            const OriginAccount& account = accounts[i];
            ui.progress(QStringLiteral("Transferindo Contas :") + QString::number(account.code));
            db::Query update(database, QStringLiteral("Update Contas set NivDemo1 = :N1, NivDemo2 = :N2, "
                                                      "NivDemo3 = :N3 where Filial = :Filial and Cod_Reduz = :Codigo"));
            update.bind(QStringLiteral("N1"), account.top);
            update.bind(QStringLiteral("N2"), account.result);
            update.bind(QStringLiteral("N3"), account.detail);
            update.bind(QStringLiteral("Filial"), destination);
            update.bind(QStringLiteral("Codigo"), account.code);
            // A result of 0 is taken as no destination account with that code; the account is
            // warned about, counted missing, and the loop goes on.
            if (update.exec() == 0) {
                ui.warning(accountNotRegisteredMessage(account.code));
                ++outcome.accountsMissing;
            } else {
                ++outcome.accountsCopied;
            }
        }
        unit.commit();
    }
}

void copyStatementLines(db::Database& database, int origin, int destination, ClassificationCopyOutcome& outcome)
{
    db::Transaction unit(database);
    // Only levels 2 and 3 hold statement lines.
    for (int level = 2; level <= 3; ++level) {
        for (const auto& [code, description] : statementLinesOf(database, level, origin)) {
            // This runs after installStandardRows, so origin lines with standard codes find their
            // code present and the standard description stays.
            if (addLevelRow(database, level, destination, code, description))
                ++outcome.levelRowsAdded;
        }
    }
    unit.commit();
}

}  // namespace

ClassificationCopyOutcome copyStatementClassification(db::Database& database, Ui& ui, int originBranch,
                                                      int destinationBranch)
{
    ClassificationCopyOutcome outcome;
    // The standard accounts are inserted before the update step, so origin classifications of
    // those codes can be written onto them.
    installStandardRows(database, destinationBranch, outcome);
    copyAccountClassifications(database, ui, originBranch, destinationBranch, outcome);
    copyStatementLines(database, originBranch, destinationBranch, outcome);
    return outcome;
}

QString accountNotRegisteredMessage(qint64 code)
{
    return QStringLiteral("Conta nao cadastrada: ") + QString::number(code);
}

}  // namespace books
