// The save file container: a payload of N bytes followed by 10 check bytes over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/common/safe_file.h"

namespace wf {

// The file operations a save goes through (see platform/common/safe_file.h).
using SaveFileOps = FileWriteOps;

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
  // over the old one only when complete, so a failed save leaves the previous file intact; a
  // save name that is a link is refused. Loading takes only a regular file of at most
  // kCapacity + kCheckByteCount bytes.
  static std::string SaveDataTo(const std::string& host_path, const void* payload,
                                std::size_t size);
  static std::string LoadDataFrom(const std::string& host_path, void* payload, std::size_t size);

  static void SetFileOps(const SaveFileOps& ops);
  static const SaveFileOps& DefaultFileOps();
  static void ResetFileOps();
};

}  // namespace wf
