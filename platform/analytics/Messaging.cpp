/*
 * Keeps a random token in a file and hands it to a handler through the main thread queue. Token
 * answers from memory first, then from the file, and makes a new token when both are empty.
 */
#include "platform/analytics/Messaging.h"

#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "platform/analytics/MainThreadQueue.h"

namespace platform {

Messaging::Messaging(std::filesystem::path folder, MainThreadQueue& mainThread)
    : folder_(std::move(folder)), mainThread_(mainThread) {}

std::string Messaging::Token() {
  if (!token_.empty()) return token_;
  const std::filesystem::path file = folder_ / "messaging-token";
  if (std::ifstream in(file); in && std::getline(in, token_) && !token_.empty()) return token_;
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  // 32 digits of 4 bits each give 128 random bits.
  for (int i = 0; i < 32; ++i) token_.push_back(kHex[device() & 0xF]);
  // If the token cannot be written, it still serves this run, and the next run makes another.
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::ofstream(file, std::ios::trunc) << token_ << '\n';
  return token_;
}

void Messaging::SetTokenHandler(std::function<void(const std::string&)> handler) {
  if (!handler) return;
  // The token is captured by value, so the posted call does not touch this object.
  mainThread_.Post([handler = std::move(handler), token = Token()] { handler(token); });
}

void Messaging::SetMessageHandler(std::function<void(const MessagingMessage&)> handler) {
  onMessage_ = std::move(handler);
}

}  // namespace platform
