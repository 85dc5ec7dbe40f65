/*
 * Builds a complete demo installation in an empty home folder, or in an occupied one when forced.
 * createDemoInstallation checks the line count and the folder, clears an earlier demo when forced,
 * writes an unfinished-demo marker and fills the Empresa table. It then writes every company
 * through writeCompany, writes the login settings and removes the marker last. Randomness flows
 * from one root DemoRandom seeded by the options and derived per company, branch and Stream part.
 * Validation problems go to ui.error and return false, while the folder and marker steps here
 * throw db::EngineError.
 */
#include "demo/demo_installation.h"

#include "database/database.h"
#include "database/database_presence.h"
#include "database/engine_error.h"
#include "demo/demo_writers.h"
#include "session/installation.h"

#include "common/ui_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace demo {

namespace {

// Seeds of the parts of a company's data: each part draws its own numbers.
enum Stream : quint64 { sParties = 1, sCompanyRows, sBranchRows = 100, sInvoices, sReceivables, sJournal };

// One branch's share of journal lines; the pointers refer into the static list from demoCompanies
// and identify the branch by address.
struct BranchLines {
    const CompanyDef* company;
    const BranchDef* branch;
    qint64 lines;
};

// The installation's lines shared among the branches by their thousandths;
// every share is 0 or at least 2 (a balanced batch needs two lines), and the
// first branch takes what rounding leaves.
QList<BranchLines> allocateLines(qint64 total)
{
    QList<BranchLines> out;
    for (const CompanyDef& c : demoCompanies())
        for (const BranchDef& b : c.branches)
            out.append({&c, &b, 0});
    qint64 others = 0;
    for (int i = 1; i < out.size(); ++i) {
        // Integer division rounds down: with 1000 lines a 300 share gives 300, but with 10 lines a
        // 40 share gives 0, and any result below 2 becomes 0.
        const qint64 share = total * out[i].branch->lineShare / 1000;
        out[i].lines = share >= 2 ? share : 0;
        others += out[i].lines;
    }
    // The first branch takes the rest, so with 1000 lines the others take 400 and the first 600.
    // This needs at least one branch and a total of 0 or at least 2, which createDemoInstallation
    // checks.
    out[0].lines = total - others;
    // A remainder of 1 cannot form a balanced batch, so the first branch absorbs the last nonzero
    // share and every share stays 0 or at least 2.
    if (out[0].lines == 1) {
        for (int i = out.size() - 1; i > 0; --i)
            if (out[i].lines > 0) {
                out[0].lines += out[i].lines;
                out[i].lines = 0;
                break;
            }
    }
    return out;
}

// Empty but for the installation's settings (which may say where the
// databases live).
bool isEmptyFolder(const QString& path)
{
    const QDir dir(path);
    // A missing folder, one holding only the settings file, or one with no entries counts as
    // empty; any other entry, hidden or system ones included, makes it non-empty.
    return !dir.exists() ||
           dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) ==
               QStringList{QString::fromLatin1(session::Installation::settingsFileName)} ||
           dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Removes what an earlier demo wrote, and only that.
void removePreviousDemo(const session::Installation& installation)
{
    const QString empresa = installation.empresaFilePath();
    // The database file goes together with its -wal, -shm and .locks companions.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral(".locks")})
        QFile::remove(empresa + suffix);
    // An Empresa.db that a killed demo was still building.
    const QDir home(installation.home());
    for (const QString& name : home.entryList({QFileInfo(empresa).fileName() + QStringLiteral(".novo-*")}, QDir::Files))
        QFile::remove(home.filePath(name));
    QFile::remove(installation.loginIniPath());
    // Wherever the engine keeps them (on a server, apart from the folders).
    db::removeInstallationDatabase(installation.home());
    // Each company's engine-side database is removed first, then its folder with everything in it.
    for (const CompanyDef& c : demoCompanies()) {
        db::removeCompanyDatabase(installation.companyDirectory(c.diretorio));
        QDir(installation.companyDirectory(c.diretorio)).removeRecursively();
    }
}

void writeCompany(const session::Installation& installation, const CompanyDef& company, const QList<BranchLines>& lines,
                  const DemoRandom& root, Ui& ui)
{
    const QString directory = installation.companyDirectory(company.diretorio);
    if (!QDir().mkpath(directory))
        throw db::EngineError(QStringLiteral("Não foi possível criar a pasta %1").arg(directory));
    ui.progress(QStringLiteral("Empresa %1: criando as tabelas").arg(company.codigo, 3, 10, QLatin1Char('0')));
    std::unique_ptr<db::Database> db = db::Database::openCompany(directory);

    // Each company's generator is derived from the root by company code, and its parties and
    // company rows each use their own Stream.
    const DemoRandom companyRng = root.derive(static_cast<quint64>(company.codigo));
    const QList<Party> parties = demoParties(companyRng.derive(sParties));
    // The chart is built from the parties, so it must follow demoParties.
    const DemoChart chart = demoChart(parties);
    {
        // Company registers, access rows and code tables are written inside one transaction.
        db::Transaction tx(*db);
        CompanyContext ctx{*db, company, chart, parties, companyRng.derive(sCompanyRows), ui};
        writeCompanyRegisters(ctx);
        writeAccessRows(ctx);
        writeSuiteCodeTables(ctx);
        tx.commit();
    }
    // A larger page cache keeps the indexes of the entry lines in memory
    // while the year is written.
    db->engine().enlargeCache();

    for (const BranchDef& branch : company.branches) {
        // Branch streams start at 100 plus 1000 per branch number, so branch 2 derives from 2100,
        // and context derives once more per part.
        const DemoRandom branchRng = companyRng.derive(sBranchRows + static_cast<quint64>(branch.filial) * 1000);
        auto context = [&](Stream stream) {
            return BranchContext{*db, company, branch, chart, parties, branchRng.derive(stream), ui};
        };
        ui.progress(QStringLiteral("Empresa %1, filial %2: cadastros")
                        .arg(company.codigo, 3, 10, QLatin1Char('0'))
                        .arg(branch.filial));
        {
            db::Transaction tx(*db);
            BranchContext rows = context(sBranchRows);
            writeBranchRows(rows);
            // Branches without data get only their own rows; chart, registers, invoices and
            // receivables are written in that order within the branch transaction.
            if (branch.withData) {
                writeChart(rows);
                writeBranchRegisters(rows);
                BranchContext invoices = context(sInvoices);
                writeInvoices(invoices);
                BranchContext receivables = context(sReceivables);
                writeReceivables(receivables);
            }
            tx.commit();
        }
        // The share is matched by address, which works because lines and company both point into
        // the static demoCompanies list; the journal runs after the branch transaction commits.
        for (const BranchLines& share : lines)
            if (share.company == &company && share.branch == &branch && share.lines > 0) {
                BranchContext journal = context(sJournal);
                writeJournal(journal, share.lines);
            }
    }
}

// The marker stays in the home folder until the demo is complete, so that a
// killed demo is not taken for a finished one.
void writeDemoMarker(const session::Installation& installation)
{
    QFile marker(installation.demoMarkerPath());
    // Open, write and flush failures all throw, so installation stops before any database is
    // created.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        marker.write(session::Installation::demoUnfinishedText(installation.home()).toUtf8() + '\n') < 0 ||
        !marker.flush())
        throw db::EngineError(
            QStringLiteral("Não foi possível gravar %1: %2").arg(marker.fileName(), marker.errorString()));
}

