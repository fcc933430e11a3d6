/*
 * Asks glibc to trim its heaps; with another C library nothing happens.
 */
#include "platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brazemire::platform {

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace brazemire::platform
