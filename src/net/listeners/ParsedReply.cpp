/*
 * Supplies the memory behind parsed replies from two thread-local objects: a fixed first block,
 * and a pool of freed blocks that is searched before malloc is asked. ParsedReply gives its arena
 * TakeBlock and GiveBackBlock as allocation functions, so blocks come back here when the arena is
 * reset. Nothing is locked, since each thread reaches only its own pool.
 */
#include "net/listeners/ParsedReply.h"

#include <array>
#include <cstdlib>
#include <new>

namespace ProxyMessage::detail {
namespace {

struct KeptBlock {
  void* block;
  std::size_t size;
};

// One thread's kept blocks, in room of its own so giving one back never
// allocates; what is left at the thread's end goes back to the system.
class BlockPool {
 public:
  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool() {
    for (std::size_t i = 0; i < count_; ++i) std::free(kept_[i].block);
  }

  void* Take(std::size_t size) {
    for (std::size_t i = 0; i < count_; ++i) {
      // Only an exact match is reused, so the size passed back later is still the block's real
      // one.
      if (kept_[i].size != size) continue;
      void* block = kept_[i].block;
      // The last entry fills the gap, so the kept blocks stay contiguous but in no order.
      kept_[i] = kept_[--count_];
      keptBytes_ -= size;
      return block;
    }
    void* block = std::malloc(size);
    if (!block) throw std::bad_alloc();
    return block;
  }

  void GiveBack(void* block, std::size_t size) {
    // Four blocks of 256 KiB reach the limit exactly and are kept; a fifth is freed, as is one
    // arriving when all 32 slots are taken.
    if (count_ == kept_.size() || keptBytes_ + size > kKeptBlockBytes) {
      std::free(block);
      return;
    }
    kept_[count_++] = {block, size};
    keptBytes_ += size;
  }

  [[nodiscard]] std::size_t KeptBytes() const { return keptBytes_; }

 private:
  std::array<KeptBlock, 32> kept_{};
  std::size_t count_ = 0;
  std::size_t keptBytes_ = 0;
};

BlockPool& ThisThreadsPool() {
  thread_local BlockPool pool;
  return pool;
}

}  // namespace

FirstBlock& ThisThreadsBlock() {
  thread_local FirstBlock block;
  return block;
}

void* TakeBlock(std::size_t size) { return ThisThreadsPool().Take(size); }
void GiveBackBlock(void* block, std::size_t size) { ThisThreadsPool().GiveBack(block, size); }
std::size_t KeptBlockBytes() { return ThisThreadsPool().KeptBytes(); }

}  // namespace ProxyMessage::detail
