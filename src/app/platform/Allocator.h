#pragma once
// The C library's allocator, set for this program's large short-lived blocks (a PDF of thousands of
// pages builds and frees buffers of several megabytes over and over). With glibc's defaults each such
// block is mapped and unmapped again, its pages zeroed by the system every time; with the thresholds
// raised the blocks are reused from the heap. Elsewhere nothing changes.
namespace qv {

// Once, at the start of the program, before the large work.
void tuneAllocator();

}  // namespace qv
