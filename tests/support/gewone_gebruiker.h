// Runs a piece of client code as an unprivileged user. The tests run as root, for whom no
// permission bit closes a folder; a forked child that has dropped to "nobody" meets EACCES
// like a user does.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// The text that werk returns in the child, or "(kind faalde)" when the child could not drop
// its rights or ended by an exception or a signal.
inline std::string AlsGewoneGebruiker(const std::function<std::string()>& werk) {
  int pijp[2];
  if (::pipe(pijp) != 0) return "(kind faalde)";
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(pijp[0]);
    int code = 1;
    if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
      try {
        const std::string uit = werk();
        code = ::write(pijp[1], uit.data(), uit.size()) == ssize_t(uit.size()) ? 0 : 1;
      } catch (...) {
      }
    }
    ::_exit(code);
  }
  ::close(pijp[1]);
  std::string uit;
  char buf[4096];
  for (ssize_t n; (n = ::read(pijp[0], buf, sizeof buf)) > 0;) uit.append(buf, size_t(n));
  ::close(pijp[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? uit : "(kind faalde)";
}
