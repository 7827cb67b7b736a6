// Heap settings that keep frame-sized buffers between pictures.
#include "saver/frame_memory.h"

#include <malloc.h>

namespace qv::saver {

void KeepFrameMemory() {
  // A 3840 x 2160 frame is 32 MB: buffers up to that size come from the heap
  // and stay there when freed; the heap is not trimmed below that either.
  constexpr int kLargestFrame = 3840 * 2160 * 4;
  mallopt(M_MMAP_THRESHOLD, kLargestFrame);
  mallopt(M_TRIM_THRESHOLD, 4 * kLargestFrame);
  // One heap for every thread: the buffers one monitor's show freed after
  // decoding a picture in its worker serve the next decoding of any other,
  // instead of each worker keeping a heap of its own.
  mallopt(M_ARENA_MAX, 1);
}

}  // namespace qv::saver