void removeDemoMarker(const session::Installation& installation)
{
    // This is reached only after every company and the login settings are written, so an earlier
    // exception leaves the marker in place.
    if (!QFile::remove(installation.demoMarkerPath()))
        throw db::EngineError(QStringLiteral("Não foi possível remover %1; a instalação de demonstração está completa "
                                             "e o arquivo pode ser apagado.")
                                  .arg(installation.demoMarkerPath()));
}

void writeLoginIni(const session::Installation& installation)
{
    QSettings login(installation.loginIniPath(), QSettings::IniFormat);
    // The last login is set to the first demo company's name.
    login.setValue(QStringLiteral("BaseDadosUltLogin/Base"), demoCompanies().first().nome);
    login.sync();
}

}  // namespace

bool createDemoInstallation(const QString& home, const DemoOptions& options, Ui& ui)
{
    // A single line cannot balance a batch, so 1 is refused just like negative counts.
    if (options.lines < 0 || options.lines == 1) {
        ui.error(QStringLiteral("O número de lançamentos deve ser 0 ou pelo menos 2."));
        return false;
    }
    const session::Installation installation(home);
    if (!isEmptyFolder(installation.home())) {
        // An unfinished demo is reported first, with its own text, so it is told apart from an
        // ordinary non-empty folder; with force, both cases are cleared.
        if (!options.force && installation.demoUnfinished()) {
            ui.error(session::Installation::demoUnfinishedText(installation.home()));
            return false;
        }
        if (!options.force) {
            ui.error(
                QStringLiteral("A pasta %1 não está vazia. Use --force para substituir a instalação de demonstração.")
                    .arg(installation.home()));
            return false;
        }
        removePreviousDemo(installation);
    }
    if (!QDir().mkpath(installation.home()) || !QDir().mkpath(installation.iniDirectory())) {
        ui.error(QStringLiteral("Não foi possível criar a pasta %1.").arg(installation.home()));
        return false;
    }
    writeDemoMarker(installation);

    {
        std::unique_ptr<db::Database> empresa = db::Database::openInstallation(installation.home(), true);
        db::Transaction tx(*empresa);
        writeCompanyTable(*empresa);
        tx.commit();
    }
    const DemoRandom root(options.seed);
    // Lines are allocated once for the whole installation, before any company is written.
    const QList<BranchLines> lines = allocateLines(options.lines);
    for (const CompanyDef& company : demoCompanies())
        writeCompany(installation, company, lines, root, ui);
    writeLoginIni(installation);
    removeDemoMarker(installation);

    ui.info(QStringLiteral("Instalação de demonstração criada em %1: %2 empresas, %3 lançamentos.")
                .arg(installation.home())
                .arg(demoCompanies().size())
                .arg(options.lines));
    return true;
}

}  // namespace demo
