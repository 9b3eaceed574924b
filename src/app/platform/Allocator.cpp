#include "app/platform/Allocator.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

void tuneAllocator() {
#if defined(__GLIBC__)
    // Blocks up to 24 MB come from the heap, and up to 64 MB free at its top stay there.
    mallopt(M_MMAP_THRESHOLD, 24 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace qv
