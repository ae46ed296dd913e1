// Small file primitives for the client's own files (settings, workstation, device tokens).
// These files hold secrets: they are created owner-only before any byte is written, never
// written through a symbolic link, and a write has reached the disk when it returns.
// Every write replaces a file whole: a failed write leaves the old file as it was and no
// other file behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv::detail {

// The whole content of a regular file; nullopt when the path does not exist (also when a
// folder on the way is no folder or cannot be entered). Any other
// failure (a folder, a device, a read error) raises std::system_error naming the path.
std::optional<std::string> LeesBestand(const std::string& pad);

// Creates or replaces the file at pad, mode 0600 and owned by this user, and flushes it to the
// disk. Refuses a symbolic link, anything but a regular file and a file this user may not
// write; failures raise std::system_error naming the path.
void SchrijfEigenBestand(const std::string& pad, const std::string& inhoud);

// Creates or replaces a file the user asked for (a download) with the default mode. Like
// SchrijfEigenBestand it refuses a symbolic link, anything but a regular file and a file this
// user may not write at pad; failures raise std::system_error naming the path.
void SchrijfBestand(const std::string& pad, const std::string& inhoud);

// Deletes pad when it is there (a link itself, never its target); failures are ignored.
void VerwijderBestand(const std::string& pad);

// Splits text into lines ended by LF, CR LF or a lone CR; the last line may lack its end.
std::vector<std::string> Regels(const std::string& tekst);

}  // namespace zv::detail
