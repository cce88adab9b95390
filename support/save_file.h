// The save file container: a payload of N bytes followed by 10 check bytes over it.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// Writes the parts one after another to a temporary file beside host_path, makes it durable and
// renames it over host_path. False on any failure; host_path is then as it was.
bool ReplaceFileDurably(const std::string& host_path,
                        std::initializer_list<std::span<const std::uint8_t>> parts);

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

  static void SetFileOps(const SaveFileOps& ops);
  static const SaveFileOps& DefaultFileOps();
  static void ResetFileOps();
};

}  // namespace wf
