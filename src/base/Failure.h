#pragma once

#include <QString>

#include <stdexcept>

/// The one kind of failure a step can report: the record store, file loading and
/// 16-bit arithmetic all throw it, carrying a message fit to show the user.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    { }

    QString message() const { return m_message; }

private:
    QString m_message;
};
