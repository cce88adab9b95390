// Values kept by key within a total byte budget: when a new value would go over it, the least
// recently used ones are let go first. A value larger than the whole budget is not kept.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace wf {

template <typename Value>
class ByteBudgetCache {
 public:
  using Shared = std::shared_ptr<const Value>;

  explicit ByteBudgetCache(std::size_t budget) : Budget_(budget) {}

  // The value kept for key, now the most recently used; null when none is kept.
  Shared Find(const std::string& key) {
    const auto found = Index_.find(key);
    if (found == Index_.end()) return nullptr;
    Order_.splice(Order_.begin(), Order_, found->second);
    return found->second->Item;
  }

  // Keeps value under key as the most recently used, counted as bytes.
  void Insert(const std::string& key, Shared value, std::size_t bytes) {
    Erase(key);
    if (bytes > Budget_) return;
    while (Used_ + bytes > Budget_) Erase(Order_.back().Key);
    Order_.push_front({key, std::move(value), bytes});
    Index_[key] = Order_.begin();
    Used_ += bytes;
  }

  std::size_t UsedBytes() const { return Used_; }
  std::size_t Count() const { return Order_.size(); }

 private:
  struct Entry {
    std::string Key;
    Shared Item;
    std::size_t Bytes;
  };

  void Erase(const std::string& key) {
    const auto found = Index_.find(key);
    if (found == Index_.end()) return;
    Used_ -= found->second->Bytes;
    Order_.erase(found->second);
    Index_.erase(found);
  }

  std::size_t Budget_;
  std::size_t Used_ = 0;
  std::list<Entry> Order_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> Index_;
};

}  // namespace wf
