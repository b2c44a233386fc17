#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace platform {

class MainThreadQueue;

/// A message from the messaging service.
struct MessagingMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

/// The messaging service client. Its registration token is this install's own id (made once, kept
/// in the data folder). This desktop platform has no push channel, so no message ever arrives; the
/// handler is kept for the platforms that have one. Handlers run on the main thread. Main thread only.
class Messaging {
 public:
  Messaging(std::filesystem::path folder, MainThreadQueue& mainThread);

  /// `handler` receives the token on the main thread, from the next drain on.
  void SetTokenHandler(std::function<void(const std::string&)> handler);
  void SetMessageHandler(std::function<void(const MessagingMessage&)> handler);

 private:
  std::string Token();

  std::filesystem::path folder_;
  MainThreadQueue& mainThread_;
  std::string token_;
  std::function<void(const MessagingMessage&)> onMessage_;
};

}  // namespace platform
