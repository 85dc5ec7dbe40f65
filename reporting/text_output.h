#pragma once

#include "common/errors.h"

#include <QString>

#include <memory>
#include <string_view>

namespace reporting {

// A text target that cannot be opened or written; it ends the report run.
class OutputError : public AppError {
public:
    using AppError::AppError;
};

// The 8-bit stream text pages are written to: a file or device, or a raw
// job of a system printer. A target that could not be opened says so at the
// first write, not before, so that a run that sends no page fails nothing.
class TextOutput {
public:
    virtual ~TextOutput();
    // Throws OutputError.
    virtual void write(std::string_view bytes) = 0;
    // Ends the stream; throws OutputError when what was written did not get
    // through. Closing twice does nothing.
    virtual void close() = 0;
};

// Opens a file or device for writing; an existing file is emptied.
std::unique_ptr<TextOutput> openFileOutput(const QString& path);

// Starts a raw job on the system printer named `queue` ("lp -d queue -o
// raw"), titled `title`.
std::unique_ptr<TextOutput> openPrinterOutput(const QString& queue, const QString& title);

}  // namespace reporting
