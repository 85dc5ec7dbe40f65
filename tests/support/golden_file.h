#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace testing_support {

// Compares bytes with a golden file of the tests folder (relativePath, for
// example "chart/golden/cost_centres.txt"), exactly.
//  - On a mismatch the actual bytes are written to "golden-actual/" plus
//    relativePath in the test program's folder, and the failure shows the
//    first differing line of both (control bytes written as \xNN).
//  - With UPDATE_GOLDEN=1 in the environment the golden file is written
//    with the actual bytes instead, and the comparison succeeds.
::testing::AssertionResult matchesGoldenFile(const QByteArray& actual, const QString& relativePath);

// The text of one line of report bytes, for messages: control bytes as \xNN.
QString visibleLine(const QByteArray& line);

}  // namespace testing_support
