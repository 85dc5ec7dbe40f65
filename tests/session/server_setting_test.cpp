// The [Servidor] section of contabil.ini: where a server installation's
// databases are, never a password.

#include "session/program_settings.h"
#include "session/server_setting.h"

#include "common/errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// ini null means no settings file is written. expected nullopt means no address is returned.
// error, when set, means serverAddress must throw an AppError whose message contains that text.
struct ServerCase {
    const char* name;
    const char* ini;
    std::optional<db::ServerAddress> expected;
    const char* error = nullptr;  // a part of the message
};

TEST(ServerSetting, ReadsTheServerSectionAndRefusesAPassword)
{
    // A setting that is absent is expected as an empty value or as port 0. A section whose only
    // key is an empty Host counts as no server at all.
    const ServerCase cases[] = {
        {"no settings file at all", nullptr, std::nullopt},
        {"no section", "[Espera]\nMaximaMs=100\n", std::nullopt},
        {"an empty section", "[Servidor]\nHost=\n", std::nullopt},
        {"a service", "[Servidor]\nServico=contabil\n", db::ServerAddress{"contabil", {}, 0, {}, {}}},
        {"host, port, database and user",
         "[Servidor]\nHost=servidor.escritorio\nPorta=5433\nBanco=contabil\nUsuario=caixa\n",
         db::ServerAddress{{}, "servidor.escritorio", 5433, "contabil", "caixa"}},
        {"a local socket folder", "[Servidor]\nHost=/var/run/postgresql\n",
         db::ServerAddress{{}, "/var/run/postgresql", 0, {}, {}}},
        {"a password", "[Servidor]\nHost=s\nSenha=segredo\n", std::nullopt, "não pode ficar em [Servidor]"},
        {"a port that is not a number", "[Servidor]\nHost=s\nPorta=cinco\n", std::nullopt, "Porta inválida"},
        {"a port out of range", "[Servidor]\nHost=s\nPorta=70000\n", std::nullopt, "Porta inválida"},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary home, so a file written for one case can never be read
        // by the next.
        QTemporaryDir home;
        if (c.ini) {
            QFile file(home.filePath(session::ProgramSettings::fileName));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.ini);
        }
        const session::ProgramSettings settings(home.path());
        if (c.error) {
            try {
                session::serverAddress(settings);
                ADD_FAILURE() << "no error";
            } catch (const AppError& e) {
                EXPECT_TRUE(QString(e.what()).contains(QString::fromUtf8(c.error))) << e.what();
                // Whatever the error is, its message must not repeat the password value from the
                // file.
                EXPECT_FALSE(QString(e.what()).contains("segredo")) << "the password is shown";
            }
            // Error cases skip the comparison of the returned address.
            continue;
        }
        EXPECT_EQ(session::serverAddress(settings), c.expected);
    }
}

}  // namespace
