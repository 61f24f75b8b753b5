/*
 * Replaces a file by way of a temporary in the same folder. The order is write, fsync, close,
 * rename, then fsync of the folder; a rename before the data is synced could leave a short file
 * after a power cut. A separate sweep clears temporaries that an interrupted writer left behind.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace wg {

namespace {

// Reads errno, so call it straight after the failed call, before a close or unlink can overwrite
// the cause.
std::string Describe(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno; EIO gives the message a cause, and returning keeps
      // the loop from spinning.
      if (n == 0) errno = EIO;
      return false;
    }
    // A short write is resumed: if 4 of 10 bytes went out, the next pass offers the remaining 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes and syncs the temporary file; closes it in every case.
bool FillTemp(int fd, const std::filesystem::path& tmp, std::string_view bytes, std::string& error) {
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Describe("cannot write", tmp);
  if (ok && ::fsync(fd) != 0) {
    error = Describe("cannot sync", tmp);
    ok = false;
  }
  // The descriptor is closed even after a failure, but only the first error is reported.
  if (::close(fd) != 0 && ok) {
    error = Describe("cannot close", tmp);
    ok = false;
  }
  return ok;
}

// The rename is only durable once the folder entry itself reaches the disk.
bool SyncFolder(const std::filesystem::path& dir, std::string& error) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot open folder", dir);
    return false;
  }
  // Some file systems cannot sync a folder at all; that is not a failure of ours.
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = Describe("cannot sync folder", dir);
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  // mkostemp overwrites the six X's in place, hence the writable, null-terminated copy. Keeping
  // the folder of path keeps the rename within one file system.
  std::string name = path.string() + kAtomicTempSuffix + "XXXXXX";
  std::vector<char> tmpl(name.begin(), name.end());
  tmpl.push_back('\0');
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot create a temporary file beside", path);
    return false;
  }
  std::filesystem::path tmp(tmpl.data());
  if (!FillTemp(fd, tmp, bytes, error)) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = Describe("cannot replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  return SyncFolder(path.parent_path(), error);
}

void RemoveStaleTempFiles(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string prefix = path.filename().string() + kAtomicTempSuffix;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Six is the length of the mkostemp ending: for profile.json the prefix has 17 characters and
    // a match has 23. A temporary still being written matches too, so sweep before any write
    // starts.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace wg
