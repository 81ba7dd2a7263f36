/*
 * Hashes, compares and shortens identifying text and picks one value out of a cookie header;
 * SameSecret and HashHex both build on Sha256, and nothing here keeps state between calls.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

namespace tornel_server {
namespace {

std::array<unsigned char, 32> Sha256(std::string_view text) {
  std::array<unsigned char, 32> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool SameSecret(std::string_view given, std::string_view expected) {
  const auto a = Sha256(given), b = Sha256(expected);
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::size_t end = header.find(';');
    // With no ';' left, end is npos and substr takes the whole rest, so the last pair is still
    // looked at before the loop breaks.
    const std::string_view pair = Trim(header.substr(0, end));
    const std::size_t eq = pair.find('=');
    // The first match wins, and only the first '=' splits, so "a=b=c" yields "b=c" for a.
    if (eq != std::string_view::npos && Trim(pair.substr(0, eq)) == name) return std::string(Trim(pair.substr(eq + 1)));
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::string HashHex(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : Sha256(text)) {
    // High half first: byte 0x3f becomes "3f".
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::string LogTag(std::string_view deviceKey) { return std::string(deviceKey.substr(0, 12)); }

}  // namespace tornel_server
