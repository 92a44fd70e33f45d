/*
 * Sends one HTTP request through a fresh libcurl easy handle and gathers the answer. Send turns
 * the HttpRequest into options. During curl_easy_perform libcurl calls OnHeader and OnBody, which
 * fill the HttpResponse through a Transfer on Send's stack, and OnProgress, which watches the stop
 * token. Afterwards Send copies the cookie engine's list back into the jar, then turns
 * cancellation, transport errors and statuses of 400 or above into HttpError. InitialiseCurlOnce
 * runs libcurl's global set-up at most once per process.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace zy {

namespace {

// capped records that OnBody stopped the transfer at the cap; headerBytes counts the kept header
// text of the current answer only.
struct Transfer {
  const HttpRequest& request;
  HttpResponse& response;
  bool capped = false;
  std::size_t headerBytes = 0;
};

// Header lines may carry any bytes; the program keeps them as ASCII.
std::string AsciiLine(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80 || (static_cast<unsigned char>(c) < 0x20 && c != '\t')) c = '?';
  return out;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string& body = t->response.body;
  // room is what is left below the cap and is never negative. With a cap of 65 536 and 65 000
  // bytes held, a 4 096-byte chunk keeps 536 bytes.
  size_t room = t->request.bodyCap - std::min(body.size(), t->request.bodyCap);
  if (n > room) {
    // Enough has been read: keep what fits and stop the transfer.
    body.append(data, room);
    t->capped = true;
    // Returning less than was passed makes libcurl end with CURLE_WRITE_ERROR, which Send accepts
    // when capped is set.
    return 0;
  }
  body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string line = AsciiLine(std::string_view(data, n));
  if (line.starts_with("HTTP/")) {
    // A new answer (after "100 Continue") starts a new set of headers.
    t->response.statusLine = line;
    t->response.headers.clear();
    t->headerBytes = 0;
  } else if (size_t colon = line.find(':'); colon != std::string::npos && t->headerBytes < t->request.bodyCap) {
    t->headerBytes += line.size();
    t->response.headers.emplace_back(std::string(TrimSpaces(std::string_view(line).substr(0, colon))),
                                     std::string(TrimSpaces(std::string_view(line).substr(colon + 1))));
  }
  // Returning n lets the transfer go on; header lines never stop it.
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->request.cancel.stop_requested() ? 1 : 0;
}

}  // namespace

void InitialiseCurlOnce() {
  static std::once_flag once;
  // curl_global_init must run once before any handle is made, and call_once ensures this even when
  // threads build clients together.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::CurlHttpClient() { InitialiseCurlOnce(); }

HttpResponse CurlHttpClient::Send(const HttpRequest& request) {
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) throw HttpError("libcurl: не удалось начать запрос");
  CURL* curl = handle.get();
  HttpResponse response;
  Transfer transfer{request, response};
  char error[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Zymarta Rus");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  if (request.readTimeout.count() > 0) {
    // Rounded up to whole seconds: 5000 ms gives 5 s and 5001 ms gives 6 s. Fewer than 1 byte per
    // second over that time aborts the transfer.
    long seconds = static_cast<long>((request.readTimeout.count() + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
  }
  // An empty proxy string turns proxies off, including one named in the environment.
  if (request.direct) curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  switch (request.method) {
    case HttpRequest::Method::Get: break;
    case HttpRequest::Method::Head: curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); break;
    case HttpRequest::Method::Post:
      // COPYPOSTFIELDS copies the text, so the temporary from EncodeForm only has to last until
      // this call returns.
      curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS,
                       request.body ? request.body->c_str() : EncodeForm(request.form).c_str());
      break;
  }

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
  for (const auto& [name, value] : request.headers) {
    // On success, release keeps the old head from being freed, because it is part of the new list.
    // On failure the old list stays owned and is freed by the throw.
    curl_slist* more = curl_slist_append(headers.get(), (name + ": " + value).c_str());
    if (!more) throw HttpError("libcurl: не удалось начать запрос");
    headers.release();
    headers.reset(more);
  }
  // The list is owned until Send returns, so it outlives curl_easy_perform, which reads it.
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  if (request.followRedirects) {
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  if (request.totalTimeout.count() > 0)
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
  if (request.cookies) {
    // An empty name starts the cookie engine without reading a file.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    for (const std::string& line : request.cookies->lines) curl_easy_setopt(curl, CURLOPT_COOKIELIST, line.c_str());
  }

  CURLcode code = curl_easy_perform(curl);
  // The jar is refreshed even after a failed transfer, so cookies set before the error are kept.
  if (request.cookies) {
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
      request.cookies->lines.clear();
      for (curl_slist* item = list; item; item = item->next) request.cookies->lines.emplace_back(item->data);
      curl_slist_free_all(list);
    }
  }
  if (code == CURLE_ABORTED_BY_CALLBACK && request.cancel.stop_requested()) throw HttpError("Запрос отменён", 0, true);
  response.truncated = transfer.capped;
  // A write error caused by the cap counts as success, and the partial answer is returned with
  // truncated set.
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.capped))
    throw HttpError(error[0] ? error : curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  // The status line text is used when one arrived; otherwise a plain "HTTP 404"-style text.
  if (status >= 400)
    throw HttpError(response.statusLine.empty() ? "HTTP " + std::to_string(status) : response.statusLine,
                    response.status);
  return response;
}

}  // namespace zy
