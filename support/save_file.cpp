#include "support/save_file.h"

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "texts.h"

namespace wf {
namespace {

// The composed step x -> scale x + shift of a run of payload bytes.
struct AffineStep {
  std::uint32_t Scale = 1;
  std::uint32_t Shift = 0;
  void Then(const AffineStep& next) {
    Scale *= next.Scale;
    Shift = Shift * next.Scale + next.Shift;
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
      lanes[lane].Scale *= m;
      lanes[lane].Shift = lanes[lane].Shift * m + (b & 15u) + 1u;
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
    check[k] = static_cast<std::uint8_t>(total.Scale * k + total.Shift);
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
  const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(payload), size);
  const auto check = SaveCheckBytes(bytes);
  return ReplaceFileDurably(host_path, std::string(txt::kTempFileSuffix), {bytes, check})
             ? std::string(txt::kSuccess)
             : failure;
}

std::string SaveFile::LoadDataFrom(const std::string& host_path, void* payload, std::size_t size) {
  const std::string failure(txt::kLoadFailed);
  if (size > kCapacity) return failure;
  std::vector<std::uint8_t> scratch;
  const FileReadStatus status = ReadGameFile(host_path, kCapacity + kCheckByteCount, scratch);
  if (status == FileReadStatus::kMissing) return std::string(txt::kNoSaveFile);
  if (status != FileReadStatus::kRead || scratch.size() < size + kCheckByteCount) return failure;
  const auto check = SaveCheckBytes({scratch.data(), size});
  if (std::memcmp(check.data(), scratch.data() + size, kCheckByteCount) != 0) {
    return std::string(txt::kBadData);
  }
  if (size > 0) std::memcpy(payload, scratch.data(), size);
  return std::string(txt::kSuccess);
}

void SaveFile::SetFileOps(const SaveFileOps& ops) {
  SetFileWriteOps(ops);
}
const SaveFileOps& SaveFile::DefaultFileOps() {
  return DefaultFileWriteOps();
}
void SaveFile::ResetFileOps() {
  SetFileWriteOps(DefaultFileWriteOps());
}

}  // namespace wf
