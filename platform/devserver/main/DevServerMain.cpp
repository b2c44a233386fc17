// quimo_devserver: the development server of the outside services (remote configuration and the
// event collector), on this machine only.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/devserver/DevServer.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: quimo_devserver [--port N] [--host ADDRESS] [--config FILE] [--db FILE]\n"
               "  --port    port to listen on (default 8787; 0 picks a free one)\n"
               "  --host    address to listen on (default 127.0.0.1, this machine only)\n"
               "  --config  remote configuration served by GET /config\n"
               "            (default platform/devserver/remote_config.json)\n"
               "  --db      SQLite file that POST /events fills (default collector.db)\n");
}

}  // namespace

// Reads the options, starts the server and sleeps until a stop signal. Exit codes: 2 for a bad
// command line, 1 when the server cannot start, 0 after a signal.
int main(int argc, char** argv) {
  devserver::DevServerSettings settings;
  settings.port = 8787;
  settings.configFile = "platform/devserver/remote_config.json";
  settings.database = "collector.db";
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Each option needs a value, so a lone last argument, whatever it is, prints the usage.
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    // Steps over the value as well: for "--port 9000" i goes from 1 to 2, and the loop moves on to
    // 3.
    const char* value = argv[++i];
    if (option == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value, &end, 10);
      // The end check refuses trailing characters as in "80a"; a number too large for long is
      // clamped by strtol and fails the range check.
      if (*end != '\0' || port < 0 || port > 65535) {
        std::fprintf(stderr, "quimo_devserver: bad port '%s'\n", value);
        return 2;
      }
      settings.port = static_cast<int>(port);
    } else if (option == "--host") {
      settings.host = value;
    } else if (option == "--config") {
      settings.configFile = value;
    } else if (option == "--db") {
      settings.database = value;
    } else {
      Usage();
      return 2;
    }
  }

  // Block the stop signals before any thread starts, then wait for one here.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit this mask, so no server thread is ended by the signal; it stays pending until
  // sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  devserver::DevServer server(settings);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "quimo_devserver: %s\n", error.c_str());
    return 1;
  }
  // Printed after Start, so with --port 0 the address shows the port really bound.
  std::printf(
      "quimo_devserver on %s\n  GET  /config  serves %s\n  POST /events  stores into %s\n"
      "Run the game with QUIMO_REMOTE_CONFIG=%s/config QUIMO_COLLECTOR_URL=%s\n",
      server.BaseUrl().c_str(), settings.configFile.c_str(), settings.database.c_str(),
      server.BaseUrl().c_str(), server.BaseUrl().c_str());
  // Output to a pipe or file is buffered; without the flush the address could stay unseen while
  // the process waits.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
