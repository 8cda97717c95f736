#pragma once

// The allocator's side of a station list's memory. Decoding a list takes and frees tens of
// megabytes at once, on the main thread and the worker; by default the allocator raises its
// thresholds to the largest block freed so far (up to 32 MB) and keeps such blocks in its heaps
// for the rest of the run, memory that on a handheld no other app can have.

// From now on blocks of a megabyte or more are mapped on their own and unmapped when freed, and a
// heap's free top goes back to the system once it passes the default 128 KiB. Once per process.
void giveFreedMemoryBack();

// Gives back what the heaps hold free now. It walks the heaps, so it runs off the main thread.
void returnFreedMemory();
