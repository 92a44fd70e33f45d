#pragma once
// The program's HTTP client seam: one request in, one answer out. The real
// client is CurlHttpClient; tests talk to real servers on 127.0.0.1.

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/user_error.h"

namespace zy {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// The cookies of one session, as libcurl's cookie engine lists them (one
// Netscape cookie-file line each): sent with every request that carries the
// jar, and replaced by what the answers set.
struct CookieJar {
  std::vector<std::string> lines;
};

struct HttpRequest {
  enum class Method { Get, Head, Post };
  Method method = Method::Get;
  std::string url;  // "http://host[:port]/path?query", every value already encoded
  HttpFields form;  // Post: sent url-encoded as the body
  // Post: when set, sent as it is in place of `form`, as
  // "application/x-www-form-urlencoded" (see EncodeHtmlForm).
  std::optional<std::string> body;
  HttpFields headers;  // request headers added to the client's own, ASCII
  // Redirects (to http or https only, at most 5) are followed when asked.
  bool followRedirects = false;
  // A session's cookies: sent, and updated from the answer (also on failure).
  CookieJar* cookies = nullptr;
  // No connection within `connectTimeout`, or no byte of the answer for
  // `readTimeout` (whole seconds, rounded up), fails the request. Zero leaves
  // the connection to the library's own limit and the answer without one.
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds readTimeout{5000};
  // The whole exchange, connection included, may take no longer; zero: no limit.
  std::chrono::milliseconds totalTimeout{0};
  // A longer answer is cut here: the request still succeeds, marked truncated.
  std::size_t bodyCap = 64 * 1024;
  // Devices on the home network are reached directly, never through a proxy
  // named in the environment.
  bool direct = false;
  // A stop requested here abandons the request (the window that sent it closed).
  std::stop_token cancel;
};

struct HttpResponse {
  int status = 0;
  std::string statusLine;  // "HTTP/1.1 200 OK"
  HttpFields headers;      // names and values as sent, bytes outside ASCII as "?"
  std::string body;
  bool truncated = false;  // the body was longer than the request's cap
};

// A request that failed: no connection, no answer in time, an error status,
// or cancelled. what() is the transport's own text.
class HttpError : public UserError {
 public:
  explicit HttpError(const std::string& text, int status = 0, bool cancelled = false)
      : UserError(text), status_(status), cancelled_(cancelled) {}
  int status() const { return status_; }  // the HTTP status of an error answer, else 0
  bool cancelled() const { return cancelled_; }

 private:
  int status_;
  bool cancelled_;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Sends the request and waits for the answer. A status of 400 or above
  // throws HttpError carrying it. Redirects are not followed. Safe to call
  // from several threads at once.
  virtual HttpResponse Send(const HttpRequest& request) = 0;
};

// Every byte of the UTF-8 text outside the letters and digits of ASCII and
// "-._~" as %XX: a value can then never add or change a field of a query.
std::string PercentEncode(std::string_view text);

// "k1=v1&k2=v2&…" with every name and value percent-encoded.
std::string EncodeForm(const HttpFields& fields);

// A form as web browsers send it: UTF-8, a blank as "+", ASCII letters, digits
// and "*-._" unchanged, every other byte as "%" and two upper-case hex digits;
// "name=value" joined by "&".
std::string EncodeHtmlForm(const HttpFields& fields);

// True when the text is a host with an optional port and nothing else: an
// IPv4 address, a bracketed IPv6 address or a host name of ASCII letters,
// digits, "-" and ".", then optionally ":" and a port from 1 to 65535.
bool IsHostAndPort(std::string_view text);

}  // namespace zy
