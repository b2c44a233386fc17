/*
 * Runs one libcurl transfer per call and reports it as an HttpResponse, with transport failures
 * given as error text. Get and Post both end in Perform, which sets up a new handle and lends the
 * callbacks an Exchange that points at the response and the abort flag. While Perform blocks,
 * OnHeader and OnBody fill the response and OnProgress can stop the transfer.
 */
#include "platform/analytics/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// Without this, the first curl_easy_init would initialise libcurl itself, which several threads
// must not do at once. call_once also makes a second thread wait until the first has finished.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Both pointers are borrowed for the length of one transfer; abort may be null.
struct Exchange {
  HttpResponse* response;
  const std::atomic<bool>* abort;
};

// A body can arrive in several pieces, hence the append. Returning anything but the full byte
// count makes libcurl fail the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<Exchange*>(user)->response->body.append(data, size * count);
  return size * count;
}

// Receives one header line per call. Header names ignore case, so the name is lowered before
// comparing. "Retry-After: 120" leaves " 120" and the line end, from which strtol skips the space
// and reads 120.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  const std::string_view line(data, size * count);
  constexpr std::string_view kName = "retry-after:";
  if (line.size() > kName.size()) {
    std::string lower(line.substr(0, kName.size()));
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == kName) {
      // The buffer from libcurl is not null-terminated, and strtol needs a terminated copy.
      const std::string value(line.substr(kName.size()));
      char* end = nullptr;
      const long seconds = std::strtol(value.c_str(), &end, 10);
      // Only the seconds form; an HTTP date is left to the default backoff.
      if (end != value.c_str() && seconds >= 0)
        static_cast<Exchange*>(user)->response->retryAfterSeconds = seconds;
    }
  }
  return size * count;
}

// A non-zero return makes libcurl end the transfer with an error, which Perform reports as not
// reached. The flag is seen at the next progress call, not at once.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const std::atomic<bool>* abort = static_cast<Exchange*>(user)->abort;
  return abort != nullptr && abort->load() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// The flag is kept as a pointer, so it must outlive the client.
HttpClient::HttpClient(HttpTimeouts timeouts, const std::atomic<bool>* abort)
    : timeouts_(timeouts), abort_(abort) {
  GlobalInit();
}

HttpResponse HttpClient::Get(const std::string& url) const {
  return Perform(url, nullptr, {}, {});
}

HttpResponse HttpClient::Post(const std::string& url, std::string_view body, std::string_view contentType,
                              std::string_view idempotencyKey) const {
  return Perform(url, &body, contentType, idempotencyKey);
}

HttpResponse HttpClient::Perform(const std::string& url, const std::string_view* body,
                                 std::string_view contentType, std::string_view idempotencyKey) const {
  HttpResponse response;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    response.error = "cannot start an HTTP request";
    return response;
  }
  Exchange exchange{&response, abort_};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // Only plain and secure HTTP: a configured address must not reach files or other protocols.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMillis);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeouts_.totalMillis);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &exchange);
  // libcurl calls the progress function only with this set to 0; otherwise the abort flag would go
  // unread.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

  std::unique_ptr<curl_slist, ListDeleter> headers;
  const auto addHeader = [&headers](const std::string& header) {
    // The append takes the old head, null for the first header, and returns the head to keep, so
    // ownership is given up and taken back.
    headers.reset(curl_slist_append(headers.release(), header.c_str()));
  };
  if (body != nullptr) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes, so the body must stay valid until the transfer ends. The
    // explicit size lets it hold zero bytes and lack a terminator.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    addHeader("Content-Type: " + std::string(contentType));
    if (!idempotencyKey.empty()) addHeader("Idempotency-Key: " + std::string(idempotencyKey));
    addHeader("Expect:");  // no 100-continue round trip
  }
  if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) {
    // libcurl does not fill the buffer for every error, hence the general text as a fallback.
    response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    // A transfer that broke off may have delivered part of a body, which must not pass for an
    // answer.
    response.body.clear();
    return response;
  }
  // Any HTTP status counts as reached, 404 and 500 included. Redirects are not followed, so a 301
  // comes back as it is.
  response.reached = true;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace platform
