/*
 * Fills a message through reflection and afterwards finds what is still unset. Fill starts the
 * recursion at depth 0; FillMessage picks one case per oneof and then the ordinary fields, and
 * FillField writes the values and calls FillMessage again for sub-messages. The counters next_ and
 * oneofTurn_ are shared by the whole recursion and carry on between calls. FirstUnsetField walks
 * the same structure without changing it, so it can be run on a copy parsed back from bytes.
 */
#include "MessageFiller.h"
#include "WireBytes.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

constexpr int kRepeatCount = 2;
// The schema has no recursive messages; the limit only guards against a future one.
constexpr int kMaxDepth = 8;
using wire::kAbove53Bits;

}  // namespace

// Repeated fields are appended to and not cleared, so a message that already holds entries ends up
// with more than kRepeatCount of them.
void MessageFiller::Fill(Message& message) { FillMessage(message, 0); }

void MessageFiller::FillMessage(Message& message, int depth) {
  const auto* descriptor = message.GetDescriptor();
  for (int i = 0; i < descriptor->oneof_decl_count(); ++i) {
    const auto* oneof = descriptor->oneof_decl(i);
    // The remainder keeps the growing turn inside the case list: turn 4 of a oneof with 3 cases
    // picks index 1.
    FillField(message, oneof->field(oneofTurn_++ % oneof->field_count()), depth);
  }
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const auto* field = descriptor->field(i);
    // Members of a oneof are skipped here, because setting another one would clear the case chosen
    // above.
    if (field->real_containing_oneof() == nullptr) FillField(message, field, depth);
  }
}

void MessageFiller::FillField(Message& message, const FieldDescriptor* field, int depth) {
  const Reflection* reflection = message.GetReflection();
  const int count = field->is_repeated() ? kRepeatCount : 1;
  for (int n = 0; n < count; ++n) {
    const int64_t serial = next_++;
    // Every third number is negative, so sign extension is exercised too.
    const int64_t sign = serial % 3 == 0 ? -1 : 1;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: {
        // Serial 3 gives -21 and serial 4 gives 28.
        const auto value = static_cast<int32_t>(sign * serial * 7);
        field->is_repeated() ? reflection->AddInt32(&message, field, value)
                             : reflection->SetInt32(&message, field, value);
        break;
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        // Beyond 2^53 a double cannot hold each integer, so a detour through one would show up as
        // a changed value.
        const int64_t value = sign * (kAbove53Bits + serial);
        field->is_repeated() ? reflection->AddInt64(&message, field, value)
                             : reflection->SetInt64(&message, field, value);
        break;
      }
      case FieldDescriptor::CPPTYPE_BOOL:
        field->is_repeated() ? reflection->AddBool(&message, field, true)
                             : reflection->SetBool(&message, field, true);
        break;
      case FieldDescriptor::CPPTYPE_STRING: {
        const std::string value = "名字" + std::to_string(serial);
        field->is_repeated() ? reflection->AddString(&message, field, value)
                             : reflection->SetString(&message, field, value);
        break;
      }
      case FieldDescriptor::CPPTYPE_ENUM: {
        // The last enumerator, unless that is the zero default: an enum with a single
        // name then gets an unnamed value, which an open proto3 enum must carry.
        const auto* type = field->enum_type();
        const int last = type->value(type->value_count() - 1)->number();
        const int value = last != 0 ? last : 1;
        field->is_repeated() ? reflection->AddEnumValue(&message, field, value)
                             : reflection->SetEnumValue(&message, field, value);
        break;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        // A message field at the limit stays unset, and FirstUnsetField would then name it.
        if (depth < kMaxDepth) {
          // The parent owns the child. Creating it already marks the field as present, even if the
          // child has no fields to fill.
          Message* child = field->is_repeated() ? reflection->AddMessage(&message, field)
                                                : reflection->MutableMessage(&message, field);
          FillMessage(*child, depth + 1);
        }
        break;
      default:
        // uint, float and double fields do not occur in this schema.
        break;
    }
  }
}

std::string MessageFiller::FirstUnsetField(const Message& message) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const auto* field = descriptor->field(i);
    if (field->real_containing_oneof() != nullptr) continue;
    // For a plain proto3 scalar, HasField is true only when the value differs from the default,
    // which is why the filler must not write defaults.
    if (field->is_repeated() ? reflection->FieldSize(message, field) == 0
                             : !reflection->HasField(message, field)) {
      return field->full_name();
    }
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    const int count = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
    for (int n = 0; n < count; ++n) {
      const Message& child = field->is_repeated()
                                 ? reflection->GetRepeatedMessage(message, field, n)
                                 : reflection->GetMessage(message, field);
      std::string unset = FirstUnsetField(child);
      if (!unset.empty()) return unset;
    }
  }
  return {};
}
