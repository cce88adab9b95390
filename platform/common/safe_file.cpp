/*
 * Reads only regular files, with a size limit, and writes through a table of replaceable POSIX
 * steps. ReplaceFileDurably checks the destination, has WriteNewFileDurably remove any old name
 * and create, write, fsync and close a temporary file, then has MoveIntoPlace check again, rename,
 * and sync the folder. ReadGameFile adds the layout's folder check before ReadInto opens anything.
 * current_ops is shared by every write and is swapped only by SetFileWriteOps; stop_check is read
 * atomically by LoadShouldStop.
 */
#include "platform/common/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/common/file_layout.h"
#include "platform/platform.h"

namespace wf {
namespace {

// O_EXCL fails when anything already has the name, and O_NOFOLLOW refuses a link; the mode is
// still reduced by the umask.
int OpenNewForWriting(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Flushes the folder itself so that a rename inside it survives a crash; -1 when the folder cannot
// be opened.
int SyncDirectory(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
  ::close(fd);
  return synced;
}

constexpr FileWriteOps kPosixOps{OpenNewForWriting, ::write,  ::fsync,
                                 ::close,           ::rename, SyncDirectory};
FileWriteOps current_ops = kPosixOps;

std::atomic<bool (*)()> stop_check{nullptr};

// Closes the descriptor on each early return from ReadInto.
class Descriptor {
 public:
  explicit Descriptor(int fd) : Fd_(fd) {}
  ~Descriptor() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return Fd_; }

 private:
  int Fd_;
};

// Reads the regular file into bytes (a std::string or a byte vector).
template <typename Bytes>
FileReadStatus ReadInto(const std::string& host_path, std::uint64_t max_bytes, Bytes& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor file(::open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    // Only a missing file or a missing folder on the path counts as kMissing; any other error,
    // such as permission, is kFailed.
    return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::kMissing : FileReadStatus::kFailed;
  }
  struct stat info;
  if (::fstat(file.get(), &info) != 0) return FileReadStatus::kFailed;
  if (!S_ISREG(info.st_mode)) return FileReadStatus::kNotRegular;
  // Rejected from the size on record, before any byte is read or any buffer is sized from it.
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > max_bytes) {
    return FileReadStatus::kTooLarge;
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  // Blocking is turned back on once the file is known to be regular, so read waits normally.
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return FileReadStatus::kFailed;
  }
  // One byte more than the size tells a file that grew since the fstat.
  const std::size_t expected = static_cast<std::size_t>(info.st_size);
  // A 100-byte file gets 101 bytes of space: 100 are read, then 0 ends the loop. A file that grew
  // meanwhile fills the spare byte and the buffer grows.
  bytes.resize(expected + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      // The buffer never grows past max_bytes + 1, so filling it proves the file is over the
      // limit, and the check after the loop reports kTooLarge.
      if (used > max_bytes) break;
      // Below used * 2 + 4096, which a 32-bit size (the browser's) holds.
      bytes.resize(
          static_cast<std::size_t>(std::min<std::uint64_t>(max_bytes + 1, used * 2 + 4096)));
    }
    const ssize_t got = ::read(file.get(), bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return FileReadStatus::kFailed;
    }
    // Zero bytes read means end of file.
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > max_bytes) {
    bytes.clear();
    return FileReadStatus::kTooLarge;
  }
  bytes.resize(used);
  return FileReadStatus::kRead;
}

