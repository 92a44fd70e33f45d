/*
 * Uploads a session's files to an FTP server through one libcurl easy handle, so that the files
 * share one connection and log-in. Store checks the host, sets the options that hold for the whole
 * session, then for each file points a Source at its bytes and runs one transfer. During each
 * transfer libcurl calls OnRead for the bytes and OnProgress, which aborts the transfer once the
 * caller's stop token is set. The first file that fails ends the session with FtpError.
 */
#include "platform/curl_ftp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/curl_http_client.h"
#include "platform/http_client.h"

namespace zy {

namespace {

// The read position in one file's bytes, plus the session's stop token. It lives on Store's stack
// for the length of one transfer, and that is the only time libcurl holds its address.
struct Source {
  const std::string& bytes;
  size_t offset = 0;
  const std::stop_token& cancel;
};

// Copies at most size*count bytes from the current offset. A return of 0 once every byte has gone
// ends the upload: 10 000 bytes with a 4096-byte buffer give 4096, 4096, 1808, then 0.
size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
  auto* s = static_cast<Source*>(user);
  size_t n = std::min(size * count, s->bytes.size() - s->offset);
  std::memcpy(buffer, s->bytes.data() + s->offset, n);
  s->offset += n;
  return n;
}

// A non-zero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Source*>(user)->cancel.stop_requested() ? 1 : 0;
}

}  // namespace

CurlFtpClient::CurlFtpClient() { InitialiseCurlOnce(); }

void CurlFtpClient::Store(const FtpUpload& upload) {
  // The host names the server and nothing else: no user, path or scheme can ride along.
  if (!IsHostAndPort(upload.host)) throw FtpError("Адрес FTP-сервера «" + upload.host + "» не подходит");
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) throw FtpError("libcurl: не удалось начать передачу");
  CURL* curl = handle.get();
  char error[CURL_ERROR_SIZE] = {};
  // Only the ftp scheme is allowed, so the URL built below cannot switch libcurl to another
  // protocol.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_USERNAME, upload.user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, upload.password.c_str());
  // CURLUSESSL_TRY asks for TLS but carries on unencrypted when the server does not offer it.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(upload.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);

  auto started = std::chrono::steady_clock::now();
  for (const auto& [name, bytes] : upload.files) {
    // The session's limit covers every file: each store gets what is left of it.
    if (upload.totalTimeout.count() > 0) {
      // Example: a 30 000 ms limit with 12 000 ms already spent leaves 18 000 ms for this file.
      auto left = upload.totalTimeout -
                  std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      if (left.count() <= 0) throw FtpError("Время ожидания FTP-сервера истекло");
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    }
    Source source{bytes, 0, upload.cancel};
    // The name is percent-encoded, so a "/" or other reserved byte stays part of the file name
    // instead of becoming a path.
    std::string url = "ftp://" + upload.host + "/" + PercentEncode(name);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    // Cleared for each file, so a message left by an earlier transfer is not reported for this
    // one.
    error[0] = '\0';
    CURLcode code = curl_easy_perform(curl);
    // An abort counts as a cancellation only when a stop was really requested.
    if (code == CURLE_ABORTED_BY_CALLBACK && upload.cancel.stop_requested()) throw FtpError("Передача отменена");
    if (code != CURLE_OK) throw FtpError(error[0] ? error : curl_easy_strerror(code));
  }
}

}  // namespace zy
