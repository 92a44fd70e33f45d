#pragma once
// The fake project web site and FTP server (tests/peers/fake_site.py and
// fake_ftp.py) started on 127.0.0.1 for one test, with what they received.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/peer_process.h"

namespace zy::test {

// How the fake site answers one path (with its query).
struct Route {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers;
  std::string cookie;      // set with the answer
  std::string needCookie;  // the body goes only to requests carrying this cookie
  int delay = 0;           // seconds before answering
  std::string charset = "utf-8";
};

// One request as the fake site received it.
struct SiteRequest {
  std::string method, path, body;
  std::map<std::string, std::string> headers;
};

class FakeSite {
 public:
  FakeSite(const std::filesystem::path& directory, const std::map<std::string, Route>& routes);
  int port() const { return peer_->port(); }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port()); }
  std::vector<SiteRequest> Requests() const;

 private:
  std::filesystem::path log_;
  std::unique_ptr<PeerProcess> peer_;
};

class FakeFtp {
 public:
  FakeFtp(const std::filesystem::path& directory, const std::string& user, const std::string& password);
  int port() const { return peer_.port(); }
  std::string host() const { return "127.0.0.1:" + std::to_string(port()); }
  const std::filesystem::path& home() const { return home_; }
  // One line per command ("STOR r….xml"), the password hidden.
  std::vector<std::string> Commands() const;

 private:
  std::filesystem::path home_, log_;
  PeerProcess peer_;
};

}  // namespace zy::test
