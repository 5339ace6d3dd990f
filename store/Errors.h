#pragma once

#include "errors/Exception.h"

#include <QString>

namespace pomelk {

// The errors of the files.

// An existing file could not be opened for reading.
class EFOpenError : public Exception {
public:
    EFOpenError(const QString& path, const QString& cause);
};

// An existing file could not be opened because another program holds it for the moment: a
// later try may succeed.
class EFileHeld : public EFOpenError {
public:
    using EFOpenError::EFOpenError;
};

// An existing file holds more than its reader takes: it is not read at all.
class EFileTooLarge : public EFOpenError {
public:
    explicit EFileTooLarge(const QString& path);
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
    EWriteError(const QString& path, const QString& cause);
};

// An operation that the object cannot carry out in its state or with that input.
class EInvalidOperation : public Exception {
public:
    explicit EInvalidOperation(QString message);
};

// The system's description of an errno value.
QString systemErrorText(int errnoValue);

} // namespace pomelk
