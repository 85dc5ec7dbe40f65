/*
 * Parses a tokenized ALTER TABLE ... ADD statement of the dialect into one translated ADD COLUMN
 * statement per field. AlterReader walks the significant tokens with a single cursor. read checks
 * the ALTER TABLE head, reads the table name through readTableRef, then loops over the field
 * clauses. readField reads each clause's name, type word and optional sizes, and addField turns it
 * into a statement. Every helper moves the cursor past what it accepts and throws LocalSqlError
 * through fail on anything else, so a partly valid statement returns nothing.
 */
#include "database/local_sql_alter.h"

#include "database/local_sql_table_names.h"
#include "database/sql_names.h"

namespace db::local_sql {

namespace {

class AlterReader {
public:
    // Keeps a reference to the tokens, so the list must outlive the reader; translateAlterTable
    // uses it only within one call.
    explicit AlterReader(const QList<Token>& tokens) : t_(tokens) {}

    QList<TranslatedStatement> read()
    {
        expectWord("ALTER");
        expectWord("TABLE");
        if (atEnd())
            fail(QStringLiteral("falta o nome da tabela"));
        // readTableRef leaves i_ on the name's last token (the "DB" of Contas.DB), hence the
        // increment below.
        const std::optional<TableRef> table = readTableRef(t_, i_);
        if (!table)
            fail(QStringLiteral("nome de tabela esperado em \"%1\"").arg(current().text));
        ++i_;

        QList<TranslatedStatement> out;
        bool first = true;
        // The first clause is read even at the end of the tokens, so "ALTER TABLE Contas" alone
        // fails on the missing ADD. After that each clause must start with a comma and ADD is
        // optional, so "ADD A INT, B CHAR(10)" and "ADD A INT, ADD B CHAR(10)" both give two
        // statements.
        while (!atEnd() || first) {
            if (!first)
                expectSymbol(",");
            if (first || current().isWord("ADD"))
                expectWord("ADD");
            if (!atEnd() && current().isWord("COLUMN"))
                ++i_;
            out.append(addField(*table, readField()));
            first = false;
        }
        return out;
    }

private:
    bool atEnd() const { return i_ >= t_.size(); }
    const Token& current() const
    {
        // Past the last token current() answers a blank token with empty text, so isWord and
        // isSymbol are false there and messages quote an empty string.
        static const Token end{TokenKind::Whitespace, QString(), QString(), -1};
        return atEnd() ? end : t_.at(i_);
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw LocalSqlError(QStringLiteral("ALTER TABLE não suportado: %1").arg(what));
    }

    void expectWord(const char* word)
    {
        if (!current().isWord(word))
            fail(QStringLiteral("esperado %1 em vez de \"%2\"").arg(QLatin1String(word), current().text));
        ++i_;
    }

    void expectSymbol(const char* symbol)
    {
        if (!current().isSymbol(symbol))
            fail(QStringLiteral("esperado \"%1\" em vez de \"%2\"").arg(QLatin1String(symbol), current().text));
        ++i_;
    }

    int readInteger()
    {
        if (current().kind != TokenKind::Number)
            fail(QStringLiteral("tamanho esperado em vez de \"%1\"").arg(current().text));
        bool ok = false;
        // A size written as "1.5" is a single Number token that toInt rejects, so it ends in the
        // invalid-size failure.
        const int n = current().text.toInt(&ok);
        if (!ok || n < 0)
            fail(QStringLiteral("tamanho inválido \"%1\"").arg(current().text));
        ++i_;
        return n;
    }

    // "(n)" or "(n, m)" after a type name, when present.
    QList<int> readSizes()
    {
        QList<int> sizes;
        if (!current().isSymbol("("))
            return sizes;
        ++i_;
        sizes << readInteger();
        while (current().isSymbol(",")) {
            ++i_;
            sizes << readInteger();
        }
        expectSymbol(")");
        return sizes;
    }

    FieldDef readField()
    {
        FieldDef field;
        const Token& name = current();
        if (name.kind != TokenKind::Identifier && name.kind != TokenKind::DoubleQuoted)
            fail(QStringLiteral("nome de campo esperado em vez de \"%1\"").arg(name.text));
        field.name = name.value;
        ++i_;

        // The type must be a bare word; it is compared in upper case, so "varchar" and "VARCHAR"
        // agree.
        const QString type = current().kind == TokenKind::Identifier ? current().text.toUpper() : QString();
        if (type.isEmpty())
            fail(QStringLiteral("falta o tipo do campo %1").arg(field.name));
        ++i_;
        // Sizes are read for every type but used only by the CHAR types and BLOB; NUMERIC(10,2)
        // keeps no size.
        const QList<int> sizes = readSizes();

        if (type == QLatin1String("SMALLINT")) {
            field.type = FieldType::Short;
        } else if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
            field.type = FieldType::Long;
        } else if (type == QLatin1String("BOOLEAN")) {
            field.type = FieldType::Logical;
        } else if (type == QLatin1String("CHAR") || type == QLatin1String("CHARACTER") ||
                   type == QLatin1String("VARCHAR")) {
            field.type = FieldType::Alpha;
            // CHAR with no size is one character wide; CHAR(0) is refused.
            field.size = sizes.isEmpty() ? 1 : sizes.first();
            if (field.size <= 0)
                fail(QStringLiteral("tamanho inválido %1 do campo %2").arg(field.size).arg(field.name));
        } else if (type == QLatin1String("FLOAT") || type == QLatin1String("NUMERIC") ||
                   type == QLatin1String("DECIMAL") || type == QLatin1String("MONEY")) {
            field.type = FieldType::Number;
        } else if (type == QLatin1String("DATE")) {
            field.type = FieldType::Date;
        } else if (type == QLatin1String("TIME")) {
            field.type = FieldType::Time;
        } else if (type == QLatin1String("TIMESTAMP")) {
            field.type = FieldType::Timestamp;
        } else if (type == QLatin1String("BLOB")) {
            // The second size chooses: BLOB(10,1) is Memo, while BLOB(10,2) or BLOB(10) is Blob.
            field.type = sizes.size() >= 2 && sizes.at(1) == 1 ? FieldType::Memo : FieldType::Blob;
        } else if (type == QLatin1String("BYTES")) {
            field.type = FieldType::Blob;
        } else {
            fail(QStringLiteral("tipo de campo desconhecido %1").arg(type));
        }
        return field;
    }

    static TranslatedStatement addField(const TableRef& table, const FieldDef& field)
    {
        TranslatedStatement s;
        s.kind = TranslatedStatement::Kind::AlterAdd;
        s.sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                    .arg(sql::quoted(table.bareName), sql::columnDefinition(field));
        // The table path is listed only when the statement named one, such as a quoted full path;
        // a bare name leaves tablePaths empty.
        s.tables << table.bareName;
        if (!table.path.isEmpty())
            s.tablePaths << table.path;
        s.alteredTable = table.bareName;
        s.addedField = field;
        return s;
    }

    const QList<Token>& t_;
    int i_ = 0;
};

}  // namespace

QList<TranslatedStatement> translateAlterTable(const QList<Token>& significant)
{
    return AlterReader(significant).read();
}

}  // namespace db::local_sql
