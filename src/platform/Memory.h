#pragma once

namespace brazemire::platform {

/// Gives the system back the pages of memory that the process has freed but the allocator still keeps. The
/// allocator keeps a heap for each thread that allocates, and blocks the game's thread frees in a worker's heap
/// stay with that heap; how much of them could go back otherwise depends on the workers' timing.
void giveBackFreedMemory();

} // namespace brazemire::platform
