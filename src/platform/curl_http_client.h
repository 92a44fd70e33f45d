#pragma once
// The HTTP client on libcurl: one easy handle per request, so that requests
// may run on worker threads side by side.

#include "platform/http_client.h"

namespace zy {

// libcurl's process-wide set-up, done once whichever client comes first.
void InitialiseCurlOnce();

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  HttpResponse Send(const HttpRequest& request) override;
};

}  // namespace zy
