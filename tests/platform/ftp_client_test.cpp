// The FTP client against a real server on 127.0.0.1: what a session stores and
// how it fails.

#include "platform/ftp_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/curl_ftp_client.h"
#include "support/site_peers.h"
#include "support/test_support.h"

namespace zy {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class FtpClientTest : public ::testing::Test {
 protected:
  // Builds an upload to host as user brewer, with short time-outs so that a dead server fails
  // fast. It carries two files: a text with both CRLF and bare LF line ends plus non-ASCII
  // letters, and 512 bytes that hold every byte value twice. A transfer that rewrote line ends or
  // any byte would change what the server stores.
  FtpUpload Upload(const std::string& host, const std::string& password) {
    FtpUpload u;
    u.host = host;
    u.user = "brewer";
    u.password = password;
    u.connectTimeout = 2000ms;
    u.totalTimeout = 5000ms;
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    u.files = {{"r210108143005.xml", "<recipe>\r\nПиво\n</recipe>\r\n"}, {"j210108143005.jpg", binary + binary}};
    return u;
  }
  test::TempDir dir;
  CurlFtpClient client;
};

TEST_F(FtpClientTest, StoresEveryFileByteForByteInOneLoggedInPassiveBinarySession) {
  test::FakeFtp server(dir.path(), "brewer", "hops&malt");
  FtpUpload upload = Upload(server.host(), "hops&malt");
  client.Store(upload);
  // Each stored file must match the sent bytes exactly, so the text file's mixed line ends and the
  // binary file's bytes both catch any transfer in text mode.
  for (const auto& [name, bytes] : upload.files) EXPECT_EQ(test::ReadFile(server.home() / name), bytes) << name;
  std::vector<std::string> commands = server.Commands();
  // The server's command log is checked only for which commands are in it, not for their order.
  EXPECT_THAT(commands, Contains("AUTH TLS")) << "encryption is asked for first";
  EXPECT_THAT(commands, Contains("USER brewer"));
  EXPECT_THAT(commands, Contains("TYPE I"));
  EXPECT_THAT(commands, Contains(::testing::AnyOf("EPSV", "PASV")));
  // Only passive mode may open the data connection; any active PORT command fails the test.
  EXPECT_THAT(commands, Not(Contains("PORT")));
  // A single USER command shows that both files went through one log-in rather than one session
  // per file.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER brewer"), 1) << "one log-in for both files";
  EXPECT_THAT(commands, Contains("STOR r210108143005.xml"));
  EXPECT_THAT(commands, Contains("STOR j210108143005.jpg"));
}

TEST_F(FtpClientTest, FailuresThrowTheTransportsText) {
  test::FakeFtp server(dir.path(), "brewer", "hops&malt");
  // The three failures are a wrong password, a port nothing listens on, and a host text carrying a
  // path. Each must throw FtpError whose message contains the given piece of transport text.
  struct Case {
    std::string host, password, error;
  } cases[] = {
      {server.host(), "wrong", "Access denied"},
      {"127.0.0.1:" + std::to_string(test::UnusedPort()), "hops&malt", "127.0.0.1"},
      {"127.0.0.1:21/../etc", "hops&malt", "не подходит"},
  };
  for (const Case& c : cases) {
    try {
      client.Store(Upload(c.host, c.password));
      ADD_FAILURE() << c.host << " succeeded";
    } catch (const FtpError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.host;
    }
  }
  // No failed attempt may leave the first file on the server, not even the one that logged in with
  // a wrong password.
  EXPECT_FALSE(std::filesystem::exists(server.home() / "r210108143005.xml"));
}

}  // namespace
}  // namespace zy
