#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brazemire::platform::internal {

/// Pictures are decoded, handed to the device and freed in blocks of megabytes. After the first such free the C
/// library raises the size from which a block gets a mapping of its own, so later pictures come from the heap,
/// and a heap seldom shrinks: the process would keep the memory of every pack it ever let go. A fixed threshold
/// gives each large block back to the system when it is freed.
inline void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kOwnMappingFromBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
#endif
}

} // namespace brazemire::platform::internal
