/*
 * Builds a small company database for the export and import tests, and wraps the export run and
 * the reading back of its file. The constructor points the inherited session at the fixture's own
 * settings, its access prompt and an ini folder under a temporary home. It then fills branches,
 * accounts, cost centres, the eight level tables, one history and three batches, the batches
 * through addBatch. exportFile writes into the temporary output folder, and readFile, records and
 * startingWith turn the written bytes into record lines. rows queries the same database, so tests
 * can check what an import wrote.
 */
#pragma once

#include "common/cp1252.h"
#include "export/movement_export.h"
#include "export/record_layouts.h"
#include "session/audit_log.h"
#include "session/program_settings.h"
#include "support/company_session.h"
#include "support/query_rows.h"
#include "support/sign_on_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A small company: two branches with a few accounts, cost centres, one
// row of each level, a history, three batches with their lines, and an
// empty branch 9; signed on as "ANA" on branch 1, an audit log without
// pauses.
struct ExportFixture : testing_support::CompanySession {
    ExportFixture()
    {
        settings.setValue(session::audit_settings::pauseBeforeKey, 0);
        settings.setValue(session::audit_settings::pauseAfterKey, 0);
        // The session keeps the addresses of settings and prompt, which are members of this
        // fixture and live exactly as long as it does.
        session.settings = &settings;
        session.userCode = QStringLiteral("ANA");
        session.accessPrompt = &prompt;
        // The ini folder sits inside the temporary home, so a run leaves nothing outside the two
        // temporary folders.
        session.iniFolder = QDir(home.path()).filePath(QStringLiteral("ini"));
        db::Database& db = company.db();
        using testing_support::addRow;
        // Branch 9 gets only its name, and the import tests use it as the empty target branch.
        for (const auto& [branch, name] : {std::pair{1, "MATRIZ"}, {2, "FILIAL SUL"}, {9, "VAZIA"}})
            addRow(db, "Filial", {{"Filial", branch}, {"Nome", QString::fromUtf8(name)}});
        // Account 10 of branch 1 fills every column, so the export writes a value into each field
        // of its record; ContraP 20 and Cod_CCusto "100" point at rows added below.
        addRow(db, "Contas",
               {{"Filial", 1},
                {"Cod_Reduz", 10},
                {"Nome", "CAIXA GERAL"},
                {"Balancete", "S"},
                {"CodCon", 1.5},
                {"Nivel", 5},
                {"SaiBalanco", "S"},
                {"SaiDemo", "N"},
                {"Nivel1", "01"},
                {"Nivel2", "001"},
                {"Nivel3", "001"},
                {"Nivel4", "001"},
                {"Nivel5", "0001"},
                {"Nivel6", "000001"},
                {"Nivel7", "000001"},
                {"Nivel8", "000001"},
                {"Nivel9", "000010"},
                {"NivDemo1", "03"},
                {"ContraP", 20},
                {"Cod_Icm", 0},
                {"Classif_Aux", "AUX-1"},
                {"Data_Aquis", QDate(2004, 7, 15)},
                {"PercDeprAno", 12.5},
                {"VidaUtil", 96},
                {"AnoMesFimDepr", "201207"},
                {"Cod_CCusto", "100"},
                {"CreditaIcms", true},
                {"CreditaIpi", false}});
        addRow(db, "Contas",
               {{"Filial", 1},
                {"Cod_Reduz", 20},
                {"Nome", QStringLiteral("DEPRECIAÇÃO ACUMULADA")},
                {"Nivel5", "0001"},
                {"Nivel9", "000020"}});
        // Only the name and Nivel9 are set, so the exported record of this account has every field
        // between them empty.
        addRow(db, "Contas", {{"Filial", 2}, {"Cod_Reduz", 10}, {"Nome", "CAIXA DA FILIAL"}, {"Nivel9", "000010"}});
        addRow(db, "Centcust", {{"Filial", 1}, {"Cod_CCusto", "100"}, {"Desc_Custo", QStringLiteral("ADMINISTRAÇÃO")}});
        addRow(db, "Centcust", {{"Filial", 2}, {"Cod_CCusto", "200"}, {"Desc_Custo", "VENDAS"}});
        // The code width of each level table; each row's code is the width minus one in zeros
        // followed by "1", so level 1 gives "01" and level 5 gives "0001", the codes account 10
        // carries.
        const int widths[] = {2, 3, 3, 3, 4, 6, 6, 6};
        for (int level = 1; level <= 8; ++level) {
            const QString n = QString::number(level);
            testing_support::FieldValues row{{"Filial", 1},
                                             {"Nivel" + n, QString(widths[level - 1] - 1, '0') + "1"},
                                             {"Descric" + n, "NIVEL " + n},
                                             {"Classif_Aux" + n, "CL" + n}};
            // Only level 5 has N5Deprec, which the export writes as an extra fourth field of the
            // N5 record.
            if (level == 5)
                row.append(std::pair<QString, QVariant>{"N5Deprec", "0002"});
            addRow(db, "Conniv" + n, row);
        }
        addRow(db, "Histcon", {{"HCodigo", 12}, {"HNome", "PAGTO FORNECEDOR"}});
        // Two batches of branch 1, one in January and one in February, and one batch of branch 2
        // in January, so a date range can take some of them; 150.0 and 150.5 give a whole and a
        // fractional total.
        addBatch(1, 20050131, 4, QDate(2005, 1, 31), 150.0);
        addBatch(1, 20050201, 4, QDate(2005, 2, 1), 150.5);
        addBatch(2, 7, 1, QDate(2005, 1, 10), 10.0);
    }

