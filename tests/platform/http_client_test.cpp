// The HTTP client against real servers on 127.0.0.1: what it sends, how it
// fails, and the limits it keeps. The address check and the encoding that keep
// outside texts from steering a request.

#include "platform/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/curl_http_client.h"
#include "support/peer_process.h"
#include "support/site_peers.h"
#include "support/test_support.h"

namespace zy {
namespace {

using namespace std::chrono_literals;
using test::FakeController;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Builds a plain http URL from the peer's address; target must begin with the path's slash.
std::string Url(const FakeController& peer, const std::string& target) { return "http://" + peer.address() + target; }

// A GET with 2-second connect and read time-outs, so a silent or absent server ends the test
// quickly.
HttpRequest Get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  r.connectTimeout = r.readTimeout = 2000ms;
  return r;
}

// Unreserved means letters, digits and - . _ ~. Every other byte, including each byte of a
// multi-byte UTF-8 letter, becomes % plus two upper-case hex digits, and a blank is %20, never +.
TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  struct Case {
    std::string_view text, encoded;
  } cases[] = {
      {"Pivo", "Pivo"},
      {"Yolka  svetloe", "Yolka%20%20svetloe"},
      {"-._~09AZaz", "-._~09AZaz"},
      {"a&b=c#d?e+f%g/h", "a%26b%3Dc%23d%3Fe%2Bf%25g%2Fh"},
      {"\r\n", "%0D%0A"},
      {"Пи", "%D0%9F%D0%B8"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
}

// Unlike PercentEncode, a blank becomes +, ~ is encoded as %7E and * is kept. Fields join with &
// and =, even when a value is empty, and no fields give an empty text.
TEST(EncodeHtmlForm, BlanksAsPlusAndOnlyLettersDigitsAndFourSignsUnchanged) {
  struct Case {
    HttpFields fields;
    std::string_view encoded;
  } cases[] = {
      {{{"login_name", "Иван Пивоваров"}, {"login", "submit"}},
       "login_name=%D0%98%D0%B2%D0%B0%D0%BD+%D0%9F%D0%B8%D0%B2%D0%BE%D0%B2%D0%B0%D1%80%D0%BE%D0%B2&login=submit"},
      {{{"catlist[]", "2"}, {"add", ""}}, "catlist%5B%5D=2&add="},
      {{{"x", "*-._~+&=%\r\n"}}, "x=*-._%7E%2B%26%3D%25%0D%0A"},
      {{{"json", "\"srm\": 6.3,"}}, "json=%22srm%22%3A+6.3%2C"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeHtmlForm(c.fields), c.encoded) << c.encoded;
}

// Accepted forms are a dotted IPv4 address, a host name of letter-digit labels with hyphens only
// inside a label, or a bracketed IPv6 address. Each may carry an optional port from 1 to 65535.
TEST(IsHostAndPort, AcceptsAHostWithAnOptionalPortAndNothingElse) {
  for (std::string_view text :
       {"192.168.1.10", "192.168.1.10:8080", "127.0.0.1:1", "10.0.0.1:65535", "kettlenet", "kettlenet.local",
        "brew-house.home.arpa:80", "a1.b2", "[::1]", "[fe80::1]:8080", "[2001:db8::10]", "[::ffff:192.168.1.10]"})
    EXPECT_TRUE(IsHostAndPort(text)) << text;
  // Refused are schemes, paths, user parts, query and fragment signs, blanks and line breaks, and
  // ports of 0, past 65535 or with trailing text. So are unbracketed IPv6, IPv4 in brackets, zone
  // ids, underscores, non-ASCII names and percent escapes. All-digit texts must be exactly four
  // octets of at most 255.
  for (std::string_view text : {"",
                                "http://192.168.1.10",
                                "192.168.1.10/",
                                "192.168.1.10/saverec.htm",
                                "user@192.168.1.10",
                                "user:pass@192.168.1.10",
                                "a@b@c",
                                "192.168.1.10?nr=1",
                                "192.168.1.10#x",
                                "192.168.1.10&nr=2",
                                "192.168 .1.10",
                                " 192.168.1.10",
                                "192.168.1.10\r\nHost: evil",
                                "192.168.1.10:0",
                                "192.168.1.10:65536",
                                "192.168.1.10:080x",
                                "192.168.1.10:",
                                ":8080",
                                "192.168.1.10:80:81",
                                "192.168.1.300",
                                "10.1",
                                "1.2.3",
                                "::1",
                                "[::1",
                                "[::1]x",
                                "[::1]:",
                                "[::1]:99999",
                                "[192.168.1.10]",
                                "[fe80::1%25eth0]",
                                "-kettlenet",
                                "kettlenet-",
                                "kettle..net",
                                "kettlenet.",
                                "kettle_net",
                                "пивоварня",
                                "kettlenet%2F"})
    EXPECT_FALSE(IsHostAndPort(text)) << text;
}

class HttpClientTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  CurlHttpClient client;
};

// The target must reach the server byte for byte: the doubled %20, the empty P4= and the trailing
// & are neither re-encoded nor trimmed.
TEST_F(HttpClientTest, GetSendsThePathAndQueryAsGivenAndReadsTheAnswer) {
  FakeController peer(dir.path(), "ok");
  HttpResponse r = client.Send(Get(Url(peer, "/saverec.htm?nr=1&name=Yolka%20%20svetloe&P4=&")));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.statusLine, "HTTP/1.0 200 OK");
  EXPECT_EQ(r.body, "<html>Kettlenet</html>");
  // The answer is well below the cap, so truncated stays false.
  EXPECT_FALSE(r.truncated);
  EXPECT_THAT(r.headers, ::testing::Contains(Pair("Content-Type", "text/html")));
  // The header's bytes outside ASCII must come back as question marks, not as raw bytes.
  EXPECT_THAT(r.headers, ::testing::Contains(Pair("X-Brewer", "caf??"))) << "header bytes outside ASCII";
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /saverec.htm?nr=1&name=Yolka%20%20svetloe&P4=&"));
}

TEST_F(HttpClientTest, HeadAndPostOfAForm) {
  FakeController peer(dir.path(), "ok");
  HttpRequest head = Get(Url(peer, "/ver.html"));
  head.method = HttpRequest::Method::Head;
  // A HEAD request must give an empty body.
  EXPECT_EQ(client.Send(head).body, "");
  HttpRequest post = Get(Url(peer, "/index.php"));
  post.method = HttpRequest::Method::Post;
  // The expected log line shows the posted form body uses PercentEncode's %20 for blanks, not the
  // + that EncodeHtmlForm writes.
  post.form = {{"login", "brewer"}, {"story", "Пиво & эль"}};
  EXPECT_EQ(client.Send(post).status, 200);
  // The fake peer logs each request as method and target, followed by the body for a post.
  EXPECT_THAT(peer.Requests(), ElementsAre("HEAD /ver.html",
                                           "POST /index.php login=brewer&story=%D0%9F%D0%B8%D0%B2%D0%BE"
                                           "%20%26%20%D1%8D%D0%BB%D1%8C"));
}

TEST_F(HttpClientTest, AnErrorStatusThrowsWithTheStatusLine) {
  FakeController peer(dir.path(), "error");
  try {
    client.Send(Get(Url(peer, "/")));
    FAIL() << "an answer of 500 was taken as success";
  } catch (const HttpError& e) {
    // An error status throws HttpError that carries both the status number and the server's status
    // line.
    EXPECT_EQ(e.status(), 500);
    EXPECT_THAT(e.what(), HasSubstr("500 Internal Server Error"));
  }
}

TEST_F(HttpClientTest, ARefusedConnectionThrowsTheTransportsText) {
  try {
    client.Send(Get("http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/"));
    FAIL() << "a refused connection was taken as success";
  } catch (const HttpError& e) {
    // No answer ever came, so the status is 0, and the message is the transport's text naming the
    // address.
    EXPECT_EQ(e.status(), 0);
    EXPECT_THAT(e.what(), HasSubstr("127.0.0.1"));
  }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersFailsAfterTheReadTimeOut) {
  FakeController peer(dir.path(), "silent");
  HttpRequest r = Get(Url(peer, "/"));
  // The server accepts the request but never answers, so only this read time-out ends the call.
  // The log shows the request was sent before it timed out.
  r.readTimeout = 1000ms;
  EXPECT_THROW(client.Send(r), HttpError);
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /"));
}

TEST_F(HttpClientTest, ALongAnswerIsCutAtTheCap) {
  FakeController peer(dir.path(), "big");
  HttpResponse r = client.Send(Get(Url(peer, "/")));
  EXPECT_EQ(r.status, 200);
  // The body is cut at exactly 64 KiB and marked truncated, yet the status stays 200 rather than
  // becoming an error.
  EXPECT_EQ(r.body.size(), 64u * 1024u);
  EXPECT_TRUE(r.truncated);
  // The part kept is the start of the body, all x.
  EXPECT_EQ(r.body.find_first_not_of('x'), std::string::npos);
}

TEST_F(HttpClientTest, ACancelledRequestEndsAtOnceAsCancelled) {
  FakeController peer(dir.path(), "silent");
  std::stop_source stop;
  HttpRequest r = Get(Url(peer, "/"));
  r.readTimeout = 0ms;  // only the cancellation can end it
  r.cancel = stop.get_token();
  // Waiting until the server has logged the request makes the stop fall during the wait for the
  // answer, not before the connection.
  std::jthread canceller([&] {
    while (peer.Requests().empty()) std::this_thread::sleep_for(10ms);
    stop.request_stop();
  });
  try {
    client.Send(r);
    FAIL() << "a cancelled request succeeded";
  } catch (const HttpError& e) {
    // cancelled() must tell a cancellation apart from a time-out or a transport failure.
    EXPECT_TRUE(e.cancelled());
  }
}

TEST_F(HttpClientTest, ADirectRequestIgnoresAProxyFromTheEnvironment) {
  // The environment names a proxy that refuses every connection.
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
    explicit SavedVariable(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) value = v;
    }
    ~SavedVariable() { value ? setenv(name, value->c_str(), 1) : unsetenv(name); }
  } saved[] = {SavedVariable("http_proxy"), SavedVariable("no_proxy"), SavedVariable("NO_PROXY")};
  setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(test::UnusedPort())).c_str(), 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");

  FakeController peer(dir.path(), "ok");
  // This request failing shows the proxy is in effect, so the direct request succeeding below
  // proves that direct bypasses it.
  EXPECT_THROW(client.Send(Get(Url(peer, "/through-proxy"))), HttpError) << "the proxy must be in effect";
  HttpRequest direct = Get(Url(peer, "/direct"));
  direct.direct = true;
  EXPECT_EQ(client.Send(direct).status, 200);
  // Only /direct reaches the peer, because the proxied request stopped at the refusing proxy.
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /direct"));
}

