/*
 * Serves a configuration file and collects event batches over HTTP. Start opens the database,
 * registers the routes, binds the port and only then launches the listening thread; Stop undoes
 * the last part and keeps database and port for the next Start. A joinable thread_ is what counts
 * as running, so each path that ends serving must join it.
 */
#include "platform/devserver/DevServer.h"

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/devserver/EventBatch.h"

namespace devserver {
namespace {

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

}  // namespace

DevServer::DevServer(DevServerSettings settings) : settings_(std::move(settings)), port_(settings_.port) {}

DevServer::~DevServer() {
  Stop();
}

std::string DevServer::BaseUrl() const {
  return "http://" + settings_.host + ":" + std::to_string(port_);
}

bool DevServer::Start(std::string& error) {
  if (running()) return true;
  if (!database_) {
    database_ = CollectorDatabase::Open(settings_.database, error);
    if (!database_) return false;
  }
  auto server = std::make_unique<httplib::Server>();
  server->set_payload_max_length(settings_.maxBodyBytes);
  Route(*server);
  // An ephemeral port replaces the 0 in port_, so a Start after Stop takes the other branch and
  // binds the same number.
  if (port_ == 0) {
    port_ = server->bind_to_any_port(settings_.host);
    // A failed bind returns a negative number; back at 0, it is reported below and a later Start
    // can pick again.
    if (port_ < 0) port_ = 0;
  } else if (!server->bind_to_port(settings_.host, port_)) {
    error = "cannot listen on " + BaseUrl();
    return false;
  }
  if (port_ == 0) {
    error = "cannot listen on " + settings_.host;
    return false;
  }
  server_ = std::move(server);
  // Bound before the thread starts: connections wait in the backlog until it accepts them. Stop
  // only works on a running server, so wait until the loop runs (or has given up).
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // The flag is shared by copy, so it outlives whichever side finishes first. The raw server
  // pointer stays valid because the thread is joined before server_ is reset.
  thread_ = std::thread([server = server_.get(), finished] {
    server->listen_after_bind();
    *finished = true;
  });
  while (!server_->is_running() && !*finished) std::this_thread::yield();
  if (*finished) {
    thread_.join();
    server_.reset();
    error = "cannot serve on " + BaseUrl();
    return false;
  }
  return true;
}

void DevServer::Stop() {
  if (!running()) return;
  server_->stop();
  // Joining comes before the reset, as the thread is still inside the server's listen call.
  thread_.join();
  server_.reset();
}

void DevServer::Route(httplib::Server& server) {
  server.Get("/config", [this](const httplib::Request&, httplib::Response& response) {
    std::ifstream file(settings_.configFile, std::ios::binary);
    if (!file) {
      Answer(response, 404, {{"error", "no remote configuration file at " + settings_.configFile.string()}});
      return;
    }
    response.set_content(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
                         "application/json");
  });

  // Start opens the database before it calls Route, so database_ is set whenever this handler
  // runs.
  server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
    EventBatch batch;
    std::string error;
    if (!EventBatch::Parse(request.body, batch, error)) {
      Answer(response, 400, {{"error", error}});
      return;
    }
    switch (database_->StoreBatch(batch.id, batch.stream, batch.events, error)) {
      case CollectorDatabase::Result::Stored:
        Answer(response, 200, {{"stored", batch.events.size()}});
        break;
      // Also a 200: the events are already stored, so a repeated request has succeeded.
      case CollectorDatabase::Result::Duplicate:
        Answer(response, 200, {{"duplicate", true}});
        break;
      case CollectorDatabase::Result::Failed:
        Answer(response, 500, {{"error", error}});
        break;
    }
  });
}

}  // namespace devserver
