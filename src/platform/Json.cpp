#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace platform {
namespace {

using nlohmann::ordered_json;

// Nesting deeper than this is refused: nothing this client reads comes close, and
// writing such a value back out would recurse once per level.
constexpr std::size_t kMaxDepth = 512;

// Builds the document from parser events. Unlike nlohmann's own builder (where a
// repeated name overwrites), a repeated name's value is skipped whole, nested
// containers included, so the first value stays.
class FirstWinsBuilder {
 public:
  explicit FirstWinsBuilder(ordered_json& root) : root_(root) {}

  bool null() { return Scalar(nullptr); }
  bool boolean(bool value) { return Scalar(value); }
  bool number_integer(ordered_json::number_integer_t value) { return Scalar(value); }
  bool number_unsigned(ordered_json::number_unsigned_t value) { return Scalar(value); }
  bool number_float(ordered_json::number_float_t value, const std::string&) { return Scalar(value); }
  bool string(std::string& value) { return Scalar(std::move(value)); }
  bool binary(ordered_json::binary_t& value) { return Scalar(ordered_json::binary(std::move(value))); }

  bool start_object(std::size_t) { return StartContainer(ordered_json::object()); }
  bool start_array(std::size_t) { return StartContainer(ordered_json::array()); }
  bool end_object() { return EndContainer(); }
  bool end_array() { return EndContainer(); }

  bool key(std::string& name) {
    if (skipDepth_ > 0) return true;
    if (stack_.back()->contains(name)) {
      skipNext_ = true;
    } else {
      pendingKey_ = std::move(name);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    error_ = error.what();
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  bool Scalar(ordered_json value) {
    if (skipDepth_ > 0) return true;
    if (skipNext_) {
      skipNext_ = false;
      return true;
    }
    Place(std::move(value));
    return true;
  }

  bool StartContainer(ordered_json value) {
    if (stack_.size() + skipDepth_ >= kMaxDepth) {
      error_ = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    if (skipDepth_ > 0 || skipNext_) {
      skipNext_ = false;
      ++skipDepth_;
      return true;
    }
    stack_.push_back(Place(std::move(value)));
    return true;
  }

  bool EndContainer() {
    if (skipDepth_ > 0) {
      --skipDepth_;
    } else {
      stack_.pop_back();
    }
    return true;
  }

  // Only the innermost open container ever grows, so the pointers on the stack to its
  // ancestors stay valid.
  ordered_json* Place(ordered_json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    ordered_json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    return &(parent[pendingKey_] = std::move(value));
  }

  ordered_json& root_;
  std::vector<ordered_json*> stack_;
  std::string pendingKey_;
  bool skipNext_ = false;
  std::size_t skipDepth_ = 0;
  std::string error_;
};

}  // namespace

Result<ordered_json> ParseJson(std::string_view text) {
  ordered_json root;
  FirstWinsBuilder builder(root);
  bool parsed = ordered_json::sax_parse(text.begin(), text.end(), &builder);
  if (!parsed) {
    return Result<ordered_json>::Fail(builder.Error().empty() ? "invalid JSON" : builder.Error());
  }
  return Result<ordered_json>::Ok(std::move(root));
}

std::string DumpJson(const ordered_json& value, int indent) {
  return value.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace platform
