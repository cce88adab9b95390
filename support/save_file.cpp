#include "support/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "texts.h"

namespace wf {
namespace {

int OpenForWriting(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int SyncDirectory(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
  ::close(fd);
  return synced;
}

constexpr SaveFileOps kPosixOps{OpenForWriting, ::write, ::fsync, ::close, ::rename, SyncDirectory};
SaveFileOps current_ops = kPosixOps;

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = current_ops.write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string DirectoryOf(const std::string& host_path) {
  const std::filesystem::path parent = std::filesystem::path(host_path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Writes the parts in order to path and makes them durable; false on any failure.
bool WritePartsDurably(const std::string& path,
                       std::initializer_list<std::span<const std::uint8_t>> parts) {
  const int fd = current_ops.open_for_writing(path.c_str());
  if (fd < 0) return false;
  bool written = true;
  for (const auto part : parts) written = written && WriteAll(fd, part.data(), part.size());
  written = written && current_ops.fsync(fd) == 0;
  const bool closed = current_ops.close(fd) == 0;
  return written && closed;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

namespace {

// The composed step x -> scale x + shift of a run of payload bytes.
struct AffineStep {
  std::uint32_t scale = 1;
  std::uint32_t shift = 0;
  void Then(const AffineStep& next) {
    scale *= next.scale;
    shift = shift * next.scale + next.shift;
  }
};

}  // namespace

SaveFile::CheckBytes SaveFile::SaveCheckBytes(std::span<const std::uint8_t> payload) {
  // Every check byte runs the same affine step x -> m x + a (mod 256) per payload byte, so the
  // whole payload composes into one step applied to the start values 0..9. 32-bit wrap-around
  // keeps the residues mod 256 exact. Four quarters of the payload are composed side by side
  // (independent multiply chains), then joined in order.
  constexpr std::size_t kLanes = 4;
  const std::size_t quarter = payload.size() / kLanes;
  std::array<AffineStep, kLanes> lanes{};
  for (std::size_t i = 0; i < quarter; ++i) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const std::uint8_t b = payload[lane * quarter + i];
      const std::uint32_t m = (b >> 4) * 2u + 3u;
      lanes[lane].scale *= m;
      lanes[lane].shift = lanes[lane].shift * m + (b & 15u) + 1u;
    }
  }
  AffineStep total = lanes[0];
  for (std::size_t lane = 1; lane < kLanes; ++lane) total.Then(lanes[lane]);
  for (std::size_t i = kLanes * quarter; i < payload.size(); ++i) {
    const std::uint8_t b = payload[i];
    total.Then({(b >> 4) * 2u + 3u, (b & 15u) + 1u});
  }
  CheckBytes check;
  for (std::uint32_t k = 0; k < kCheckByteCount; ++k) {
    check[k] = static_cast<std::uint8_t>(total.scale * k + total.shift);
  }
  return check;
}

std::string SaveFile::SaveData(const void* payload, std::size_t size) {
  return SaveDataTo(HostWritePath(txt::kSaveFileName), payload, size);
}

std::string SaveFile::LoadData(void* payload, std::size_t size) {
  return LoadDataFrom(HostPath(txt::kSaveFileName), payload, size);
}

std::string SaveFile::SaveDataTo(const std::string& host_path, const void* payload,
                                 std::size_t size) {
  const std::string failure(txt::kSaveFailed);
  if (size > kCapacity) return failure;
  const std::string temp_path = host_path + ".tmp";
  const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(payload), size);
  const auto check = SaveCheckBytes(bytes);
  if (!WritePartsDurably(temp_path, {bytes, check})) {
    ::unlink(temp_path.c_str());
    return failure;
  }
  return MoveIntoPlace(temp_path, host_path) ? std::string(txt::kSuccess) : failure;
}

bool SaveFile::WriteDurably(const std::string& host_path, std::span<const std::uint8_t> bytes) {
  return WritePartsDurably(host_path, {bytes});
}

bool SaveFile::MoveIntoPlace(const std::string& from, const std::string& to) {
  if (current_ops.rename(from.c_str(), to.c_str()) != 0) {
    ::unlink(from.c_str());
    return false;
  }
  if (current_ops.sync_directory(DirectoryOf(to).c_str()) != 0) return false;
  KeepWrittenFiles();
  return true;
}

std::string SaveFile::LoadDataFrom(const std::string& host_path, void* payload, std::size_t size) {
  struct stat info;
  if (::stat(host_path.c_str(), &info) != 0) return std::string(txt::kNoSaveFile);
  const std::string failure(txt::kLoadFailed);
  if (size > kCapacity) return failure;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(host_path.c_str(), "rb"));
  if (!file) return failure;
  std::vector<std::uint8_t> scratch(size + kCheckByteCount);
  if (std::fread(scratch.data(), 1, scratch.size(), file.get()) != scratch.size()) return failure;
  const auto check = SaveCheckBytes({scratch.data(), size});
  if (std::memcmp(check.data(), scratch.data() + size, kCheckByteCount) != 0) {
    return std::string(txt::kBadData);
  }
  if (std::fclose(file.release()) != 0) return failure;
  if (size > 0) std::memcpy(payload, scratch.data(), size);
  return std::string(txt::kSuccess);
}

void SaveFile::SetFileOps(const SaveFileOps& ops) {
  current_ops = ops;
}
const SaveFileOps& SaveFile::DefaultFileOps() {
  return kPosixOps;
}
void SaveFile::ResetFileOps() {
  current_ops = kPosixOps;
}

}  // namespace wf