template <typename Bytes>
FileReadStatus ReadGameFileInto(const std::string& host_path, std::uint64_t max_bytes,
                                Bytes& bytes) {
  bytes.clear();
  // Checked on the resolved path before the open, so a link out of the folders is never opened.
  if (!ResolvesInsideReadFolders(CurrentFileLayout(), host_path)) {
    return FileReadStatus::kOutsideFolders;
  }
  return ReadInto(host_path, max_bytes, bytes);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = current_ops.Write(fd, data, size);
    // Zero counts as failure too, so a write that makes no progress cannot loop forever.
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string DirectoryOf(const std::string& host_path) {
  const std::filesystem::path parent = std::filesystem::path(host_path).parent_path();
  // A bare name such as "settings.ini" has an empty parent, which becomes ".".
  return parent.empty() ? std::string(".") : parent.string();
}

std::string Mebibytes(std::uint64_t bytes) {
  // Whole units only: 8 << 20 gives "8 MiB", 2048 gives "2 KiB", 1536 gives "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

FileReadStatus ReadRegularFile(const std::string& host_path, std::uint64_t max_bytes,
                               std::string& bytes) {
  return ReadInto(host_path, max_bytes, bytes);
}
FileReadStatus ReadRegularFile(const std::string& host_path, std::uint64_t max_bytes,
                               std::vector<std::uint8_t>& bytes) {
  return ReadInto(host_path, max_bytes, bytes);
}
FileReadStatus ReadGameFile(const std::string& host_path, std::uint64_t max_bytes,
                            std::string& bytes) {
  return ReadGameFileInto(host_path, max_bytes, bytes);
}
FileReadStatus ReadGameFile(const std::string& host_path, std::uint64_t max_bytes,
                            std::vector<std::uint8_t>& bytes) {
  return ReadGameFileInto(host_path, max_bytes, bytes);
}

std::string DescribeReadFailure(FileReadStatus status, std::uint64_t max_bytes) {
  switch (status) {
    case FileReadStatus::kRead:
      return "read";
    case FileReadStatus::kMissing:
      return "no such file";
    case FileReadStatus::kNotRegular:
      return "not a regular file";
    case FileReadStatus::kTooLarge:
      return "larger than the limit of " + Mebibytes(max_bytes);
    case FileReadStatus::kOutsideFolders:
      return "a link that leads outside the game's folders";
    case FileReadStatus::kFailed:
      break;
  }
  // kFailed, and any value the switch does not name, ends here.
  return "could not be read";
}

void SetFileWriteOps(const FileWriteOps& ops) {
  current_ops = ops;
}

const FileWriteOps& DefaultFileWriteOps() {
  return kPosixOps;
}

bool WriteNewFileDurably(const std::string& host_path,
                         std::initializer_list<std::span<const std::uint8_t>> parts) {
  // unlink removes a link itself, never what it points to; the exclusive create then fails
  // rather than follow anything put in its place meanwhile.
  ::unlink(host_path.c_str());
  // Checked after the unlink, so a link that had this name is already gone and only the folder
  // check is left.
  if (!MayWriteTo(host_path)) return false;
  const int fd = current_ops.OpenForWriting(host_path.c_str());
  if (fd < 0) return false;
  bool written = true;
  // Once a part fails, the parts after it are not written.
  for (const auto part : parts) written = written && WriteAll(fd, part.data(), part.size());
  // Data reaches the disk before the file is closed and later renamed, so the final name never
  // points at unflushed bytes.
  written = written && current_ops.Fsync(fd) == 0;
  // Close runs even after a failed write, so the descriptor is always released.
  const bool closed = current_ops.Close(fd) == 0;
  if (written && closed) return true;
  ::unlink(host_path.c_str());
  return false;
}

bool MayWriteTo(const std::string& host_path) {
  struct stat info;
  // lstat does not follow links; a name that does not exist yet goes on to the folder check.
  if (::lstat(host_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return false;
  return FolderInsideWriteFolders(CurrentFileLayout(), host_path);
}

bool MoveIntoPlace(const std::string& from, const std::string& to) {
  if (!MayWriteTo(to) || current_ops.Rename(from.c_str(), to.c_str()) != 0) {
    ::unlink(from.c_str());
    return false;
  }
  // The rename has already happened, so false here leaves the new file in place at to.
  if (current_ops.SyncDirectory(DirectoryOf(to).c_str()) != 0) return false;
  // Runs only after the rename and the folder sync both succeed.
  KeepWrittenFiles();
  return true;
}

bool ReplaceFileDurably(const std::string& host_path, const std::string& temp_suffix,
                        std::initializer_list<std::span<const std::uint8_t>> parts) {
  // Checked first so no temporary file is written for a refused destination; MoveIntoPlace checks
  // again just before the rename.
  if (!MayWriteTo(host_path)) return false;
  const std::string temp_path = host_path + temp_suffix;
  return WriteNewFileDurably(temp_path, parts) && MoveIntoPlace(temp_path, host_path);
}

void SetLoadStopCheck(bool (*session_ending)()) {
  stop_check = session_ending;
}

bool LoadShouldStop() {
  // Loaded once, so the null test and the call use the same function.
  bool (*check)() = stop_check;
  return check != nullptr && check();
}

}  // namespace wf
