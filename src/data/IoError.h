#pragma once
#include <stdexcept>
#include <string>

namespace qv {

// Any failure to open, position, read, write, close or rename a data file. Windows catch it, show their
// own message and carry on; the file keeps the records that were completely written before the failure.
class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace qv
