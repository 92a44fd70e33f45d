#pragma once
// The FTP client on libcurl: one easy handle per session, so that the files
// of a session share one log-in.

#include "platform/ftp_client.h"

namespace zy {

class CurlFtpClient : public FtpClient {
 public:
  CurlFtpClient();
  void Store(const FtpUpload& upload) override;
};

}  // namespace zy
