#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {
class Database;
}

namespace books {

// An entry line of Loteictb as the books print it. Amounts are the stored
// values brought to exact ten-thousandths.
struct EntryLine {
    QDate date;  // Dt_Movim
    qint64 batch = 0;
    int type = 0;   // Tipo_Lote
    qint64 id = 0;  // Autoincremento
    qint64 account = 0;
    QString cheque;  // the document number, blanks cut
    QString history;
    bool credit = false;  // D_C other than 0
    Money amount;         // Vlr_Contab
    Money dollar;         // Vlr_Dolar, when the reader reads it

    bool hasDocument() const { return !cheque.isEmpty(); }
};

// A sort field of the lines; Autoincremento is always added last, so the
// order is total and a page resumes exactly after the last line read.
enum class EntryOrderField { Date, Type, Cheque, Account };

// The entry lines that a condition selects, in a given order, read in
// keyset pages: a page resumes after the sort key of the last line of the
// page before, so a run of any length holds one page at a time and every
// page is answered from the index of the leading fields.
//
// condition: terms on the alias "i" of Loteictb, "{Loteictb i.Field}" for
// the indexed fields (see database/indexed_term.h), with named parameters
// bound through `binds`; it holds no lower bound of the first sort field:
// that is `start`, the only one, so that the engine starts each page's
// index range at the key where the page resumes.
class EntryLineReader {
public:
    EntryLineReader(db::Database& database, const QString& condition, QList<std::pair<QString, QVariant>> binds,
                    QList<EntryOrderField> order, const QVariant& start, bool withDollar = false, int pageSize = 4000);

    // The line at hand, or null when every line has been read.
    const EntryLine* peek();
    // Passes the line at hand.
    void advance();

private:
    void fetchPage();

    db::Database& database_;
    QString statement_;
    QString resumedStatement_;
    QList<std::pair<QString, QVariant>> binds_;
    QVariant start_;
    QList<EntryOrderField> order_;
    int keyCount_ = 0;
    bool withDollar_ = false;
    int pageSize_;
    QList<EntryLine> page_;
    QVariantList lastKey_;
    qsizetype next_ = 0;
    bool exhausted_ = false;
};

}  // namespace books
