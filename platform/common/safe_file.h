// Opening and writing files so that a hostile or unlucky name can neither block the game, nor
// make it read without end, nor write anywhere but the file meant.
//
// Reading: only a regular file is read (a FIFO, a device, a folder or a socket is refused
// without blocking on it), and only up to a size limit given per kind of file, checked on the
// open file before anything is read and again while reading.
// Writing: a file is written under a temporary name beside it, made durable and renamed over
// the final name. The temporary name is always created anew (a file or link already there is
// removed, never opened or truncated), a final name that is a link is refused, and so is a
// folder that leads outside the game's folders once links are resolved.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace wf {

enum class FileReadStatus {
  kRead,
  kMissing,         // no such file
  kNotRegular,      // a FIFO, a device, a folder, a socket
  kTooLarge,        // more bytes than the limit for its kind
  kOutsideFolders,  // a link that leads out of the game's folders
  kFailed,          // any other error of open or read
};

// The whole of the regular file at host_path when it holds at most max_bytes; bytes is empty
// unless kRead.
FileReadStatus ReadRegularFile(const std::string& host_path, std::uint64_t max_bytes,
                               std::string& bytes);
FileReadStatus ReadRegularFile(const std::string& host_path, std::uint64_t max_bytes,
                               std::vector<std::uint8_t>& bytes);

// The same for a file of the game's folders: a file that resolves (through links) outside the
// folders the layout reads from is refused with kOutsideFolders, before it is opened.
FileReadStatus ReadGameFile(const std::string& host_path, std::uint64_t max_bytes,
                            std::string& bytes);
FileReadStatus ReadGameFile(const std::string& host_path, std::uint64_t max_bytes,
                            std::vector<std::uint8_t>& bytes);

// Why a read failed, in UTF-8 words for a message ("not a regular file", "larger than the
// limit of 8 MiB").
std::string DescribeReadFailure(FileReadStatus status, std::uint64_t max_bytes);

// The file operations writing goes through, replaceable so tests can fail any one step. Each
// returns what the POSIX call of the same name returns (-1 on failure).
struct FileWriteOps {
  int (*OpenForWriting)(const char* path);  // create a new file, write only, never via a link
  ssize_t (*Write)(int fd, const void* data, std::size_t size);
  int (*Fsync)(int fd);
  int (*Close)(int fd);
  int (*Rename)(const char* from, const char* to);
  int (*SyncDirectory)(const char* path);  // flush the directory entry of a rename
};
void SetFileWriteOps(const FileWriteOps& ops);
const FileWriteOps& DefaultFileWriteOps();

// Writes the parts in order to a new file host_path, flushed to disk; whatever had that name
// before (a leftover file or a link) is removed first and never written through. False on any
// failed step, with no file left at host_path.
bool WriteNewFileDurably(const std::string& host_path,
                         std::initializer_list<std::span<const std::uint8_t>> parts);

// Whether host_path may be written: it is not a link, and its folder, links resolved, lies
// inside the folders the game writes to (see WritableRootsFor in file_layout.h).
bool MayWriteTo(const std::string& host_path);

// Renames the complete file from over to and flushes the folder's entry. Refuses (false, from
// removed) a destination that MayWriteTo refuses.
bool MoveIntoPlace(const std::string& from, const std::string& to);

// Both steps for a file written whole: the parts go to host_path + temp_suffix, which then
// takes the final name.
bool ReplaceFileDurably(const std::string& host_path, const std::string& temp_suffix,
                        std::initializer_list<std::span<const std::uint8_t>> parts);

// Reading a large file stops early when this says the session is ending (set by the real
// platform; by default never).
void SetLoadStopCheck(bool (*session_ending)());
bool LoadShouldStop();

}  // namespace wf
