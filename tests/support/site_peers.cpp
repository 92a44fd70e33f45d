/*
 * Turns the route table into a JSON file and starts fake_site.py with that file and a log path.
 * Requests parses the log one JSON object per line. FakeFtp gets a created home directory and a
 * log path, and Commands returns that log as lines. File names never repeat within a directory, so
 * several peers can share one test directory.
 */
#include "support/site_peers.h"

#include <simdjson.h>

#include <fstream>

#include "platform/json_writer.h"

namespace zy::test {

namespace {

// Returns the first name stem+i that does not exist yet. With site-log-0 already present, the next
// FakeSite gets site-log-1.
std::filesystem::path Fresh(const std::filesystem::path& directory, const std::string& stem) {
  for (int i = 0;; ++i) {
    std::filesystem::path p = directory / (stem + std::to_string(i));
    if (!std::filesystem::exists(p)) return p;
  }
}

std::filesystem::path FreshDirectory(const std::filesystem::path& directory, const std::string& stem) {
  std::filesystem::path p = Fresh(directory, stem);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace

// The log name is chosen before the routes file is written, so neither file can take the other's
// name.
FakeSite::FakeSite(const std::filesystem::path& directory, const std::map<std::string, Route>& routes)
    : log_(Fresh(directory, "site-log-")) {
  JsonWriter j;
  j.BeginObject();
  for (const auto& [path, r] : routes) {
    j.Key(path).BeginObject();
    // Each route becomes an object of status, body, cookie, needed cookie, charset, delay and
    // headers, keyed by its path.
    j.Key("status").Int(r.status).Key("body").String(r.body).Key("cookie").String(r.cookie);
    j.Key("need_cookie").String(r.needCookie).Key("charset").String(r.charset);
    j.Key("delay").Int(r.delay);
    j.Key("headers").BeginObject();
    for (const auto& [name, value] : r.headers) j.Key(name).String(value);
    j.EndObject().EndObject();
  }
  j.EndObject();
  std::filesystem::path file = Fresh(directory, "site-routes-");
  // The temporary stream is flushed and closed at the end of this statement, before the peer
  // starts and reads the file.
  std::ofstream(file) << j.str();
  // The peer is held by pointer because it can only start after the routes file exists, which
  // happens after member initialisation.
  peer_ =
      std::make_unique<PeerProcess>(kPeers / "fake_site.py", std::vector<std::string>{log_.string(), file.string()});
}

std::vector<SiteRequest> FakeSite::Requests() const {
  std::vector<SiteRequest> out;
  std::ifstream in(log_);
  simdjson::dom::parser parser;
  for (std::string line; std::getline(in, line);) {
    simdjson::dom::element e = parser.parse(line);
    SiteRequest r;
    r.method = std::string(std::string_view(e["method"]));
    r.path = std::string(std::string_view(e["path"]));
    // The body was logged byte for byte as Latin-1.
    std::string_view latin(e["body"]);
    for (size_t i = 0; i < latin.size();) {
      auto c = static_cast<unsigned char>(latin[i]);
      if (c < 0x80) {
        r.body += latin[i++];
      } else {
        // A byte of 0x80 or above arrives as two UTF-8 bytes. The lead byte's low two bits become
        // the top bits, so C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        r.body += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(latin[i + 1]) & 0x3F));
        i += 2;
      }
    }
    for (auto [name, value] : simdjson::dom::object(e["headers"]))
      r.headers[std::string(name)] = std::string(std::string_view(value));
    out.push_back(std::move(r));
  }
  return out;
}

// Only the home directory is created here; the log is just a fresh name for the peer to write to.
FakeFtp::FakeFtp(const std::filesystem::path& directory, const std::string& user, const std::string& password)
    : home_(FreshDirectory(directory, "ftp-home-")),
      log_(Fresh(directory, "ftp-log-")),
      peer_(kPeers / "fake_ftp.py", {home_.string(), log_.string(), user, password}) {}

std::vector<std::string> FakeFtp::Commands() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zy::test
