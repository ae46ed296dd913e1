#include "uBestand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "uSha256.h"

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

void EisGewoonBestand(const struct stat& st, const std::string& pad) {
  if (S_ISLNK(st.st_mode)) Fout(ELOOP, pad);
  if (S_ISDIR(st.st_mode)) Fout(EISDIR, pad);
  if (!S_ISREG(st.st_mode)) Fout(EINVAL, pad);
}

void EisGewoonBestand(int fd, const std::string& pad) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fout(errno, pad);
  EisGewoonBestand(st, pad);
}

// What stands at pad may be replaced: nothing, or a regular file this user may write. The
// rename would replace a link rather than follow it; it is refused all the same, and a file
// the user may not change stays as it is.
void EisVervangbaar(const std::string& pad) {
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    Fout(errno, pad);
  }
  EisGewoonBestand(st, pad);
  if (::faccessat(AT_FDCWD, pad.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) Fout(errno, pad);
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

// The folder part of pad with its "/"; empty for a bare name.
std::string MapVan(const std::string& pad) {
  const auto slash = pad.rfind('/');
  return slash == std::string::npos ? std::string() : pad.substr(0, slash + 1);
}

// Creates a new file beside doel and sets pad to its path. The name is hidden and has an
// ending of its own, so it is never a name the client uses (a download's name never begins
// with "."); O_EXCL opens nothing that is already there, a link included.
int MaakNaast(const std::string& doel, mode_t modus, std::string& pad) {
  std::random_device bron;
  for (int poging = 0; poging < 16; ++poging) {
    std::string willekeurig(8, '\0');
    for (char& b : willekeurig) b = char(bron());
    pad = MapVan(doel) + ".zv-" + NaarHex(willekeurig) + ".onaf";
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  Fout(errno, doel);
}

// A temporary file that is removed again unless it has taken the target's place.
class TTijdelijkBestand {
 public:
  TTijdelijkBestand(const std::string& doel, mode_t modus) : doel_(doel), f_(MaakNaast(doel, modus, pad_)) {}
  ~TTijdelijkBestand() {
    if (!pad_.empty()) (void)::unlink(pad_.c_str());
  }
  TTijdelijkBestand(const TTijdelijkBestand&) = delete;
  TTijdelijkBestand& operator=(const TTijdelijkBestand&) = delete;
  int Fd() const { return f_.Fd(); }

  // Flushes the bytes to the disk, closes, and renames over the target.
  void NeemPlaatsIn() {
    if (::fsync(f_.Fd()) != 0 || f_.Sluit() != 0 || ::rename(pad_.c_str(), doel_.c_str()) != 0) Fout(errno, doel_);
    pad_.clear();
  }

 private:
  std::string doel_;
  std::string pad_;  // before f_, which sets it
  TDescriptor f_;
};

// Makes the rename itself durable. The new content is in place by then, so a failure here
// cannot be reported as a failed save.
void SyncMap(const std::string& pad) {
  const std::string map = MapVan(pad);
  TDescriptor d(::open(map.empty() ? "." : map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.Fd() >= 0) (void)::fsync(d.Fd());
}

// Replaces the file at pad whole: the new content goes to a temporary file in the same folder
// and takes the target's place only when every byte has reached the disk, so any failure
// leaves the old file as it was. An own file (eigen) is born 0600 and owned by this user,
// also where it replaces a file of another owner; a download gets the default mode.
void Vervang(const std::string& pad, const std::string& inhoud, bool eigen) {
  EisVervangbaar(pad);
  TTijdelijkBestand nieuw(pad, eigen ? 0600 : 0666);
  // Exactly 0600 whatever the umask; a file system without modes is no reason to refuse.
  if (eigen) (void)::fchmod(nieuw.Fd(), S_IRUSR | S_IWUSR);
  SchrijfAlles(nieuw.Fd(), inhoud, pad);
  nieuw.NeemPlaatsIn();
  if (eigen) SyncMap(pad);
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
