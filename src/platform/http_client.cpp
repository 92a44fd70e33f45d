/*
 * Builds the text pieces of requests and checks host text. Escape percent-encodes bytes, and
 * JoinFields joins name=value pairs with it. The public encoders choose which ASCII punctuation
 * stays and whether a blank becomes "+". IsHostAndPort splits off an optional port, then accepts a
 * bracketed IPv6 address, an IPv4 address read by inet_pton, or a host name checked label by
 * label.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>

#include <algorithm>

namespace zy {

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPort(std::string_view s) {
  // At most five digits keeps the sum from overflowing an int; "0" and "65536" then fail the range
  // test.
  if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), IsDigit)) return false;
  int port = 0;
  for (char c : s) port = port * 10 + (c - '0');
  return port >= 1 && port <= 65535;
}

bool IsIpv4(std::string_view s) {
  in_addr address{};
  // inet_pton with AF_INET accepts only the four-part dotted decimal form, so "10.1" fails here
  // and is then refused by IsHostName as well.
  return inet_pton(AF_INET, std::string(s).c_str(), &address) == 1;
}

bool IsIpv6(std::string_view s) {
  in6_addr address{};
  return inet_pton(AF_INET6, std::string(s).c_str(), &address) == 1;
}

// Labels of letters, digits and inner hyphens. The last label must not be all
// digits, so that a mistyped IPv4 address ("192.168.1.300", "10.1") is refused
// rather than read some other way by the resolver.
bool IsHostName(std::string_view s) {
  if (s.empty() || s.size() > 253) return false;
  std::string_view last;
  while (true) {
    size_t dot = s.find('.');
    std::string_view label = s.substr(0, dot);
    // A name may have at most 253 characters and a label at most 63; an empty label refuses
    // "a..b", a leading or trailing dot.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == '-'; }))
      return false;
    last = label;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return !std::all_of(last.begin(), last.end(), IsDigit);
}

}  // namespace

namespace {

// Every byte outside the ASCII letters and digits and `kept` as %XX; a blank
// as "+" when `blankAsPlus`.
std::string Escape(std::string_view text, std::string_view kept, bool blankAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsAsciiLetterOrDigit(c) || kept.find(c) != std::string_view::npos) {
      out += c;
    } else if (c == ' ' && blankAsPlus) {
      out += '+';
    } else {
      auto b = static_cast<unsigned char>(c);
      out += '%';
      // The high nibble, then the low one: byte 0xD0 gives "%D0", and a blank without blankAsPlus
      // gives "%20".
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

std::string JoinFields(const HttpFields& fields, std::string_view kept, bool blankAsPlus) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += Escape(name, kept, blankAsPlus) + '=' + Escape(value, kept, blankAsPlus);
  }
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) { return Escape(text, "-._~", false); }

std::string EncodeForm(const HttpFields& fields) { return JoinFields(fields, "-._~", false); }

std::string EncodeHtmlForm(const HttpFields& fields) { return JoinFields(fields, "*-._", true); }

bool IsHostAndPort(std::string_view text) {
  std::string_view host = text, port;
  if (text.starts_with('[')) {
    size_t close = text.find(']');
    // A missing "]" or a non-IPv6 text inside the brackets fails. After "]" only nothing or
    // ":port" may follow, as in "[::1]:2121".
    if (close == std::string_view::npos || !IsIpv6(text.substr(1, close - 1))) return false;
    std::string_view rest = text.substr(close + 1);
    if (rest.empty()) return true;
    return rest.front() == ':' && IsPort(rest.substr(1));
  }
  // The first colon splits host from port, so an unbracketed IPv6 address or a second colon fails
  // the port test: "a:1:2" gives the port "1:2".
  if (size_t colon = text.find(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (!IsPort(port)) return false;
  }
  return IsIpv4(host) || IsHostName(host);
}

}  // namespace zy
