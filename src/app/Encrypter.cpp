#include "app/Encrypter.h"

#include "app/ClientConfig.h"

std::string& Encrypter::TableKey() {
  static std::string key;
  return key;
}

void Encrypter::Configure(const ClientConfig& config) { TableKey() = config.tableKey; }

const std::string& Encrypter::cbKeys() { return TableKey(); }

void Encrypter::EncodeXor(std::span<uint8_t> buffer, std::string_view key) {
  if (buffer.empty() || key.empty()) return;
  const std::size_t cycle = key.size() + 1;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const std::size_t j = i % cycle;
    // Position n of each cycle repeats key byte 0.
    const auto keyByte = static_cast<uint8_t>(key[j == key.size() ? 0 : j]);
    buffer[i] = static_cast<uint8_t>(buffer[i] ^ keyByte);
  }
}

void Encrypter::EncodeXor(std::string& buffer, std::string_view key) {
  EncodeXor(std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()), key);
}
