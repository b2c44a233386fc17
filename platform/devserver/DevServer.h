#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/devserver/CollectorDatabase.h"

namespace httplib {
class Server;
}

namespace devserver {

struct DevServerSettings {
  /// Loopback by default: the server has no authentication, so it is for this machine only.
  std::string host = "127.0.0.1";
  /// 0: an ephemeral port (see port()).
  int port = 0;
  /// Served by GET /config, read afresh on every request (edit it while the server runs).
  std::filesystem::path configFile;
  /// Where POST /events stores what it collects.
  std::filesystem::path database;
  std::size_t maxBodyBytes = 1 << 20;
};

/// The development server of the outside services: GET /config answers the remote configuration
/// file, POST /events takes a batch {"batch": id, "stream": name, "events": [{"time", "name",
/// "params", "user"}, ...]} and stores it in the collector database, once per batch id. Answers:
/// 200 {"stored": n} or {"duplicate": true}; 400 for a malformed batch; 413 for a body above
/// maxBodyBytes; 500 when the database fails. Requests are served on the server's own threads.
class DevServer {
 public:
  explicit DevServer(DevServerSettings settings);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  /// Opens the database (first time) and starts serving. After a Stop it serves again on the same
  /// port. False, with `error` set, when the database or the port cannot be had.
  bool Start(std::string& error);
  /// Stops serving (clients then find nothing listening); the database stays open.
  void Stop();
  bool running() const { return thread_.joinable(); }

  int port() const { return port_; }
  /// "http://host:port".
  std::string BaseUrl() const;
  /// Null before the first successful Start.
  CollectorDatabase* Database() { return database_.get(); }

 private:
  void Route(httplib::Server& server);

  DevServerSettings settings_;
  int port_ = 0;
  std::unique_ptr<CollectorDatabase> database_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};

}  // namespace devserver
