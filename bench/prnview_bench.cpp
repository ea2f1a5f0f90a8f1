// Memory of prnview over long jobs: the same page 1,000 and 10,000 times, the
// whole process measured (its peak resident size) as a print job runs it. Prints
// figures; asserts nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kPrnview = std::string(FORMSMITH_BUILD_DIR) + "/prnview";

// A full W-2 sized page of text: 25 printed lines, then the rest of the form.
std::string page(int n) {
  std::string p;
  for (int line = 1; line <= 25; ++line) {
    char text[100];
    std::snprintf(text, sizeof text, "    %05d %02d  JOHN Q. DOE   MAIN ST.  00000000.00   00000000.00  ANYWHERE\r\n",
                  n, line);
    p += text;
  }
  for (int i = 0; i < 9; ++i) p += "\r\n";
  return p + "\x0c";
}

struct Run {
  long peakKb = 0;
  double seconds = 0;
  int status = -1;
};

Run runPrnview(const std::filesystem::path& in, const std::filesystem::path& out) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execl(kPrnview.c_str(), "prnview", "-o", out.c_str(), in.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run r;
  r.peakKb = usage.ru_maxrss;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("formsmith-bench-prnview-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (int pages : {1000, 10000}) {
    const auto in = dir / "job.prn", out = dir / "job.pdf";
    {
      std::ofstream f(in, std::ios::binary);
      for (int i = 1; i <= pages; ++i) f << page(i);
    }
    Run r = runPrnview(in, out);
    std::printf("prnview, %5d pages (%.1f MB in, %.1f MB PDF): peak memory %.1f MB, %.1f s%s\n", pages,
                std::filesystem::file_size(in) / 1e6,
                std::filesystem::exists(out) ? std::filesystem::file_size(out) / 1e6 : 0.0, r.peakKb / 1024.0,
                r.seconds, r.status == 0 ? "" : "  (FAILED)");
  }
  std::filesystem::remove_all(dir);
  return 0;
}
