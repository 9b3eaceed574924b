#pragma once
// The name of a C++ type as written in the sources ("qv::IoError"), for reports of unexpected errors.
#include <string>
#include <typeinfo>

namespace qv {

std::string readableTypeName(const std::type_info& type);

}  // namespace qv
