// Runs a piece of client code as an unprivileged user. The tests run as root, for whom no
// permission bit closes a folder; a forked child that has dropped to "nobody" meets EACCES
// like a user does.
#pragma once

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "kind.h"

constexpr uid_t kNobody = 65534;

// The text that werk returns in the child, or "(kind faalde)" when the child could not drop
// its rights or ended by an exception or a signal.
inline std::string AlsGewoneGebruiker(const std::function<std::string()>& werk) {
  const TKindUitkomst uitkomst = InKind(
      [] { return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? 0 : errno; },
      werk);
  return uitkomst.Tekst.value_or("(kind faalde)");
}
