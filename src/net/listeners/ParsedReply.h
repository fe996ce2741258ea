#pragma once

#include <google/protobuf/arena.h>

#include <cstddef>
#include <optional>

namespace ProxyMessage {

namespace detail {

// The first block of the arena of the reply being read, so a small reply
// asks the allocator for nothing. One reply at a time holds it; another
// read meanwhile (a listener reading two bodies) gets an arena of its own.
struct FirstBlock {
  static constexpr std::size_t kSize = 16 * 1024;
  alignas(16) char bytes[kSize];
  bool held = false;
};
[[nodiscard]] FirstBlock& ThisThreadsBlock();

// The arenas' further blocks. Freed blocks are kept for the next reply, up
// to kKeptBlockBytes a thread, so a large reply read again (a snapshot, a
// long leaderboard) takes its blocks back rather than asking the system for
// fresh pages each time.
inline constexpr std::size_t kKeptBlockBytes = 1024 * 1024;
[[nodiscard]] void* TakeBlock(std::size_t size);
void GiveBackBlock(void* block, std::size_t size);
// What this thread keeps now.
[[nodiscard]] std::size_t KeptBlockBytes();

}  // namespace detail

// A body parsed as its message, read as an optional of the message: empty
// when it did not parse. The message lives in an arena of its own, so its
// parts (the hundreds of pieces and stacks of the login snapshot) take no
// allocation each and are freed at once, with no destructor each. Made
// only where it is returned (ProxyMessage::Parse); neither copied nor
// moved; a listener that keeps a message past its handler copies it out.
template <typename Message>
class ParsedReply {
 public:
  // Parses the body; failed runs when it does not parse.
  template <typename Failed>
  ParsedReply(const void* body, int size, Failed&& failed) {
    google::protobuf::ArenaOptions options;
    // The login snapshot runs to hundreds of kilobytes of parts: few large
    // blocks rather than many small ones.
    options.start_block_size = 4 * 1024;
    options.max_block_size = 256 * 1024;
    options.block_alloc = &detail::TakeBlock;
    options.block_dealloc = &detail::GiveBackBlock;
    detail::FirstBlock& block = detail::ThisThreadsBlock();
    if (!block.held) {
      block.held = true;
      holdsBlock_ = true;
      options.initial_block = block.bytes;
      options.initial_block_size = detail::FirstBlock::kSize;
    }
    arena_.emplace(options);
    Message* message = google::protobuf::Arena::CreateMessage<Message>(&*arena_);
    if (message->ParseFromArray(body, size)) {
      message_ = message;
    } else {
      failed();
    }
  }
  ~ParsedReply() {
    arena_.reset();
    if (holdsBlock_) detail::ThisThreadsBlock().held = false;
  }
  ParsedReply(const ParsedReply&) = delete;
  ParsedReply& operator=(const ParsedReply&) = delete;

  [[nodiscard]] bool has_value() const { return message_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  [[nodiscard]] const Message& operator*() const { return *message_; }
  [[nodiscard]] Message& operator*() { return *message_; }
  [[nodiscard]] const Message* operator->() const { return message_; }
  [[nodiscard]] Message* operator->() { return message_; }
  [[nodiscard]] const Message& value() const { return *message_; }

 private:
  std::optional<google::protobuf::Arena> arena_;
  Message* message_ = nullptr;
  bool holdsBlock_ = false;
};

}  // namespace ProxyMessage
