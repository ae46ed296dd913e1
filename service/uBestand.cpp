#include "uBestand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zv::detail {
namespace {

[[noreturn]] void Fout(int code, const std::string& pad) {
  throw std::system_error(code, std::generic_category(), pad);
}

// Closes the descriptor on every path out of the caller.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Fd() const { return fd_; }
  // Closes now, so that a late write error reported by close is not lost.
  int Sluit() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// False when a folder on the way cannot be entered: whether the file exists is unknown, and
// a file that cannot be seen reads as absent.
bool IsZichtbaar(const std::string& pad) {
  struct stat st {};
  return ::stat(pad.c_str(), &st) == 0 || errno != EACCES;
}

void EisGewoonBestand(int fd, const std::string& pad) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fout(errno, pad);
  if (S_ISDIR(st.st_mode)) Fout(EISDIR, pad);
  if (!S_ISREG(st.st_mode)) Fout(EINVAL, pad);
}

void SchrijfAlles(int fd, const std::string& inhoud, const std::string& pad) {
  size_t klaar = 0;
  while (klaar < inhoud.size()) {
    const ssize_t n = ::write(fd, inhoud.data() + klaar, inhoud.size() - klaar);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fout(errno, pad);
    klaar += size_t(n);
  }
}

// Creates or replaces the regular file at pad; O_NOFOLLOW refuses a link at the path itself.
// An own file (eigen) is born 0600, and an existing one loses group and other access before it gets
// the new bytes (a file of another owner cannot be changed, which is no reason to refuse the
// write); its bytes reach the disk before the call returns.
void Vervang(const std::string& pad, const std::string& inhoud, bool eigen) {
  TDescriptor f(::open(pad.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, eigen ? 0600 : 0666));
  if (f.Fd() < 0) Fout(errno, pad);
  EisGewoonBestand(f.Fd(), pad);
  if (eigen) (void)::fchmod(f.Fd(), S_IRUSR | S_IWUSR);
  if (::ftruncate(f.Fd(), 0) != 0) Fout(errno, pad);
  SchrijfAlles(f.Fd(), inhoud, pad);
  if (eigen && ::fsync(f.Fd()) != 0) Fout(errno, pad);
  if (f.Sluit() != 0) Fout(errno, pad);
}

}  // namespace

std::optional<std::string> LeesBestand(const std::string& pad) {
  // O_NONBLOCK keeps a FIFO planted at the path from hanging the open.
  TDescriptor f(::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (f.Fd() < 0) {
    const int fout = errno;
    if (fout == ENOENT || fout == ENOTDIR || (fout == EACCES && !IsZichtbaar(pad))) return std::nullopt;
    Fout(fout, pad);
  }
  EisGewoonBestand(f.Fd(), pad);
  std::string inhoud;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(f.Fd(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fout(errno, pad);
    if (n == 0) break;
    inhoud.append(buf, size_t(n));
  }
  return inhoud;
}

void SchrijfEigenBestand(const std::string& pad, const std::string& inhoud) { Vervang(pad, inhoud, true); }

void SchrijfBestand(const std::string& pad, const std::string& inhoud) { Vervang(pad, inhoud, false); }

void VerwijderBestand(const std::string& pad) { (void)::unlink(pad.c_str()); }

std::vector<std::string> Regels(const std::string& tekst) {
  std::vector<std::string> regels;
  std::string regel;
  for (size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c != '\n' && c != '\r') {
      regel += c;
      continue;
    }
    if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
    regels.push_back(std::move(regel));
    regel.clear();
  }
  if (!regel.empty()) regels.push_back(std::move(regel));
  return regels;
}

}  // namespace zv::detail
