/*
 * Describes each kind of record in the export file and looks it up by tag. Each layout has a
 * two-byte tag, its section, a name, its field names, a parallel list of captions and a subset of
 * its fields. recordLayouts() builds the list once and indexes each field's position, and
 * layoutOfTag() finds a layout in that list. Section names are turned into text and parsed back
 * from comma lists. layoutBlockLines() gives the fixed descriptive block, padded to
 * layoutBlockLineCount lines.
 */
#include "export/record_layouts.h"

#include <QHash>

namespace exporting {

namespace {

// Builds thirteen layouts in a fixed order: accounts, cost centres, the eight levels, histories,
// batches, entries. Single-letter tags are padded with a space to two bytes ("C ", "H "), because
// tags are compared byte for byte. Fields and captions are matched by index, so they must keep the
// same length and order.
QList<RecordLayout> buildLayouts()
{
    QList<RecordLayout> layouts;
    // Accounts carry 31 fields; only Cod_Reduz goes in the last list.
    layouts << RecordLayout{"C ",
                            Section::Accounts,
                            QStringLiteral("Contas"),
                            {"Cod_Reduz",     "Nome",       "Balancete",   "CodCon",     "Nivel",       "SaiBalanco",
                             "SaiDemo",       "Nivel1",     "Nivel2",      "Nivel3",     "Nivel4",      "Nivel5",
                             "Nivel6",        "NivDemo1",   "NivDemo2",    "NivDemo3",   "NivDemo4",    "ContraP",
                             "Cod_Icm",       "Cod_Ipi",    "Classif_Aux", "Data_Aquis", "PercDeprAno", "VidaUtil",
                             "AnoMesFimDepr", "Cod_CCusto", "CreditaIcms", "CreditaIpi", "Nivel7",      "Nivel8",
                             "Nivel9"},
                            {"Cod",
                             "Nome",
                             "Balancete",
                             "Cod Contabil",
                             "Nivel",
                             "Balanco",
                             "Demonstrativo",
                             "Nv1",
                             "Nv2",
                             "Nv3",
                             "Nv4",
                             "Nv5",
                             "Nv6",
                             "Nv Demo 1",
                             "Nv Demo 2",
                             "Nv Demo 3",
                             "Nv Demo 4",
                             "Contra Partida",
                             "Cod Icm",
                             "Cod Ipi",
                             "Classif Auxiliar",
                             "Data Aquis",
                             "Perc Depreciação Ano",
                             "Vida Util",
                             "Ano Mes Fim Deprec.",
                             "Centro Custo",
                             "Credita Icms",
                             "Credita Ipi",
                             "Nv 7",
                             "Nv 8",
                             "Nv 9"},
                            {"Cod_Reduz"}};
    layouts << RecordLayout{"Cc",
                            Section::CostCentres,
                            QStringLiteral("Centcust"),
                            {"Cod_CCusto", "Desc_Custo"},
                            {"Codigo Centro Custo", "Descrição Centro Custo"},
                            {"Cod_CCusto"}};
    // One layout per level, 1 to 8, numbered into tag, name and fields. For example, level 3 gives
    // tag "N3", name "Conniv3", fields Nivel3, Descric3 and Classif_Aux3, and the last list
    // {Nivel3}.
    for (int level = 1; level <= 8; ++level) {
        const QString n = QString::number(level);
        RecordLayout layout{"N" + n.toLatin1(),
                            Section::Levels,
                            QStringLiteral("Conniv") + n,
                            {"Nivel" + n, "Descric" + n, "Classif_Aux" + n},
                            {"Codigo Nivel " + n, "Descrição Nivel " + n, QStringLiteral("Classificação Auxiliar")},
                            {"Nivel" + n}};
        // Level 5 alone gets a fourth field. Field and caption are appended together so the two
        // lists stay aligned by index.
        if (level == 5) {
            layout.fields << QStringLiteral("N5Deprec");
            layout.captions << QStringLiteral("Nivel 5 Depreciação");
        }
        layouts << layout;
    }
    layouts << RecordLayout{"H ",
                            Section::Histories,
                            QStringLiteral("Histcon"),
                            {"HCodigo", "HNome"},
                            {"Codigo Historico", "Descrição do Historico"},
                            {"HCodigo"}};
    // A batch is listed under both its number and its type, matching the header's note that
    // headers are appended under their numbers and types.
    layouts << RecordLayout{"LT",
                            Section::Batches,
                            QStringLiteral("Lotectb"),
                            {"Num_Lote", "Tipo_Lote", "Dt_Movim", "Sistema", "TotLot_Deb", "TotLot_Cre"},
                            {"Lote", "Tipo Lote", "Data Mov", "Sistema", "Total Debito Lote", "Total Credito Lote"},
                            {"Num_Lote", "Tipo_Lote"}};
    // Entry lines have 20 fields and an empty last list, unlike every other layout.
    layouts << RecordLayout{"MV",
                            Section::Entries,
                            QStringLiteral("Loteictb"),
                            {"Num_Lote",  "Tipo_Lote",  "Autoincremento", "Historico", "Histo1",    "Vlr_Contab",
                             "Vlr_Dolar", "Documento",  "Ano_Mes",        "Dt_Movim",  "Dt_Lancam", "Cod_CCusto",
                             "D_C",       "Cod_Clifor", "Num_Baixa",      "Marcacao",  "Cod_Reduz", "CodNegocio",
                             "Cheque",    "Conferido"},
                            {"Lote",
                             "Tipo Lote",
                             "Codigo Mov",
                             "Historico",
                             "Historico 1",
                             "Valor",
                             "Valor Dolar",
                             "Documento",
                             "AnoMes",
                             "Data Mov",
                             "Data Lanc",
                             "Centro Custo",
                             "Debito ou Credito",
                             "Cliente Fornecedor",
                             "Numero Baixa",
                             "Marcação",
                             "Conta",
                             "Codigo Negocio",
                             "Cheque",
                             "Conferido"},
                            {}};
    return layouts;
}

}  // namespace

// Every section, in file order. ImportParameters uses this as its default, so an import covers all
// sections unless told otherwise.
Sections allSections()
{
    return {Section::Accounts,  Section::CostCentres, Section::Levels,
            Section::Histories, Section::Batches,     Section::Entries};
}

// These lowercase names are the only spellings parseSectionList accepts. An enum value outside the
// switch yields an empty string.
QString sectionName(Section section)
{
    switch (section) {
    case Section::Accounts:
        return QStringLiteral("accounts");
    case Section::CostCentres:
        return QStringLiteral("cost-centres");
    case Section::Levels:
        return QStringLiteral("levels");
    case Section::Histories:
        return QStringLiteral("histories");
    case Section::Batches:
        return QStringLiteral("batches");
    case Section::Entries:
        return QStringLiteral("entries");
    }
    return {};
}

// Each comma-separated part is trimmed, lowercased and matched against sectionName. A single
// unknown part rejects the whole list. For example, " Accounts ,levels" gives {Accounts, Levels}.
// "accounts," and an empty text both give nullopt, because the empty part names no section.
std::optional<Sections> parseSectionList(const QString& text)
{
    Sections chosen;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed().toLower();
        bool known = false;
        for (Section section : allSections()) {
            if (sectionName(section) == name) {
                chosen.insert(section);
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
    }
    return chosen;
}

// A function-local static, so it is built once on first use and C++ makes that first build safe
// across threads. Because the list lives for the whole program, layoutOfTag can hand out pointers
// into it.
const QList<RecordLayout>& recordLayouts()
{
    static const QList<RecordLayout> layouts = [] {
        QList<RecordLayout> built = buildLayouts();
        // positions maps each field name to its index. For "Cc" that is Cod_CCusto→0 and
        // Desc_Custo→1.
        for (RecordLayout& layout : built)
            for (int i = 0; i < layout.fields.size(); ++i)
                layout.positions.insert(layout.fields[i], i);
        return built;
    }();
    return layouts;
}

// A linear scan over at most thirteen layouts, returning the first whose tag matches exactly. A
// one-byte "C" does not match "C ". An unknown tag gives nullptr, which callers must check.
const RecordLayout* layoutOfTag(QByteArrayView tag)
{
    for (const RecordLayout& layout : recordLayouts())
        if (layout.tag == tag)
            return &layout;
    return nullptr;
}

// The block's text is written out by hand, not generated from buildLayouts. A changed field or
// caption there needs the matching edit here to keep the descriptive block true.
const QStringList& layoutBlockLines()
{
    static const QStringList lines = [] {
        QStringList block{
            QStringLiteral("Exportação de cadastro e movimentos contábeis : Sistema Velkor Integrado "),
            QStringLiteral("Layout de arquivo : separado por | - pipe (30 primeiras linhas identificador de layout)"),
            QStringLiteral("2 Primeiros caracteres de cada linha : identificador do tipo, conforme tabela :"),
            QStringLiteral("H-Históricos    :  H |Codigo Historico|Descrição do Historico|"),
            QStringLiteral("C-Contas        :  C |Cod|Nome|Balancete|Cod "
                           "Contabil|Nivel|Balanco|Demonstrativo|Nv1|Nv2|Nv3|Nv4|Nv5|Nv6|Nv Demo 1|Nv Demo 2|Nv Demo "
                           "3|Nv Demo 4|Contra Partida|Cod Icm|Cod Ipi"),
            QStringLiteral("continuação     :    |Classif Auxiliar|Data Aquis|Perc Depreciação Ano|Vida Util|Ano Mes "
                           "Fim Deprec.|Centro Custo|Credita Icms|Credita Ipi|Nv 7|Nv 8|Nv 9|"),
            QStringLiteral("Cc-Centro Custo :  Cc|Codigo Centro Custo|Descrição Centro Custo|"),
            QStringLiteral("N1-Nível 1      :  N1|Codigo Nivel 1|Descrição Nivel 1|Classificação Auxiliar|"),
            QStringLiteral("N2-Nível 2      :  N2|Codigo Nivel 2|Descrição Nivel 2|Classificação Auxiliar|"),
            QStringLiteral("N2-Nível 3      :  N3|Codigo Nivel 3|Descrição Nivel 3|Classificação Auxiliar|"),
            QStringLiteral("N2-Nível 4      :  N4|Codigo Nivel 4|Descrição Nivel 4|Classificação Auxiliar|"),
            QStringLiteral(
                "N2-Nível 5      :  N5|Codigo Nivel 5|Descrição Nivel 5|Classificação Auxiliar|Nivel 5 Depreciação|"),
            QStringLiteral("N2-Nível 6      :  N6|Codigo Nivel 6|Descrição Nivel 6|Classificação Auxiliar|"),
            QStringLiteral("N2-Nível 7      :  N7|Codigo Nivel 7|Descrição Nivel 7|Classificação Auxiliar|"),
            QStringLiteral("N8-Nível 8      :  N8|Codigo Nivel 8|Descrição Nivel 8|Classificação Auxiliar|"),
            QStringLiteral(
                "LT-LOTE         :  LT|Lote|Tipo Lote|Data Mov|Sistema|Total Debito Lote|Total Credito Lote|"),
            QStringLiteral("MV-MOVIMENTO    :  MV|Lote|Tipo Lote|Codigo Mov|Historico|Historico 1|Valor|Valor "
                           "Dolar|Documento|AnoMes|Data Mov|Data Lanc|Centro Custo|Debito ou Credito|Cliente "
                           "Fornecedor|Numero Baixa|Marcação|Conta|Codigo Negocio|Cheque|Conferido|"),
        };
        // Pads with empty lines up to layoutBlockLineCount. A block already longer than that is
        // kept whole, not cut.
        while (block.size() < layoutBlockLineCount)
            block << QString();
        return block;
    }();
    return lines;
}

}  // namespace exporting
