#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace sandbox {

struct Role;

// The saved form of a role: every field of the role and of its parts as
// JSON under a version number, written as CBOR (binary JSON, RFC 8949) so
// that the messages the role holds (pieces, pets, mails) go in as their
// serialized bytes: a long-played role is written at every request that
// changes it, and text would cost it several times as much. RoleForm.cpp
// lists the fields, one line per struct: a new field of a role struct goes
// into its struct's line there, and a saved form written before it reads
// back with the field's default. Any thread.
namespace RoleForm {

// Raised only for a change older forms cannot be read by; a form of a
// later version than this is refused.
inline constexpr int kVersion = 1;

[[nodiscard]] std::string Write(const Role& role);
// The role of a saved form; why not when the bytes are no saved form of
// this version or earlier, or a value has the wrong kind.
[[nodiscard]] platform::Result<Role> Read(std::string_view form);

}  // namespace RoleForm
}  // namespace sandbox
