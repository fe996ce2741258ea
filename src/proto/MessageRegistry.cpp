/*
 * Maps message ids to protobuf types, and types back to ids, from options set in the schema.
 * Generated builds one registry from the linked schema files; Build passes every top-level message
 * to Index, which reads its ids, and Claim enters it in the table of its direction. Clashes do not
 * stop the build but are collected in conflicts_. Lookups then go through the tables: New creates
 * a message from the stored prototype, and Parse fills it from bytes.
 */
#include "proto/MessageRegistry.h"

#include <algorithm>
#include <limits>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/message.h>

#include "proto/client/MessageType.pb.h"

namespace {

namespace pb = google::protobuf;
namespace msg = com::halcyon::protomsg;

constexpr std::string_view kSchemaPackage = "com.halcyon.protomsg";

// Every schema file linked into the program. The generated database knows them all,
// the pool only those someone has asked for, so the names come from the database.
std::vector<const pb::FileDescriptor*> GeneratedSchemaFiles() {
  std::vector<std::string> names;
  pb::DescriptorPool::internal_generated_database()->FindAllFileNames(&names);
  // The first type to claim an id keeps it, so a fixed file order makes the winner and the
  // conflict texts the same on every run.
  std::sort(names.begin(), names.end());
  std::vector<const pb::FileDescriptor*> files;
  for (const std::string& name : names) {
    // Asking by name makes the pool build the file's descriptor if it has not done so yet.
    const pb::FileDescriptor* file = pb::DescriptorPool::generated_pool()->FindFileByName(name);
    if (file != nullptr && file->package() == kSchemaPackage) {
      files.push_back(file);
    }
  }
  return files;
}

}  // namespace

std::string_view DirectionPrefix(MessageDirection direction) {
  return direction == MessageDirection::ClientToServer ? "CS" : "SC";
}

const MessageRegistry& MessageRegistry::Generated() {
  // Built on the first call, and once even if several threads arrive together.
  static const MessageRegistry registry = [] {
    const std::vector<const pb::FileDescriptor*> files = GeneratedSchemaFiles();
    return Build(files, *pb::MessageFactory::generated_factory());
  }();
  return registry;
}

// The registry keeps pointers to the descriptors and to the factory, so both must outlive it.
MessageRegistry MessageRegistry::Build(std::span<const pb::FileDescriptor* const> files,
                                       pb::MessageFactory& factory) {
  MessageRegistry registry(factory);
  for (const pb::FileDescriptor* file : files) {
    // The schema declares every message at the top level.
    for (int i = 0; i < file->message_type_count(); ++i) {
      registry.Index(*file->message_type(i));
    }
  }
  return registry;
}

// An id equal to its enum's ERROR value counts as not set, and a type with no id at all is left
// out without a conflict. A server-to-server id is reported but does not keep the type from being
// entered under its other id.
void MessageRegistry::Index(const pb::Descriptor& type) {
  const pb::MessageOptions& options = type.options();
  const int clientId = options.GetExtension(msg::cs_message_type);
  const int serverId = options.GetExtension(msg::sc_message_type);
  if (options.GetExtension(msg::ss_message_type) != msg::SS_ERROR) {
    conflicts_.push_back(type.full_name() + " carries a server-to-server id");
  }
  // With both ids set there is no telling which is meant, so the type is entered under neither.
  if (clientId != msg::CS_ERROR && serverId != msg::SC_ERROR) {
    conflicts_.push_back(type.full_name() + " carries ids of both directions");
    return;
  }
  if (clientId != msg::CS_ERROR) {
    Claim({MessageDirection::ClientToServer, clientId}, type);
  } else if (serverId != msg::SC_ERROR) {
    Claim({MessageDirection::ServerToClient, serverId}, type);
  }
}

// The first claim wins. If A holds CS 7 and B claims CS 7 too, B is reported and gets no entry in
// keys_, so IdOf finds nothing for B. SC 7 stays free, as each direction has its own table.
void MessageRegistry::Claim(MessageKey key, const pb::Descriptor& type) {
  auto& table = key.direction == MessageDirection::ClientToServer ? clientToServer_ : serverToClient_;
  const auto [it, added] = table.try_emplace(key.id, Entry{&type, nullptr});
  if (!added) {
    conflicts_.push_back(type.full_name() + " claims " + std::string(DirectionPrefix(key.direction)) +
                         " " + std::to_string(key.id) + ", already taken by " +
                         it->second.type->full_name());
    return;
  }
  // Filled in only after the id is won, so the factory is not asked for a type that lost.
  it->second.prototype = factory_->GetPrototype(&type);
  keys_.emplace(&type, key);
}

const MessageRegistry::Entry* MessageRegistry::Lookup(MessageDirection direction, int id) const {
  const auto& table = direction == MessageDirection::ClientToServer ? clientToServer_ : serverToClient_;
  const auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}

// Compares descriptor addresses, not names: a type of the same name from another descriptor pool
// is not found.
std::optional<MessageKey> MessageRegistry::IdOf(const pb::Descriptor& type) const {
  const auto it = keys_.find(&type);
  if (it == keys_.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::optional<MessageKey> MessageRegistry::IdOf(const pb::Message& message) const {
  return IdOf(*message.GetDescriptor());
}

const pb::Descriptor* MessageRegistry::Find(MessageDirection direction, int id) const {
  const Entry* entry = Lookup(direction, id);
  return entry == nullptr ? nullptr : entry->type;
}

const pb::Message* MessageRegistry::Prototype(MessageDirection direction, int id) const {
  const Entry* entry = Lookup(direction, id);
  return entry == nullptr ? nullptr : entry->prototype;
}

// Returns null for an unknown id; otherwise an empty message that the caller owns.
std::unique_ptr<pb::Message> MessageRegistry::New(MessageDirection direction, int id) const {
  const pb::Message* prototype = Prototype(direction, id);
  if (prototype == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<pb::Message>(prototype->New());
}

// Yields either a message or an error text, never a half-filled message: when parsing fails, what
// was read so far is dropped.
ParsedMessage MessageRegistry::Parse(MessageDirection direction, int id,
                                     std::span<const std::uint8_t> body) const {
  std::unique_ptr<pb::Message> message = New(direction, id);
  if (message == nullptr) {
    return {nullptr, "no message has id " + std::string(DirectionPrefix(direction)) + " " +
                         std::to_string(id)};
  }
  // ParseFromArray takes an int, so the size is checked before the cast: 3221225472 bytes exceed
  // the limit of 2147483647 and would otherwise turn negative. An empty body is not refused here;
  // protobuf reads it as a message with no fields set.
  if (body.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !message->ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    return {nullptr, "body of " + std::to_string(body.size()) + " bytes does not parse as " +
                         Describe(direction, id)};
  }
  return {std::move(message), {}};
}

// Views the same bytes as unsigned without copying them.
ParsedMessage MessageRegistry::Parse(MessageDirection direction, int id, std::string_view body) const {
  return Parse(direction, id,
               std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

// For log and error texts: a type named Login with id 7 gives "Login (CS 7)", an id nobody claimed
// gives "unknown CS 7".
std::string MessageRegistry::Describe(MessageDirection direction, int id) const {
  const std::string key = std::string(DirectionPrefix(direction)) + " " + std::to_string(id);
  const pb::Descriptor* type = Find(direction, id);
  return type == nullptr ? "unknown " + key : type->name() + " (" + key + ")";
}

std::size_t MessageRegistry::Count(MessageDirection direction) const {
  return direction == MessageDirection::ClientToServer ? clientToServer_.size() : serverToClient_.size();
}
