#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace google::protobuf {
class Descriptor;
class FileDescriptor;
class Message;
class MessageFactory;
}  // namespace google::protobuf

// Which of the two independent id numberings an id belongs to. The same number names
// different messages in the two directions, so every lookup says which it means.
enum class MessageDirection { ClientToServer, ServerToClient };

// A message type's id as its schema declares it.
struct MessageKey {
  MessageDirection direction;
  int id;

  friend bool operator==(const MessageKey&, const MessageKey&) = default;
};

// The result of parsing a frame body: the message, or why there is none.
struct [[nodiscard]] ParsedMessage {
  std::unique_ptr<google::protobuf::Message> message;
  std::string error;

  explicit operator bool() const { return message != nullptr; }
};

// Maps message ids to message types and back, one table per direction, read from the
// id options of the schema's descriptors. Generated() covers every schema file linked
// into the program, so new schema files need no change here. Immutable once built:
// safe to use from any thread. Descriptors and prototypes belong to the protobuf
// runtime and live as long as the program.
class MessageRegistry {
 public:
  // The registry of every generated file of the game's schema package, built on the
  // first call.
  static const MessageRegistry& Generated();

  // Indexes the messages of the given files; prototypes come from the factory, which
  // must outlive the registry. Ids claimed twice are reported in Conflicts() and the
  // first claim is kept.
  [[nodiscard]] static MessageRegistry Build(
      std::span<const google::protobuf::FileDescriptor* const> files,
      google::protobuf::MessageFactory& factory);

  // The id a message type carries, or nothing for sub-messages and unindexed types.
  [[nodiscard]] std::optional<MessageKey> IdOf(const google::protobuf::Descriptor& type) const;
  [[nodiscard]] std::optional<MessageKey> IdOf(const google::protobuf::Message& message) const;
  template <class T>
  [[nodiscard]] std::optional<MessageKey> IdOf() const {
    return IdOf(*T::descriptor());
  }

  // The type carrying the id in that direction; nullptr when no message has it.
  [[nodiscard]] const google::protobuf::Descriptor* Find(MessageDirection direction, int id) const;
  [[nodiscard]] const google::protobuf::Message* Prototype(MessageDirection direction, int id) const;
  // A new, empty message of the id's type; nullptr when no message has the id.
  [[nodiscard]] std::unique_ptr<google::protobuf::Message> New(MessageDirection direction,
                                                               int id) const;
  // Parses a body as the id's type. Fails for an unknown id and for a body that does
  // not parse (a string field that is not UTF-8 fails the whole body).
  ParsedMessage Parse(MessageDirection direction, int id, std::span<const std::uint8_t> body) const;
  ParsedMessage Parse(MessageDirection direction, int id, std::string_view body) const;

  // "SCSignIn (SC 235)", or "unknown SC 503", for logs.
  [[nodiscard]] std::string Describe(MessageDirection direction, int id) const;

  [[nodiscard]] std::size_t Count(MessageDirection direction) const;
  // Schema mistakes found while building, one line each; empty for a sound schema.
  [[nodiscard]] const std::vector<std::string>& Conflicts() const { return conflicts_; }

 private:
  struct Entry {
    const google::protobuf::Descriptor* type;
    const google::protobuf::Message* prototype;
  };

  explicit MessageRegistry(google::protobuf::MessageFactory& factory) : factory_(&factory) {}
  void Index(const google::protobuf::Descriptor& type);
  void Claim(MessageKey key, const google::protobuf::Descriptor& type);
  [[nodiscard]] const Entry* Lookup(MessageDirection direction, int id) const;

  google::protobuf::MessageFactory* factory_;
  std::unordered_map<int, Entry> clientToServer_;
  std::unordered_map<int, Entry> serverToClient_;
  std::unordered_map<const google::protobuf::Descriptor*, MessageKey> keys_;
  std::vector<std::string> conflicts_;
};

// "CS" or "SC", as the ids are written in logs.
[[nodiscard]] std::string_view DirectionPrefix(MessageDirection direction);
