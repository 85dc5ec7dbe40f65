#pragma once

#include "database/database.h"

#include <QTemporaryDir>

#include <memory>

namespace testing_support {

// A company directory in a temporary folder, with every company table
// created; more sessions on it behave like more workstations. On the test
// engine switch's server its schema is dropped at the end.
class TempCompany {
public:
    TempCompany();
    ~TempCompany();
    QString directory() const { return dir_.path(); }
    db::Database& db() { return *db_; }
    std::unique_ptr<db::Database> openAnotherSession() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> db_;
};

}  // namespace testing_support
