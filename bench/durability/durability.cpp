// zymarta-durability [TRIALS] [DIR]: saves killed at random moments.
//
// A child process saves a 5 MB scheme file over the old one in a loop, as
// every save of the program does (WriteFileAtomically), and is killed with
// SIGKILL at a random moment. Then the file must be exactly the old or the new
// one, and after the program's next start-up over the folder no temporary file
// may be left. Prints the figures; exits 1 on a torn file or a leftover.
// TRIALS defaults to 200, DIR to a new folder under the system's temporary one.

#include <signal.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "mash/mash_scheme.h"
#include "platform/console_dialogs.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scheme file of about 5 MB (the start-up does not read it, the mash window
// does); `variant` changes every rest, so that old and new differ throughout.
std::string Schemes(int variant) {
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><schemeone>\r\n";
  for (int i = 0; text.size() < (size_t{5} << 20); ++i)
    text += "<step><temp>" + std::to_string(60 + i % 20) + "</temp><time>" + std::to_string(variant * 10 + i % 10) +
            "</time></step>\r\n";
  return text + "</schemeone></zymartarus>\r\n";
}

std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.size() > 6 && name.ends_with(".zytmp")) found.push_back(name);
  }
  return found;
}

std::string FileSystemName(const fs::path& dir) {
  struct statfs fs {};
  if (::statfs(dir.c_str(), &fs) != 0) return "unknown";
  switch (fs.f_type) {
    case 0xEF53: return "ext4";
    case 0x01021994: return "tmpfs";
    case 0x58465342: return "xfs";
    case 0x9123683E: return "btrfs";
    case 0x794C7630: return "overlayfs";
    default: return "type " + std::to_string(static_cast<long>(fs.f_type));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
  fs::path dir;
  if (argc > 2) {
    dir = argv[2];
    fs::create_directories(dir);
  } else {
    std::string tmpl = (fs::temp_directory_path() / "zymarta-durability-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return 2;
    dir = tmpl;
  }
  const fs::path file = dir / zy::SchemeDocument::kFileName;
  const std::string versions[2] = {Schemes(0), Schemes(1)};
  zy::WriteFileAtomically(file, versions[0]);

  // How long one save takes here: the kills are spread over a few of them.
  auto start = Clock::now();
  for (int i = 0; i < 4; ++i) zy::WriteFileAtomically(file, versions[(i + 1) % 2]);
  const auto write = (Clock::now() - start) / 4;
  std::printf("saving %.1f MB to %s (%s): %.1f ms a save, flushed to disk\n", versions[0].size() / 1048576.0,
              dir.c_str(), FileSystemName(dir).c_str(), std::chrono::duration<double, std::milli>(write).count());

  std::mt19937 random(20261212);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(write * 3).count());
  int asOld = 0, asNew = 0, torn = 0, midWrite = 0, leftAfterStart = 0;
  for (int trial = 0; trial < trials; ++trial) {
    const std::string old = zy::ReadFileBytes(file, zy::kMaxDocumentBytes);
    const std::string& fresh = old == versions[0] ? versions[1] : versions[0];
    pid_t child = ::fork();
    if (child == 0) {
      // The new version over the old one, again and again, until killed.
      for (int i = 0;; ++i) zy::WriteFileAtomically(file, i % 2 == 0 ? fresh : old);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const std::string now = zy::ReadFileBytes(file, zy::kMaxDocumentBytes);
    if (now == old) {
      ++asOld;
    } else if (now == fresh) {
      ++asNew;
    } else {
      ++torn;
      std::fprintf(stderr, "trial %d: the file is neither the old nor the new one (%zu bytes)\n", trial, now.size());
    }
    if (!Temporaries(dir).empty()) ++midWrite;

    // The next start of the program over the folder.
    zy::ConsoleDialogs dialogs;
    zy::MemoryCredentialStore credentials;
    zy::Application app(dir, dialogs, credentials);
    app.StartUp();
    if (std::vector<std::string> left = Temporaries(dir); !left.empty()) {
      ++leftAfterStart;
      std::fprintf(stderr, "trial %d: %s left after the start-up\n", trial, left.front().c_str());
    }
  }
  std::printf("trials %d: the file was the old one %d times, the new one %d times, torn %d times\n", trials, asOld,
              asNew, torn);
  std::printf("killed with a temporary file on disk: %d; temporaries left after the next start-up: %d\n", midWrite,
              leftAfterStart);
  if (argc <= 2) fs::remove_all(dir);
  return torn == 0 && leftAfterStart == 0 ? 0 : 1;
}
