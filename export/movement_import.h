#pragma once

#include "export/import_record.h"
#include "export/record_layouts.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class Ui;

namespace session {
class AuditInUnit;
struct SessionContext;
}  // namespace session

namespace exporting {

class ImportFileReader;

// The import asks for the access check of the batch entry, whose lines it
// includes, and writes its audit entry under this window name.
inline constexpr int importAccessFunction = 111;
inline const QString importWindowName = QStringLiteral("foImportaMovContabil");

// What the import window and `contabil-cli import` fill in.
struct ImportParameters {
    QString filePath;
    Sections sections = allSections();
    // Registers (accounts, cost centres, levels, histories) already in the
    // branch with other values are changed to the file's; without it they
    // are refused.
    bool update = false;
    // Validates only: nothing is asked, written or logged.
    bool dryRun = false;
};

struct ImportCounts {
    qint64 inserted = 0;
    qint64 updated = 0;
    qint64 unchanged = 0;  // registers the branch already holds with the same values
};

// Reads a file in the export's layout into the session's branch:
// accounts and registers inserted (or, with `update`, changed), batch
// headers and entry lines appended under their numbers and types. Every
// record of the chosen sections is checked, and written as it is read
// while the file has shown no problem; on any problem the unit is not
// committed and nothing is written. The writing is one unit of work, with
// its audit entry: a run killed at any moment leaves the branch as it was
// or holds the whole file, and running it again after a kill does the
// whole import.
class MovementImport {
public:
    // Told the bytes read so far of the file and its size, at each pass.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    MovementImport(session::SessionContext& session, Ui& ui, Progress progress = {});
    ~MovementImport();

    // True when the file was written (a dry run: found valid). False when
    // the access check refused, the file has problems (problems(); nothing
    // was written) or the run failed (told).
    bool run(const ImportParameters& parameters);

    // The problems found, in line order, at most problemLimit of them, and
    // how many there were in all.
    static constexpr int problemLimit = 1000;
    const QList<ImportProblem>& problems() const { return problems_; }
    qint64 problemCount() const { return problemCount_; }

    ImportCounts counts(const QByteArray& tag) const { return counts_.value(tag); }
    // Headers created for lines whose batch had none in the file nor in
    // the branch.
    qint64 headersCreated() const { return headersCreated_; }
    // "Contas: 3 incluídas, ..." one line per kind of record read.
    QStringList summaryLines() const;

private:
    struct Plan;
    struct RecordWriter;
    // Checks every record of the file; with a writer, writes each while no
    // problem was found. True when the file has none.
    bool check(ImportFileReader& reader, const ImportParameters& parameters, RecordWriter* writer);
    void checkRecord(const ParsedRecord& record, qint64 line, const ImportParameters& parameters);
    void writeRecord(RecordWriter& writer, const ParsedRecord& record, qint64 line);
    // The headers and totals of the batches written to, and the audit entry.
    void finishWriting(const ImportParameters& parameters, session::AuditInUnit& audit);
    bool refuseFile(const ImportParameters& parameters);  // tells the problem count; false
    void addProblem(const ImportProblem& problem);
    void loadBranchRows(const ImportParameters& parameters);
    void tell(const QString& phase, const ImportFileReader& reader);

    session::SessionContext& session_;
    Ui& ui_;
    Progress progress_;
    std::unique_ptr<Plan> plan_;
    QList<ImportProblem> problems_;
    qint64 problemCount_ = 0;
    QHash<QByteArray, ImportCounts> counts_;
    qint64 headersCreated_ = 0;
};

}  // namespace exporting
