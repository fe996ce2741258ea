#include "app/Encrypter.h"

#include <algorithm>
#include <vector>

#include "app/ClientConfig.h"

std::string& Encrypter::TableKey() {
  static std::string key;
  return key;
}

void Encrypter::Configure(const ClientConfig& config) { TableKey() = config.tableKey; }

const std::string& Encrypter::cbKeys() { return TableKey(); }

void Encrypter::EncodeXor(std::span<uint8_t> buffer, std::string_view key) {
  if (buffer.empty() || key.empty()) return;
  // The key stream laid out once, as many whole periods as fit a run, so the
  // buffer is XORed a run at a time with no division per byte. Position n of
  // each period repeats key byte 0.
  const std::size_t period = key.size() + 1;
  constexpr std::size_t kRunBytes = 1024;
  const std::size_t periods = std::max<std::size_t>(1, kRunBytes / period);
  std::vector<uint8_t> stream(period * periods);
  for (std::size_t p = 0; p < periods; ++p) {
    uint8_t* at = stream.data() + p * period;
    std::copy(key.begin(), key.end(), at);
    at[key.size()] = static_cast<uint8_t>(key[0]);
  }
  const std::size_t run = stream.size();
  for (std::size_t start = 0; start < buffer.size(); start += run) {
    const std::size_t length = std::min(run, buffer.size() - start);
    uint8_t* bytes = buffer.data() + start;
    for (std::size_t i = 0; i < length; ++i) bytes[i] ^= stream[i];
  }
}

void Encrypter::EncodeXor(std::string& buffer, std::string_view key) {
  EncodeXor(std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()), key);
}
