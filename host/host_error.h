#pragma once
// A failure of the host itself: connecting, preparing the session, loading the library.
#include <QString>

#include <stdexcept>

namespace vex::host {

class HostError : public std::runtime_error {
public:
    explicit HostError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace vex::host