// A session: the headers asked for on every request, a redirect followed, and
// the cookies an answer sets sent back with the next request.
TEST_F(HttpClientTest, ASessionSendsItsHeadersFollowsRedirectsAndKeepsItsCookies) {
  // /login answers 302 with a Location of /welcome and sets a cookie, so one call covers the
  // redirect, the cookie and the change of method.
  test::Route login;
  login.status = 302;
  login.headers = {{"Location", "/welcome"}};
  login.cookie = "sid=abc123";
  test::Route welcome;
  welcome.body = "hello";
  test::FakeSite site(dir.path(), {{"/login", login}, {"/welcome", welcome}});
  CookieJar jar;
  HttpRequest r = Get(site.address() + "/login");
  r.method = HttpRequest::Method::Post;
  // A raw body is sent as given, and its + stays literal.
  r.body = "a=1+2";
  r.headers = {{"Referer", site.address() + "/"}, {"Accept-Language", "ru-RU"}};
  r.followRedirects = true;
  // The request holds only a pointer to the jar, so cookies set by one answer are sent by any
  // later request that is given the same jar.
  r.cookies = &jar;
  r.totalTimeout = 5000ms;
  EXPECT_EQ(client.Send(r).body, "hello");
  HttpRequest again = Get(site.address() + "/welcome");
  again.cookies = &jar;
  client.Send(again);

  std::vector<test::SiteRequest> seen = site.Requests();
  // Three requests are expected: the post, the followed redirect, and the second request.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method + " " + seen[0].path + " " + seen[0].body, "POST /login a=1+2");
  EXPECT_EQ(seen[0].headers["Referer"], site.address() + "/");
  EXPECT_EQ(seen[0].headers["Accept-Language"], "ru-RU");
  // The jar starts empty, so the first request carries no Cookie header.
  EXPECT_EQ(seen[0].headers.count("Cookie"), 0u);
  EXPECT_EQ(seen[1].method + " " + seen[1].path, "GET /welcome") << "a redirected post becomes a get";
  EXPECT_EQ(seen[1].headers["Cookie"], "sid=abc123");
  EXPECT_EQ(seen[2].headers["Cookie"], "sid=abc123") << "the jar outlives the request";
}

TEST_F(HttpClientTest, TheWholeRequestEndsAtItsTotalTimeOut) {
  test::Route slow;
  slow.delay = 3;
  test::FakeSite site(dir.path(), {{"/slow", slow}});
  HttpRequest r = Get(site.address() + "/slow");
  // With no read time-out, only the 1-second total limit can end the wait. The 2.5-second bound
  // below shows the call ended near that limit instead of waiting out the route's delay.
  r.readTimeout = 0ms;
  r.totalTimeout = 1000ms;
  auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(client.Send(r), HttpError);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
}

}  // namespace
}  // namespace zy
