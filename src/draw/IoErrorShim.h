/*
 * Declares qv::IoError, a std::runtime_error carrying an input/output failure's message.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace qv {
struct IoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace qv
