/*
 * Runs the terminal user interface against temporary files instead of a console, so no person can
 * answer. Messages are written with their caption as a prefix. Each yes/no question prints its
 * prompt followed by the answer taken. Input is read line by line from the file. The fixture fills
 * the input file before the interface reads it, then reads back everything written so it can be
 * compared as one text.
 */
#include "common/terminal_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Input and output files that are not terminals.
class TerminalUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // tmpfile streams are opened for update, so the same handle can be written, rewound and
        // read back.
        in_.reset(std::tmpfile());
        out_.reset(std::tmpfile());
        ASSERT_TRUE(in_ && out_);
    }

    void typeIn(const char* text)
    {
        std::fputs(text, in_.get());
        // Rewinding moves the read position back to the text just written, before any TerminalUi
        // reads it.
        std::rewind(in_.get());
    }

    QString written()
    {
        // Flushing pushes buffered output into the file before it is read back from the start.
        std::fflush(out_.get());
        std::rewind(out_.get());
        QByteArray bytes;
        char buffer[256];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, out_.get())) > 0)
            bytes.append(buffer, static_cast<qsizetype>(count));
        return QString::fromUtf8(bytes);
    }

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> in_;
    std::unique_ptr<std::FILE, FileCloser> out_;
};

}  // namespace

TEST_F(TerminalUiTest, MessagesCarryTheirCaptionAndLineBreaks)
{
    TerminalUi ui(false, in_.get(), out_.get());
    ui.info("Registro ja existe - Key violation.\rTabela : Contas", "Aviso");
    ui.error("Sem legenda");
    ui.progress("Lendo...");
    // A lone carriage return becomes a line break, a message without a caption has no prefix, and
    // the progress text does not appear in the output.
    EXPECT_EQ(written(), "Aviso: Registro ja existe - Key violation.\nTabela : Contas\nSem legenda\n");
}

TEST_F(TerminalUiTest, QuestionsWithoutTerminalAnswerNoUnlessYesIsAssumed)
{
    TerminalUi cautious(false, in_.get(), out_.get());
    EXPECT_FALSE(cautious.confirm("Confirma Emissao"));
    EXPECT_FALSE(cautious.okCancel("Existe outro usuário alterando este registro", "Registro bloqueado"));
    // The first constructor argument makes questions answer yes without asking.
    TerminalUi yes(true, in_.get(), out_.get());
    EXPECT_TRUE(yes.confirm("Confirma Emissao"));
    EXPECT_TRUE(yes.okCancel("Tentar de novo?"));
    // Both interfaces write to the same file, so their lines appear in call order, each ending
    // with the answer taken, S or N.
    EXPECT_EQ(written(), "Confirma Emissao [S/N] N\n"
                         "Registro bloqueado: Existe outro usuário alterando este registro [S/N] N\n"
                         "Confirma Emissao [S/N] S\n"
                         "Tentar de novo? [S/N] S\n");
}

TEST_F(TerminalUiTest, InputReadsLinesAndNeverWritesAPassword)
{
    typeIn("segredo\n\n");
    TerminalUi ui(false, in_.get(), out_.get());
    EXPECT_EQ(ui.input("Empresa", "Senha", {}, true), QStringLiteral("segredo"));
    EXPECT_EQ(ui.input({}, "Filial", "001"), QStringLiteral("001"));
    // The second line was empty, which gave the default "001"; nothing is left after it, so the
    // third call gets nullopt.
    EXPECT_EQ(ui.input({}, "Filial"), std::nullopt);  // end of input
    const QString output = written();
    EXPECT_FALSE(output.contains("segredo"));
    // The caption prefixes the prompt as "Empresa: ". Only the password prompt and the prompt that
    // met the end of input end with a line break, and the default is shown in brackets.
    EXPECT_EQ(output, "Empresa: Senha: \nFilial [001]: Filial: \n");
}