    // A batch of origin "C" with a debit of account 10 and a credit of
    // account 20 (10 on branch 2) of the amount.
    void addBatch(int branch, qint64 number, int type, const QDate& date, double amount)
    {
        db::Database& db = company.db();
        // The header's debit and credit totals both equal the amount, so each batch balances its
        // two lines.
        testing_support::addRow(db, "Lotectb",
                                {{"Filial", branch},
                                 {"Num_Lote", number},
                                 {"Tipo_Lote", type},
                                 {"Dt_Movim", date},
                                 {"Sistema", "C"},
                                 {"TotLot_Deb", amount},
                                 {"TotLot_Cre", amount}});
        // Side 0 is the debit line and side 1 the credit; on branch 1 the credit goes to account
        // 20, elsewhere both sides use account 10. Ano_Mes follows the date, so 31 January 2005
        // gives "200501", and Dt_Lancam is two days later.
        for (const int side : {0, 1}) {
            testing_support::FieldValues line{
                {"Filial", branch},     {"Num_Lote", number},
                {"Tipo_Lote", type},    {"Historico", "PAGTO FORNECEDOR"},
                {"Vlr_Contab", amount}, {"Ano_Mes", date.toString("yyyyMM")},
                {"Dt_Movim", date},     {"Dt_Lancam", date.addDays(2)},
                {"D_C", side},          {"Cod_Reduz", branch == 1 && side == 1 ? 20 : 10}};
            // Only the debit line fills the optional columns; Vlr_Dolar is a fifth of the amount,
            // so 150.5 gives 30.1.
            if (side == 0)
                line << std::pair<QString, QVariant>{"Histo1", QStringLiteral("NOTA Nº 5")}
                     << std::pair<QString, QVariant>{"Vlr_Dolar", amount / 5}
                     << std::pair<QString, QVariant>{"Documento", "NF 123"}
                     << std::pair<QString, QVariant>{"Cod_CCusto", "100"}
                     << std::pair<QString, QVariant>{"Cod_Clifor", 77} << std::pair<QString, QVariant>{"Num_Baixa", 1}
                     << std::pair<QString, QVariant>{"Marcacao", "XX"} << std::pair<QString, QVariant>{"CodNegocio", 3}
                     << std::pair<QString, QVariant>{"Cheque", "CH1"}
                     << std::pair<QString, QVariant>{"Conferido", true};
            else
                line << std::pair<QString, QVariant>{"Conferido", false};
            testing_support::addRow(db, "Loteictb", line);
        }
    }

    // Runs the export into the output folder; the file's bytes, or empty
    // when it was refused.
    QByteArray exportFile(exporting::Sections sections, std::optional<int> branch = std::nullopt, QDate from = {},
                          QDate to = {})
    {
        exporting::MovementExport run(company.db(), ui);
        // A refused run returns an empty array without reading the folder, so a file left by an
        // earlier run is never returned in its place.
        if (!run.run({output.path(), sections, from, to, branch}))
            return {};
        return readFile(QDir(output.path()).filePath(exporting::exportFileName));
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The record lines of an exported file, after its layout block.
    static QList<QByteArray> records(const QByteArray& file)
    {
        // Every line ends in CR LF, so splitting on LF leaves an empty last element and a CR at
        // the end of each other element.
        QList<QByteArray> lines = file.split('\n');
        lines.removeLast();  // after the last CR LF
        for (QByteArray& line : lines)
            line.chop(1);  // the CR
        // The layout block is skipped by its line count, which the export test checks as 30.
        return lines.mid(exporting::layoutBlockLineCount);
    }

    static QList<QByteArray> startingWith(const QList<QByteArray>& lines, const QByteArray& prefix)
    {
        QList<QByteArray> found;
        for (const QByteArray& line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

    // Each string is one result row; the tests compare it as its columns joined by "|".
    QStringList rows(const QString& statement) { return testing_support::queryRows(company.db(), statement); }

    QTemporaryDir home;
    QTemporaryDir output;
    // Built from home.path(), so home must stay declared before settings.
    session::ProgramSettings settings{home.path()};
    testing_support::ScriptedAccessPrompt prompt;
};
