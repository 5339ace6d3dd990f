#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace pomelk {

// Every error the program reports to the user: its message is what the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// An existing file could not be opened for reading.
class EFOpenError : public Exception {
public:
    EFOpenError(const QString& path, const QString& cause);
};

// A text file's bytes are not valid UTF-8.
class EEncodingError : public Exception {
public:
    EEncodingError();
};

// A file could not be created or replaced.
class EFCreateError : public Exception {
public:
    EFCreateError(const QString& path, const QString& cause);
};

// Writing a file's bytes failed part way.
class EWriteError : public Exception {
public:
    EWriteError();
};

// An operation that the object cannot carry out in its state or with that input.
class EInvalidOperation : public Exception {
public:
    explicit EInvalidOperation(QString message);
};

// The system's description of an errno value.
QString systemErrorText(int errnoValue);

} // namespace pomelk
