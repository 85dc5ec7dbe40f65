#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <utility>

// Base of the program's exceptions. The message is the text shown to the
// user, as the system words it; contexts are added where the error passes a
// boundary ("while reading batch 20050131") and are shown after it.
class AppError : public std::exception {
public:
    explicit AppError(QString message) : message_(std::move(message)) { refreshWhat(); }

    const QString& message() const noexcept { return message_; }
    const QStringList& contexts() const noexcept { return contexts_; }

    // Adds a context, innermost first.
    void addContext(const QString& context)
    {
        contexts_.append(context);
        refreshWhat();
    }

    // The message followed by its contexts, one per line.
    QString fullText() const
    {
        QString text = message_;
        for (const QString& context : contexts_)
            text += QLatin1Char('\n') + context;
        return text;
    }

    const char* what() const noexcept override { return what_.constData(); }

private:
    void refreshWhat() { what_ = fullText().toUtf8(); }

    QString message_;
    QStringList contexts_;
    QByteArray what_;
};

// The text a top level shows for a failure: an AppError's message with its
// contexts; any other exception (a fault of the program, not of the data)
// with its own description.
inline QString failureText(const std::exception& error)
{
    if (const auto* app = dynamic_cast<const AppError*>(&error))
        return app->fullText();
    return QString::fromUtf8(error.what());
}

// Runs fn; an AppError thrown by it leaves with the context added.
template <typename Fn>
decltype(auto) withContext(const QString& context, Fn&& fn)
{
    try {
        return std::forward<Fn>(fn)();
    } catch (AppError& error) {
        error.addContext(context);
        throw;
    }
}
