#include "FreedMemory.h"

#include <malloc.h>

void giveFreedMemoryBack() {
    // Setting a threshold also stops the allocator from moving the others.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

void returnFreedMemory() {
    malloc_trim(0);
}
