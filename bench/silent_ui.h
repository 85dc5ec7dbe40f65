#pragma once

#include "common/ui_port.h"

#include <cstdio>

// The Ui of the benchmarks: information and progress are dropped, warnings
// and errors go to stderr, and every question gets the answer given here.
class SilentUi : public Ui {
public:
    explicit SilentUi(bool answer) : answer_(answer) {}
    void info(const QString&, const QString&) override {}
    void warning(const QString& text, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void error(const QString& text, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool confirm(const QString&, const QString&, MessageKind) override { return answer_; }
    bool okCancel(const QString&, const QString&) override { return answer_; }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    void progress(const QString&) override {}
    bool answersAutomatically() const override { return true; }

private:
    bool answer_;
};
