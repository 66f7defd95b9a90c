#pragma once

/// Heap allocations made by the whole benchmark process so far. Every `operator new` is counted,
/// so a benchmark can tell whether its steady state allocates: read it before and after the
/// measured loop.
long AllocationCount();
