// The save file container: a payload of N bytes followed by 10 check bytes over it.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wf {

// The file operations a save goes through, replaceable so tests can fail any one step.
// Each returns what the POSIX call of the same name returns (-1 on failure).
struct SaveFileOps {
  int (*open_for_writing)(const char* path);  // create or truncate, write only
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*sync_directory)(const char* path);  // flush the directory entry of a rename
};

class SaveFile {
 public:
  SaveFile() = delete;

  static constexpr std::size_t kCapacity = 524278;
  static constexpr std::size_t kCheckByteCount = 10;
  using CheckBytes = std::array<std::uint8_t, kCheckByteCount>;

  static CheckBytes SaveCheckBytes(std::span<const std::uint8_t> payload);

  // "save.dat" in the working directory.
  static std::string SaveData(const void* payload, std::size_t size);
  static std::string LoadData(void* payload, std::size_t size);

  // The same on a host file name. Saving writes a temporary file beside it and renames it
  // over the old one only when complete, so a failed save leaves the previous file intact.
  static std::string SaveDataTo(const std::string& host_path, const void* payload,
                                std::size_t size);
  static std::string LoadDataFrom(const std::string& host_path, void* payload, std::size_t size);

  // The same durable writing for any other file the game makes: WriteDurably writes bytes to
  // host_path and flushes them to disk (false on any failed step); MoveIntoPlace renames a
  // complete file over its final name and flushes the directory entry.
  static bool WriteDurably(const std::string& host_path, std::span<const std::uint8_t> bytes);
  static bool MoveIntoPlace(const std::string& from, const std::string& to);

  static void SetFileOps(const SaveFileOps& ops);
  static const SaveFileOps& DefaultFileOps();
  static void ResetFileOps();
};

}  // namespace wf
