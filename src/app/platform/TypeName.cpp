#include "app/platform/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace qv {

std::string readableTypeName(const std::type_info& type) {
    const char* name = type.name();
#if defined(__GNUC__) || defined(__clang__)
    // GCC and Clang give the mangled name: ask their runtime for the written one.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                           std::free);
    if (status == 0 && demangled) return demangled.get();
#endif
    return name;  // MSVC's names are already readable ("class qv::IoError")
}

}  // namespace qv
