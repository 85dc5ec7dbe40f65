/*
 * Holds the help text for the command line and writeLine, which the commands use to print their
 * result lines to standard output. The usage text covers the global options, then each command
 * with its arguments. For commands that print records, it also gives their pipe-separated column
 * layout, so a change to a command's output columns should be matched here.
 */
#include "app/cli/commands.h"

#include "session/cli_sign_on.h"

#include <cstdio>

namespace cli {

// Built as one literal with the sign-on environment help from session appended at the end.
// "$VELKOR_HOME" and "~" are plain text here, and nothing expands them. The column lists quoted
// for batch show, batch list, ledger-inquiry, sql, sign-on and tables describe the lines those
// commands write. The text is in Portuguese, like the error messages the commands throw.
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
               "  balances update --from MM/AAAA --to MM/AAAA\n"
               "        atualiza os saldos (Slcon) da filial mês a mês a partir dos lançamentos\n"
               "  batch show NUMERO --type TIPO\n"
               "        mostra o lote: \"lote|filial|numero|tipo|data|sistema|debitos|creditos\", uma linha\n"
               "        \"linha|movimento|conta|D/C|valor|data|historico|cod.historico|documento|negocio|\n"
               "        custo|cheque\" por lançamento e \"saldo|debitos menos creditos\"\n"
               "  batch totals NUMERO --type TIPO\n"
               "        recalcula os totais do lote (Atualizar Lote); sai com 1 quando o lote não fecha\n"
               "  batch delete NUMERO --type TIPO\n"
               "        exclui os lançamentos do lote a partir da data de processamento (e o lote, quando\n"
               "        não restar nenhum); pede a senha da função 67\n"
               "  batch list [--from DD/MM/AAAA] [--to DD/MM/AAAA]\n"
               "        lista os lotes da filial: \"numero|tipo|data|sistema|debitos|creditos\"\n"
               "  batch headers-from-lines --from DD/MM/AAAA --to DD/MM/AAAA\n"
               "        cria os lotes que faltam para os lançamentos da filial no período\n"
               "  batch copy --from N --to M --date DD/MM/AAAA\n"
               "        copia o lote N (filial 1, tipo 8) para o lote M com a data informada\n"
               "  chart-transfer --to FILIAL\n"
               "        copia as contas e os níveis 1 a 5 da filial para a filial FILIAL\n"
               "  contract-accounts [--classification CONTA=CLASSIFICACAO]...\n"
               "        cria as seis contas de cada cliente de contrato (códigos 900000 a 949999);\n"
               "        CONTA: 1 a 6 ou receber, juros, despesa, cpmf, iof, receita;\n"
               "        CLASSIFICACAO: 15 dígitos (padrão 010010010010001)\n"
               "  demo [--lines N] [--force] [--seed S]\n"
               "        cria uma instalação de demonstração na pasta da instalação\n"
               "        (N lançamentos contábeis, padrão 20000; --force substitui uma demonstração anterior)\n"
               "  entries delete-until DD/MM/AAAA\n"
               "        exclui os lançamentos da filial até a data (os lotes ficam)\n"
               "  entries remove-310 --month AAAAMM\n"
               "        exclui os lançamentos da conta 310 dos lotes tipo 2 do mês, com a contrapartida\n"
               "  entries transfer --from DD/MM/AAAA --to DD/MM/AAAA\n"
               "        transfere os lançamentos do período da filial 1 para a 10 (ou da 20 para a 21),\n"
               "        com os lotes, contas e níveis que faltam; uma nova transferência substitui a anterior\n"
               "  entry add --batch N --type T --date DD/MM/AAAA --account CONTA (--debit|--credit) VALOR\n"
               "        [--counterpart CONTA] [--history TEXTO] [--history-code N] [--other-account CONTA]\n"
               "        [--customer N] [--business N] [--cost-centre N] [--document TEXTO] [--cheque TEXTO]\n"
               "        grava um lançamento (e a contrapartida) como o botão Gravar do Movimento da\n"
               "        Contabilidade; mostra o número (Autoincremento) de cada lançamento gravado\n"
               "  entry change MOVIMENTO [as mesmas opções, sem --batch, --type e --counterpart]\n"
               "        altera um lançamento (senha da função 66)\n"
               "  entry delete MOVIMENTO\n"
               "        exclui um lançamento (senha da função 68)\n"
               "  ledger-inquiry --account CONTA --from DD/MM/AAAA --to DD/MM/AAAA [--business N]\n"
               "         [--dollar] [--daily] [--month-view]\n"
               "        mostra a Consulta Razao da conta (com --month-view, a Consulta razão do mês da data\n"
               "        inicial): uma linha de cabeçalho e uma linha por linha do grid, colunas separadas por\n"
               "        \"|\"; --business 0 (padrão) são todos os negócios; --dollar em dólar; --daily com os\n"
               "        totais diários e mensais; sai com 1 quando a conta não está cadastrada na filial\n"
               "  report NOME [opções do relatório] [--lines N] [--pitch normal|compressed]\n"
               "         [--mode text|graphic] [--orientation portrait|landscape]\n"
               "         (--output ARQUIVO | --printer IMPRESSORA)\n"
               "        emite um relatório com essas opções no lugar do diálogo de impressão e sem a\n"
               "        pergunta \"Confirma Emissao\"; --output grava o texto (Windows-1252, CR LF) ou,\n"
               "        com --mode graphic, as páginas desenhadas num arquivo PDF. NOME e opções:\n"
               "          cost-centres [--order code|name]\n"
               "          chart [--order name|code|classification|classification-name]\n"
               "                [--from-code N] [--to-code N] [--from-name TEXTO] [--to-name TEXTO]\n"
               "                [--from-classification NN.NNN...] [--to-classification NN.NNN...]\n"
               "                [--aux] [--balancete-n] [--first-page N]\n"
               "          histories [--order name|code] [--from-code N] [--to-code N]\n"
               "                [--from-name TEXTO] [--to-name TEXTO] [--first-page N]\n"
               "  sql INSTRUCAO [--param NOME=VALOR]... [--write]\n"
               "        executa uma instrução SQL local na empresa; uma consulta mostra uma linha de\n"
               "        cabeçalho e uma linha por registro, campos separados por \"|\". INSERT, UPDATE,\n"
               "        DELETE e ALTER TABLE só com --write, que identifica o usuário (--user) e exige\n"
               "        a permissão de gravação do seu grupo (contabil.ini, Sql/PermissaoGravacao;\n"
               "        padrão: só usuários de nível SUP); campos de senha nunca são lidos\n"
               "  sign-on\n"
               "        entra na empresa (com a sua senha) e na filial (com a senha da função 40), como o\n"
               "        programa do desktop, e mostra \"EMPRESA|filial|nome da filial[|usuário]\"\n"
               "  tables\n"
               "        lista as tabelas da empresa com o número de registros (\"Nome|registros\")\n"
               "\n") +
           session::signOnEnvironmentHelp();
}

// Each call writes exactly one line: the text converted to UTF-8 whatever the locale, then a
// single "\n". Callers join each record's fields with '|' before calling. Nothing is flushed here,
// so stdout's own buffering decides when the bytes appear.
void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    // fwrite with an explicit byte count, rather than fputs, so a NUL character inside the text
    // does not cut the line short.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

}  // namespace cli
