/*
 * Gives a test process an X display to open windows on. A live DISPLAY is kept as it is; otherwise
 * an Xvfb found in PATH is forked with a pipe to report through, and DISPLAY is set from the
 * number it writes there. The stored process id ties `Start` to the destructor, which stops only a
 * server started here.
 */
#include "tests/render/TestDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace render_test {
namespace {

// True when DISPLAY names a local display whose socket exists, or a remote one (trusted).
bool CurrentDisplayLooksLive() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  const std::string_view d(display);
  if (d.front() != ':') return true;
  // For ":1.0" this leaves "1": the screen number after the dot is not part of the socket's name,
  // so the path checked is /tmp/.X11-unix/X1.
  std::string number(d.substr(1));
  number = number.substr(0, number.find('.'));
  return std::filesystem::exists("/tmp/.X11-unix/X" + number);
}

std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    const std::string candidate = dir + "/Xvfb";
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return "";
}

}  // namespace

TestDisplay::~TestDisplay() {
  // -1 means nothing was started, and kill would take it as every process it may signal. Waiting
  // after the signal reaps the child, so no zombie stays behind.
  if (_server > 0) {
    ::kill(_server, SIGTERM);
    int status = 0;
    ::waitpid(_server, &status, 0);
  }
}

bool TestDisplay::Start() {
  if (CurrentDisplayLooksLive()) return true;
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    _reason = "no display and no Xvfb to start one (install xvfb, or run under xvfb-run -a)";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    _reason = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    _reason = std::string("cannot start Xvfb: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, STDOUT_FILENO);
      ::dup2(devnull, STDERR_FILENO);
    }
    // Xvfb picks a free display itself and writes its number to the pipe.
    const std::string fd = std::to_string(fds[1]);
    ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24",
            "-nolisten", "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  _server = pid;
  ::close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char buffer[16];
  // The number may come in pieces, so reading goes on until its newline. With the parent's write
  // end closed, an Xvfb that exits early gives end of file and ends the loop without the full
  // wait.
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, size_t(n));
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    _reason = "Xvfb started but did not report a display within 10 s";
    return false;
  }
  ::setenv("DISPLAY", (":" + number).c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  return true;
}

}  // namespace render_test
