#include "base/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Counts the records alive, so that a leak or a double release shows.
struct Record {
    explicit Record(int& alive) : alive(alive) { ++alive; }
    ~Record() { --alive; }
    int& alive;
};

std::vector<std::string> StringsOf(const TStringList<Record>& list) {
    std::vector<std::string> strings;
    for (int i = 0; i < list.Count(); ++i) strings.push_back(list.Strings(i));
    return strings;
}

TEST(StringListTest, SortsIgnoringCase) {
    int alive = 0;
    TStringList<Record> list;
    for (const char* text : {"beta", "Gamma", "alpha", "Delta"})
        list.Add(text, std::make_unique<Record>(alive));
    EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"alpha", "beta", "Delta", "Gamma"}));
}

// The same bytes again (a window's descendants) and another letter case take the same path
// to the user: one entry, the newest record.
TEST(StringListTest, EqualStringKeepsEntryAndTakesNewRecord) {
    int alive = 0;
    TStringList<Record> list;
    list.Add("Apple", std::make_unique<Record>(alive));
    for (const char* text : {"Memo", "Memo", "MEMO", "Memo"}) {
        auto record = std::make_unique<Record>(alive);
        Record* const added = record.get();

        EXPECT_EQ(list.Add(text, std::move(record)), 1) << text;

        EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"Apple", "Memo"})) << text;
        EXPECT_EQ(list.Objects(1), added) << text;
        EXPECT_EQ(alive, 2) << text;
    }
}

// Many words, each added twice in other letter cases, in a shuffled order: the search must
// find every place and every duplicate.
TEST(StringListTest, BinarySearchFindsEveryPlaceAndDuplicate) {
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        std::string word = "word" + std::to_string(i * 7 % 300);
        texts.push_back(word);
        std::transform(word.begin(), word.end(), word.begin(), ::toupper);
        texts.push_back(word);
    }
    std::shuffle(texts.begin(), texts.end(), std::mt19937(42));

    int alive = 0;
    TStringList<Record> list;
    std::set<std::string> firstAdded;
    std::set<std::string> seenLower;
    for (const std::string& text : texts) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (seenLower.insert(lower).second) firstAdded.insert(text);
        list.Add(text, std::make_unique<Record>(alive));
    }

    ASSERT_EQ(list.Count(), 300);
    EXPECT_EQ(alive, 300);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_TRUE(firstAdded.count(list.Strings(i))) << list.Strings(i);
        if (i > 0) {
            EXPECT_LT(CompareText(list.Strings(i - 1), list.Strings(i)), 0);
        }
    }
}

TEST(StringListTest, ClearAndDestructionReleaseEveryRecord) {
    int alive = 0;
    {
        TStringList<Record> list;
        for (const char* text : {"a", "b", "c"}) list.Add(text, std::make_unique<Record>(alive));
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(alive, 0);
        list.Add("d", std::make_unique<Record>(alive));
        list.Add("e", nullptr);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
