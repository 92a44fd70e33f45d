/*
 * Starts a Python peer with its standard output piped back, reads the single "port N" line it
 * prints, and ends the process when the object goes. UnusedPort lets the kernel pick a free
 * loopback port and then releases it. FakeController passes a per-mode log file to its peer and
 * reads that log back on request.
 */
#include "support/peer_process.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

extern char** environ;

namespace zy::test {

PeerProcess::PeerProcess(const std::filesystem::path& script, const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and the child closes the read end it
  // does not use.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> words = {"/usr/bin/python3", script.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its copy of the write end, so a peer that exits makes read() return 0
  // instead of waiting forever.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + script.string());
  }
  // The first line, "port N", within a generous bound; a peer that never
  // starts fails the test instead of hanging it.
  std::string line;
  // Each byte waits up to 20 seconds; the loop ends at the first newline, on a timeout or on end
  // of file.
  pollfd fd{out[0], POLLIN, 0};
  char c = 0;
  while (line.find('\n') == std::string::npos && poll(&fd, 1, 20000) > 0 && read(out[0], &c, 1) == 1) line += c;
  close(out[0]);
  // rfind at position 0 checks for the prefix only; a peer that fails it is killed and reaped so
  // no process is left behind.
  if (line.rfind("port ", 0) != 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error(script.string() + " did not start: " + line);
  }
  // Skips the five characters of "port "; for "port 40123\n", stoi stops at the newline and gives
  // 40123.
  port_ = std::stoi(line.substr(5));
}

PeerProcess::~PeerProcess() {
  if (pid_ <= 0) return;
  // The peer is asked to stop, then waited for, so it has exited before its log and temporary
  // directory are read or removed.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

int UnusedPort() {
  // The address is zero-filled, so it binds to port 0 and the kernel assigns a free port, which
  // getsockname reports. Once the socket is closed, nothing listens there.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  close(s);
  return ntohs(address.sin_port);
}

FakeController::FakeController(const std::filesystem::path& directory, const std::string& mode)
    : log_(directory / ("requests-" + mode + ".log")), peer_(kPeers / "fake_controller.py", {log_.string(), mode}) {}

// The log is read at call time, so it shows every request logged up to that moment.
std::vector<std::string> FakeController::Requests() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zy::test
