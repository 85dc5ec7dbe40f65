// contabil-cli sign-on: the built command line signs on with passwords from
// the environment or typed on its input, and never writes them back.

#include "support/sign_on_fixture.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using testing_support::addRow;

// exitCode stays -1 and both texts stay empty when run returns {}, which happens when the process
// does not finish within 60 seconds.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliSignOnCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CONTABIL_CLI_PATH is fixed at build time, and every test fails early if that file is not
        // an executable.
        if (!QFileInfo(QStringLiteral(CONTABIL_CLI_PATH)).isExecutable())
            FAIL() << "build the target contabil-cli first: " << CONTABIL_CLI_PATH;
        home.addCompany(2, QStringLiteral("Beta"), QStringLiteral("BETA"), QStringLiteral("b3ta-empresa"));
        auto beta = home.openCompany(QStringLiteral("BETA"));
        addRow(*beta, "Filial", {{"Filial", 1}, {"Nome", "LOJA"}});
        addRow(*beta, "Acesso",
               {{"Codigo", 40}, {"Conteudo", "f1lial-40"}, {"Descricao", "ENTRADA"}, {"Inf_Usuario", "S"}});
        addRow(*beta, "Usuarios", {{"Codigo", "ANA"}, {"Senha", "ana-pass"}, {"Nivel", "USU"}});
    }

    CliRun run(const QProcessEnvironment& extra, const QByteArray& typed = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Inherited CONTABIL_ variables and the home variable are removed, so passwords reach the
        // process only through extra or through typed input.
        for (const QString& name : environment.keys()) {
            if (name.startsWith(QLatin1String("CONTABIL_")) || name == QLatin1String("VELKOR_HOME"))
                environment.remove(name);
        }
        for (const QString& name : extra.keys())
            environment.insert(name, extra.value(name));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CONTABIL_CLI_PATH),
                      {"--home", home.path(), "--company", "2", "--user", "ANA", "sign-on"});
        // Typed input is written and the write channel is then closed, so the process sees end of
        // input instead of waiting for more lines.
        process.write(typed);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    testing_support::TempHome home;
};

TEST_F(CliSignOnCommandTest, PasswordsFromTheEnvironment)
{
    QProcessEnvironment environment;
    environment.insert("CONTABIL_SENHA_EMPRESA", "b3ta-empresa");
    environment.insert("CONTABIL_SENHA_FUNCAO_40", "f1lial-40");
    environment.insert("CONTABIL_SENHA_USUARIO", "ana-pass");
    const CliRun signedOn = run(environment);
    EXPECT_EQ(signedOn.exitCode, 0) << signedOn.err.toStdString();
    // A successful sign-on prints one line: the company, the branch code, the branch name and the
    // user, separated by "|".
    EXPECT_EQ(signedOn.out, "BETA|1|LOJA|ANA\n");

    environment.insert("CONTABIL_SENHA_USUARIO", "ana-errada");
    const CliRun refused = run(environment);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("A senha do usuário é inválida!")) << refused.err.toStdString();
    // A refusal must not echo the wrong password on either stream.
    EXPECT_FALSE(refused.err.contains("ana-errada") || refused.out.contains("ana-errada"));
}

TEST_F(CliSignOnCommandTest, PasswordsTypedAreNotWrittenBack)
{
    // Typed lines answer the prompts in order: company password, function 40 password, then user
    // password. None of them may be echoed.
    const CliRun signedOn = run({}, "b3ta-empresa\nf1lial-40\nana-pass\n");
    EXPECT_EQ(signedOn.exitCode, 0) << signedOn.err.toStdString();
    for (const char* secret : {"b3ta-empresa", "f1lial-40", "ana-pass"}) {
        EXPECT_FALSE(signedOn.err.contains(secret)) << secret;
        EXPECT_FALSE(signedOn.out.contains(secret)) << secret;
    }

    // A single wrong company password stops the sign-on with exit code 1 before any other prompt.
    const CliRun wrong = run({}, "b3ta\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains("Senha invalida")) << wrong.err.toStdString();
}

}  // namespace
