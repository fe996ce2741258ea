/*
 * Makes and checks signed receipts. Sign writes the facts as JSON, encodes them and appends a MAC
 * over the encoded text; Verify goes the other way and decodes nothing until the MAC matches. Both
 * use the same Mac helper, so the two sides must agree on the secret and on the exact characters
 * signed. Each step of Verify that fails ends in nullopt, without telling the caller which one it
 * was.
 */
#include "StoreReceipt.h"

#include <nettle/base64.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <nettle/sha2.h>

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Json.h"

namespace sandbox {
namespace {

const uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::string Base64Url(std::string_view bytes) {
  base64_encode_ctx ctx;
  base64url_encode_init(&ctx);
  // Sized for the worst case: the first macro bounds what the update writes, the second leaves
  // room for the last group and its padding. The resize below cuts the text to what was really
  // written.
  std::string out(BASE64_ENCODE_LENGTH(bytes.size()) + BASE64_ENCODE_FINAL_LENGTH, '\0');
  std::size_t length = base64_encode_update(&ctx, out.data(), bytes.size(), Bytes(bytes));
  length += base64_encode_final(&ctx, out.data() + length);
  out.resize(length);
  return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  base64_decode_ctx ctx;
  base64url_decode_init(&ctx);
  std::vector<uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
  std::size_t length = out.size();
  // The update sets length to the bytes decoded, which can be fewer than the buffer holds; the
  // final call refuses text that ends in the middle of a group.
  if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) || !base64_decode_final(&ctx)) {
    return std::nullopt;
  }
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));
}

std::string Mac(std::string_view secret, std::string_view message) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, secret.size(), Bytes(secret));
  hmac_sha256_update(&ctx, message.size(), Bytes(message));
  std::array<uint8_t, SHA256_DIGEST_SIZE> digest{};
  hmac_sha256_digest(&ctx, digest.size(), digest.data());
  // The 32 digest bytes become 44 characters, padding included. Verify compares this text form, so
  // a received MAC is never decoded.
  return Base64Url(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

template <typename T>
bool Read(const nlohmann::ordered_json& object, const char* key, T& out) {
  const auto found = object.find(key);
  if (found == object.end()) return false;
  // The JSON type is tested before get, which would throw on a mismatch. A number written as 6.0
  // is a float and is refused; out is written only on success.
  if constexpr (std::is_same_v<T, std::string>) {
    if (!found->is_string()) return false;
  } else {
    if (!found->is_number_integer()) return false;
  }
  out = found->get<T>();
  return true;
}

}  // namespace

std::string StoreReceipt::Sign(std::string_view secret, const StoreReceiptFacts& facts) {
  nlohmann::ordered_json payload;
  payload["order"] = facts.orderId;
  payload["role"] = facts.roleId;
  payload["item"] = facts.itemId;
  payload["price"] = facts.price;
  payload["paid"] = facts.paidAt;
  // The MAC covers the encoded text, not the JSON, so Verify can check the characters as received
  // without having to rebuild identical JSON.
  const std::string signedPart = Base64Url(platform::DumpJson(payload));
  return signedPart + "." + Mac(secret, signedPart);
}

std::optional<StoreReceiptFacts> StoreReceipt::Verify(std::string_view secret, std::string_view receipt) {
  // Tested first, so that overlong text costs neither a hash nor a decode.
  if (receipt.size() > kMaxReceipt) return std::nullopt;
  // Neither the base64url alphabet nor its padding has a dot, so the first one ends the signed
  // part. A second dot would fall into the MAC and make the comparison fail.
  const std::size_t dot = receipt.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view signedPart = receipt.substr(0, dot);
  const std::string_view mac = receipt.substr(dot + 1);
  const std::string expected = Mac(secret, signedPart);
  // The sizes must be compared first, because memeql_sec reads expected.size() bytes from both
  // sides.
  if (mac.size() != expected.size() || !memeql_sec(mac.data(), expected.data(), expected.size())) return std::nullopt;
  // Signed by this store: what follows reads its own writing.
  const std::optional<std::string> json = FromBase64Url(signedPart);
  if (!json) return std::nullopt;
  const auto payload = platform::ParseJson(*json);
  if (!payload || !payload.Value().is_object()) return std::nullopt;
  StoreReceiptFacts facts;
  const nlohmann::ordered_json& object = payload.Value();
  if (!Read(object, "order", facts.orderId) || !Read(object, "role", facts.roleId) ||
      !Read(object, "item", facts.itemId) || !Read(object, "price", facts.price) ||
      !Read(object, "paid", facts.paidAt)) {
    return std::nullopt;
  }
  return facts;
}

}  // namespace sandbox
