#include "app/cli/commands.h"

#include <cstdio>

namespace cli {

QString usageText()
{
    return QStringLiteral(
        "Uso: contabil-cli [opções globais] COMANDO [argumentos]\n"
        "\n"
        "Opções globais:\n"
        "  --home DIR       pasta da instalação (senão $VELKOR_HOME, senão ~/.local/share/contabil)\n"
        "  --company CODE   empresa (padrão: a de menor código)\n"
        "  --branch N       filial\n"
        "  --user CODE      usuário\n"
        "  --yes            responde Sim às confirmações\n"
        "  --help           mostra este texto\n"
        "\n"
        "Comandos:\n"
        "  demo [--lines N] [--force] [--seed S]\n"
        "        cria uma instalação de demonstração na pasta da instalação\n"
        "        (N lançamentos contábeis, padrão 20000; --force substitui uma demonstração anterior)\n"
        "  sql INSTRUCAO [--param NOME=VALOR]...\n"
        "        executa uma instrução SQL local na empresa; uma consulta mostra uma linha de\n"
        "        cabeçalho e uma linha por registro, campos separados por \"|\"\n"
        "  tables\n"
        "        lista as tabelas da empresa com o número de registros (\"Nome|registros\")\n");
}

void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace cli
