#pragma once
// Test peers: real servers on 127.0.0.1 started by the test itself from the
// scripts in tests/peers, stopped when the test ends.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zy::test {

inline const std::filesystem::path kPeers = ZY_PEERS;

// Starts `/usr/bin/python3 script args…` and waits for its first line,
// "port N". The process is ended with the object.
class PeerProcess {
 public:
  PeerProcess(const std::filesystem::path& script, const std::vector<std::string>& args);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens: a connection there is refused.
int UnusedPort();

// The fake controller (tests/peers/fake_controller.py) answering in `mode`
// ("ok", "error", "silent", "big"), with the requests it received.
class FakeController {
 public:
  FakeController(const std::filesystem::path& directory, const std::string& mode);
  int port() const { return peer_.port(); }
  std::string address() const { return "127.0.0.1:" + std::to_string(port()); }
  // One line per request: "GET /path?query", a POST followed by its body.
  std::vector<std::string> Requests() const;

 private:
  std::filesystem::path log_;
  PeerProcess peer_;
};

}  // namespace zy::test
