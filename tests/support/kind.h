// Runs a piece of client code in a forked child, so that what the child changes about itself
// (its user, its mounts) never reaches the test process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

struct TKindUitkomst {
  int VoorbereidingsFout = -1;       // errno of a failed preparation; 0 when it succeeded
  std::optional<std::string> Tekst;  // what werk returned; nullopt when it raised or the child died
};

// voorbereiding returns 0 or the errno of its failure; werk runs only after a 0.
inline TKindUitkomst InKind(const std::function<int()>& voorbereiding, const std::function<std::string()>& werk) {
  int pijp[2];
  if (::pipe(pijp) != 0) return {};
  const pid_t kind = ::fork();
  if (kind < 0) {
    ::close(pijp[0]);
    ::close(pijp[1]);
    return {};
  }
  if (kind == 0) {
    ::close(pijp[0]);
    const int fout = voorbereiding();
    // First the preparation's outcome, then werk's text.
    std::string uit(reinterpret_cast<const char*>(&fout), sizeof fout);
    int code = 1;
    try {
      if (fout == 0) uit += werk();
      code = 0;
    } catch (...) {
    }
    if (::write(pijp[1], uit.data(), uit.size()) != ssize_t(uit.size())) code = 1;
    ::_exit(code);
  }
  ::close(pijp[1]);
  std::string uit;
  char buf[4096];
  for (ssize_t n; (n = ::read(pijp[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);)
    if (n > 0) uit.append(buf, size_t(n));
  ::close(pijp[0]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  TKindUitkomst uitkomst;
  if (uit.size() < sizeof(int)) return uitkomst;
  uit.copy(reinterpret_cast<char*>(&uitkomst.VoorbereidingsFout), sizeof(int));
  if (uitkomst.VoorbereidingsFout == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    uitkomst.Tekst = uit.substr(sizeof(int));
  return uitkomst;
}
