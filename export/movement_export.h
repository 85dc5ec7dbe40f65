#pragma once

#include "export/record_layouts.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

class Ui;

namespace exporting {
class ExportFileWriter;
}

namespace db {
class Database;
}

namespace exporting {

// What the export window and `contabil-cli export` fill in.
struct ExportParameters {
    QString directory;
    Sections sections;
    // The period of batches and entry lines; with both blank, every one.
    QDate from;
    QDate to;
    // The branch whose rows are written; none: every branch of the company.
    std::optional<int> branch;
};

// The two progress bars of the export: the overall one of five steps and
// the one of the section being written, one step per record.
class ExportProgress {
public:
    virtual ~ExportProgress();
    static constexpr int overallSteps = 5;
    virtual void sectionStarted(qint64 rows) = 0;
    // Records written in the current section so far; told every few hundred
    // records and at the end of the section.
    virtual void sectionAdvanced(qint64 written) = 0;
    virtual void overallAdvanced(int stepsDone) = 0;
    // Both bars back to 0.
    virtual void reset() = 0;
};

// The messages of the export.
namespace export_text {
inline const QString directoryBlank = QStringLiteral("É necessário definir o diretorio de saida do arquivo!!!");
inline const QString directoryMissing = QStringLiteral("É necessário definir um diretorio de saida do válido!!!");
inline const QString done = QStringLiteral("Geração do arquivo concluído!");
inline const QString initialDateBlank =
    QStringLiteral("Informe a data inicial: com a data final preenchida, as duas datas limitam os lotes e "
                   "lançamentos exportados.");
inline const QString datesReversed = QStringLiteral("A data inicial é maior que a data final.");
}  // namespace export_text

// Which of the refused parameters the window puts the focus on.
enum class ExportRefusal { None, Directory, InitialDate, FinalDate, Failed };

// "Exportar": writes the layout block and a record per row of every chosen
// section to ExportContabilVELKOR.TXT in the directory. The file is written
// as it is read, to a temporary file beside it that replaces the old one
// only when complete: memory stays flat on any number of rows, and a run
// that fails or is stopped leaves the earlier file as it was.
class MovementExport {
public:
    MovementExport(db::Database& database, Ui& ui, ExportProgress* progress = nullptr);

    // False when refused (told, refusal() says where) or failed (told).
    bool run(const ExportParameters& parameters);

    ExportRefusal refusal() const { return refusal_; }
    QString filePath() const { return filePath_; }
    // The records written of a tag ("C ", "MV"...), and of all of them.
    qint64 records(const QByteArray& tag) const { return records_.value(tag); }
    qint64 totalRecords() const { return totalRecords_; }

private:
    bool refuse(const QString& message, ExportRefusal where);
    void writeSection(const RecordLayout& layout, const ExportParameters& parameters, ExportFileWriter& out);

    db::Database& database_;
    Ui& ui_;
    ExportProgress* progress_;
    ExportRefusal refusal_ = ExportRefusal::None;
    QString filePath_;
    QHash<QByteArray, qint64> records_;
    qint64 totalRecords_ = 0;
    qint64 unreadableFields_ = 0;
    qint64 firstUnreadableLine_ = 0;
};

}  // namespace exporting
