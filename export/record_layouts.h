#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The pipe-separated file of the chart, the registers and the entries:
// its fixed layout block and the kinds of record that follow it.
namespace exporting {

// The sections of the file, in file order; each is one check box of the
// export window and one name of the command line's --sections.
enum class Section { Accounts, CostCentres, Levels, Histories, Batches, Entries };

using Sections = QSet<Section>;

// Every section.
Sections allSections();

// "accounts", "cost-centres", "levels", "histories", "batches", "entries".
QString sectionName(Section section);
// A comma-separated list of those names (any case, blanks around ignored);
// nullopt when a name is unknown or the list is empty.
std::optional<Sections> parseSectionList(const QString& text);

// One kind of record: its two-character tag, the table it is read from and
// written to, its fields in file order (as the table layouts spell them)
// and the name each field has in the layout block.
struct RecordLayout {
    QByteArray tag;
    Section section;
    QString table;
    QStringList fields;
    QStringList captions;
    // The fields of the table's key that the record carries (the branch is
    // not among them).
    QStringList keyFields;
    // The place of each field in `fields`.
    QHash<QString, int> positions;

    // The place of a field; -1 when the record has none.
    int position(const QString& field) const { return positions.value(field, -1); }
};

// C, Cc, N1 .. N8, H, LT, MV: the order the records come in the file.
const QList<RecordLayout>& recordLayouts();
// The layout of a tag; null for a tag the file does not know.
const RecordLayout* layoutOfTag(QByteArrayView tag);

// The file's name in the output folder.
inline const QString exportFileName = QStringLiteral("ExportContabilVELKOR.TXT");

// The lines of the layout block, 30 of them, the last 13 empty.
const QStringList& layoutBlockLines();
inline constexpr int layoutBlockLineCount = 30;

}  // namespace exporting
