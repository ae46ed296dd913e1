// Mounts for a forked child (kind.h): the child gets a mount namespace of its own, so that
// nothing it mounts is ever seen by the test process. Each returns 0, or the errno of the
// failure (EPERM where the system allows no mounts).
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>

inline int EigenKoppelingen() {
  if (::unshare(CLONE_NEWNS) != 0) return errno;
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
}

// A file system of 64 KiB on map.
inline int KleineSchijf(const std::filesystem::path& map) {
  if (const int fout = EigenKoppelingen()) return fout;
  return ::mount("tmpfs", map.c_str(), "tmpfs", 0, "size=64k") == 0 ? 0 : errno;
}

// Takes every free byte of map's file system with the file "vulsel" there.
inline void VulTotDeRand(const std::filesystem::path& map) {
  const int fd = ::open((map / "vulsel").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("vulsel niet gemaakt");
  const std::string blok(4096, 'v');
  while (::write(fd, blok.data(), blok.size()) > 0) {
  }
  const int fout = errno;
  ::close(fd);
  if (fout != ENOSPC) throw std::runtime_error("schijf niet vol");
}
