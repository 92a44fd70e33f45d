#pragma once
// The program's FTP client seam: files stored on a server in one session. The
// real client is CurlFtpClient; tests talk to a real server on 127.0.0.1.

#include <chrono>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "platform/user_error.h"

namespace zy {

struct FtpUpload {
  std::string host;  // a host with an optional port (IsHostAndPort); port 21 by default
  std::string user;
  std::string password;
  // Each file under its own name in the account's starting directory, in order.
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::chrono::milliseconds connectTimeout{5000};
  // The whole session may take no longer; zero: no limit.
  std::chrono::milliseconds totalTimeout{30000};
  std::stop_token cancel;
};

// A store that failed: no connection, a refused login, a refused file, or cancelled.
class FtpError : public UserError {
 public:
  using UserError::UserError;
};

class FtpClient {
 public:
  virtual ~FtpClient() = default;
  // Logs in, stores every file byte for byte (image type, passive mode) and
  // disconnects. Encryption is asked for and used where the server offers it.
  // Safe to call from several threads at once. Throws FtpError.
  virtual void Store(const FtpUpload& upload) = 0;
};

}  // namespace zy
