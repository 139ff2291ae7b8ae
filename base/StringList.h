#pragma once
// A string list that owns one record per string. It is always sorted by CompareText and
// ignores duplicates: adding a string equal to an entry's keeps that entry's string and
// place and swaps in the new record, releasing the old one.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The user's locale, case ignored, full lengths: <0, 0 or >0. A failed comparison counts
// as less-than.
int CompareText(std::string_view a, std::string_view b);

template <class T>
class TStringList {
  public:
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& Strings(int index) const { return entries_.at(index).text; }
    T* Objects(int index) const { return entries_.at(index).object.get(); }

    // Releases the records from the last entry to the first.
    void Clear() {
        while (!entries_.empty()) entries_.pop_back();
        lastAdded_ = 0;
    }

    // Returns the index of the entry that now holds the record. The text is copied only
    // when a new entry is made.
    int Add(std::string_view text, std::unique_ptr<T> object) {
        // The same text again, as when a window's descendants follow it in an enumeration:
        // identical bytes always compare equal, so the entry found last is the one.
        if (lastAdded_ < Count() && entries_[lastAdded_].text == text) {
            entries_[lastAdded_].object = std::move(object);
            return lastAdded_;
        }
        auto [index, found] = Find(text);
        if (found) {
            entries_[index].object = std::move(object);
        } else {
            entries_.insert(entries_.begin() + index, Entry{std::string(text), std::move(object)});
        }
        lastAdded_ = index;
        return index;
    }

    // Binary search: the index of the equal entry, or the place where the text belongs.
    std::pair<int, bool> Find(std::string_view text) const {
        int low = 0;
        int high = Count() - 1;
        bool found = false;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const int order = CompareText(entries_[middle].text, text);
            if (order < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
                if (order == 0) found = true;
            }
        }
        return {low, found};
    }

  private:
    struct Entry {
        std::string text;
        std::unique_ptr<T> object;
    };
    std::vector<Entry> entries_;
    int lastAdded_ = 0;
};
