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

  explicit ByteBudgetCache(std::size_t budget) : budget_(budget) {}

  // The value kept for key, now the most recently used; null when none is kept.
  Shared Find(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->value;
  }

  // Keeps value under key as the most recently used, counted as bytes.
  void Insert(const std::string& key, Shared value, std::size_t bytes) {
    Erase(key);
    if (bytes > budget_) return;
    while (used_ + bytes > budget_) Erase(order_.back().key);
    order_.push_front({key, std::move(value), bytes});
    index_[key] = order_.begin();
    used_ += bytes;
  }

  std::size_t UsedBytes() const { return used_; }
  std::size_t Count() const { return order_.size(); }

 private:
  struct Entry {
    std::string key;
    Shared value;
    std::size_t bytes;
  };

  void Erase(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    used_ -= found->second->bytes;
    order_.erase(found->second);
    index_.erase(found);
  }

  std::size_t budget_;
  std::size_t used_ = 0;
  std::list<Entry> order_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace wf
