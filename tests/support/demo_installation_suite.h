#pragma once

#include "support/cli_process.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// A suite whose tests share one demo installation, made through the command
// line before the suite's first test and removed after its last. Suite
// gives the demo's size, `static constexpr int demoLines`, and the
// environment of the demo command, `static QProcessEnvironment
// environment()`.
template <typename Suite>
class DemoInstallationSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        home_ = std::make_unique<QTemporaryDir>();
        const CliRun demo = runCli({"--home", home_->path(), "demo", "--lines", QString::number(Suite::demoLines)},
                                   Suite::environment());
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }

    static void TearDownTestSuite() { home_.reset(); }

protected:
    static QString home() { return home_->path(); }

private:
    static inline std::unique_ptr<QTemporaryDir> home_;
};

}  // namespace testing_support
