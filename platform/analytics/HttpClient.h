#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// What came back from one request. `reached` is false when no HTTP answer arrived at all (no
/// network, refused, timed out, aborted); `status` is the HTTP status otherwise.
struct HttpResponse {
  bool reached = false;
  long status = 0;
  std::string body;
  std::string error;                      // why it was not reached, for the log
  std::optional<long> retryAfterSeconds;  // the Retry-After header, when it holds seconds
  bool Ok() const { return reached && status >= 200 && status < 300; }
};

/// Limits of one request, in milliseconds.
struct HttpTimeouts {
  long connectMillis = 5000;
  long totalMillis = 15000;
};

/// Blocking HTTP on libcurl, for the service worker threads (never the main thread). Each call is
/// one request on a fresh connection. A request gives up early once `abort` (when given) turns true.
class HttpClient {
 public:
  explicit HttpClient(HttpTimeouts timeouts = {}, const std::atomic<bool>* abort = nullptr);

  HttpResponse Get(const std::string& url) const;
  /// POST of `body` with the given content type and an optional "Idempotency-Key" header.
  HttpResponse Post(const std::string& url, std::string_view body, std::string_view contentType,
                    std::string_view idempotencyKey = {}) const;

 private:
  HttpResponse Perform(const std::string& url, const std::string_view* body, std::string_view contentType,
                       std::string_view idempotencyKey) const;

  HttpTimeouts timeouts_;
  const std::atomic<bool>* abort_;
};

}  // namespace platform
