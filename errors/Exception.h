#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace pomelk {

// Every error the program reports to the user, whichever part throws it: its message is what
// the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

} // namespace pomelk
