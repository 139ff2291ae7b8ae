#include "tests/support/HeapBytes.h"
#include "tests/support/TestWindows.h"
#include "winlist/uTessevoFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One entry of WinList: its string, and its record's caption and window.
struct Listed {
    std::string text;
    // Kept apart from the entry's string because the two can differ: a later equal caption
    // replaces the record but not the string.
    std::string caption;
    HWND handle;
    bool operator==(const Listed&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Listed.
void PrintTo(const Listed& listed, std::ostream* out) {
    *out << "{\"" << listed.text << "\", \"" << listed.caption << "\", " << listed.handle << "}";
}

// Other windows of the Wine desktop are listed too: only entries whose record holds one of
// the test's windows count.
std::vector<Listed> ListedFor(std::initializer_list<HWND> windows) {
    std::vector<Listed> listed;
    // Walking by index keeps the list's own sort order, so the callers' comparisons check the
    // order as well as the content.
    for (int i = 0; i < WinList->Count(); ++i) {
        const MWindata* record = WinList->Objects(i);
        if (std::find(windows.begin(), windows.end(), record->Handle) != windows.end())
            listed.push_back({WinList->Strings(i), record->Caption, record->Handle});
    }
    return listed;
}

// The order in which the enumeration meets the given windows.
std::vector<HWND> VisitingOrder(std::initializer_list<HWND> windows) {
    std::vector<HWND> visited;
    // Passed by address through the LPARAM, since a lambda with captures cannot become a callback
    // pointer. EnumChildWindows returns only after the last call, so the local outlives its use.
    auto context = std::make_pair(&windows, &visited);
    EnumChildWindows(
        GetDesktopWindow(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& [wanted, visited] = *reinterpret_cast<decltype(context)*>(parameter);
            if (std::find(wanted->begin(), wanted->end(), window) != wanted->end())
                visited->push_back(window);
            // FALSE would end the enumeration before the remaining windows are met.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
    return visited;
}

class WinListTest : public ::testing::Test {
  protected:
    void SetUp() override { CreateWinList(); }
    void TearDown() override { FreeWinList(); }
};

TEST_F(WinListTest, FirstVisitedCaptionKeepsEntryLastVisitedWindowFillsRecord) {
    UniqueHWnd memo = MakeWindow("Memo");
    UniqueHWnd upper = MakeWindow("MEMO");
    // A new window goes on top; put "MEMO" under "Memo" so that "Memo" is met first.
    SetWindowPos(upper.get(), memo.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Stops the test here if the stacking did not take effect, because the expectation below holds
    // for this order only.
    ASSERT_EQ(VisitingOrder({memo.get(), upper.get()}),
              (std::vector<HWND>{memo.get(), upper.get()}));

    EnumWin();

    // "Memo" creates the entry; "MEMO" compares equal, so Add keeps the first string and swaps in
    // the newer record.
    EXPECT_EQ(ListedFor({memo.get(), upper.get()}),
              (std::vector<Listed>{{"Memo", "MEMO", upper.get()}}));
}

struct OutermostCase {
    const char* name;
    const char* caption;
    DWORD style;
    bool listed;
};

void PrintTo(const OutermostCase& c, std::ostream* out) { *out << c.name; }

class OutermostWindowTest : public WinListTest,
                            public ::testing::WithParamInterface<OutermostCase> {};

// The outermost window decides for itself, for its children and for its owned pop-ups.
TEST_P(OutermostWindowTest, IsListedOnlyWhenVisibleEnabledAndTitled) {
    const OutermostCase& c = GetParam();
    UniqueHWnd top = MakeWindow(c.caption, c.style);
    // The descendants and the pop-up are visible and have titles of their own, so they would show
    // up here if EnumWin judged them by themselves.
    UniqueHWnd child = MakeWindow("TessevoTest child", WS_CHILD | WS_VISIBLE, top.get());
    UniqueHWnd grandchild =
        MakeWindow("TessevoTest grandchild", WS_CHILD | WS_VISIBLE, child.get());
    UniqueHWnd popup =
        MakeWindow("TessevoTest pop-up", WS_POPUP | WS_CAPTION | WS_VISIBLE, top.get());

    EnumWin();

    std::vector<Listed> expected;
    // Four windows give at most one entry: each visit climbs to the same top window and adds its
    // caption again, replacing the record with an equal one.
    if (c.listed) expected.push_back({c.caption, c.caption, top.get()});
    EXPECT_EQ(ListedFor({top.get(), child.get(), grandchild.get(), popup.get()}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutermostWindowTest,
    ::testing::Values(OutermostCase{"Shown", "TessevoTest shown", kShown, true},
                      OutermostCase{"Hidden", "TessevoTest hidden", WS_OVERLAPPEDWINDOW, false},
                      OutermostCase{"Disabled", "TessevoTest disabled", kShown | WS_DISABLED,
                                    false},
                      OutermostCase{"Untitled", "", kShown, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinListTest, GetTopParentFollowsParentsAndOwners) {
    UniqueHWnd top = MakeWindow("TessevoTest top");
    UniqueHWnd child = MakeWindow("", WS_CHILD | WS_VISIBLE, top.get());
    UniqueHWnd popup = MakeWindow("", WS_POPUP | WS_VISIBLE, top.get());
    // The longest climb here: from this child to its parent, the pop-up, then to the pop-up's
    // owner, as GetParent returns the owner of a pop-up.
    UniqueHWnd popupChild = MakeWindow("", WS_CHILD | WS_VISIBLE, popup.get());

    EXPECT_EQ(GetTopParent(nullptr), nullptr);
    EXPECT_EQ(GetTopParent(top.get()), top.get());
    EXPECT_EQ(GetTopParent(child.get()), top.get());
    EXPECT_EQ(GetTopParent(popupChild.get()), top.get());
}

TEST_F(WinListTest, LongCaptionIsCutTo254Bytes) {
    const std::string caption = "TessevoTest long " + std::string(300, 'x');
    UniqueHWnd window = MakeWindow(caption);

    EnumWin();

    // ReadCaption passes 255 as the buffer size, which includes the terminating null, so 254 of
    // the caption's 317 bytes remain.
    const std::string cut = caption.substr(0, 254);
    EXPECT_EQ(ListedFor({window.get()}), (std::vector<Listed>{{cut, cut, window.get()}}));
}

// Another process's caption comes back under Wine with the lead byte of the character that
// straddles the cut.
TEST_F(WinListTest, CutThroughDoubleByteCharacterDropsItsLeadByte) {
    // 12 + 241 = 253 bytes, so the last byte that fits, the 254th, is the first half of a two-byte
    // character.
    const std::string head = "TessevoTest " + std::string(241, 'a');
    ASSERT_EQ(head.size(), 253u);
    ForeignWindow window(head + "あいう");

    EnumWin();

    EXPECT_EQ(ListedFor({window.get()}), (std::vector<Listed>{{head, head, window.get()}}));
}

struct LeadByteCase {
    const char* name;
    std::string text;
    std::string kept;
};

void PrintTo(const LeadByteCase& c, std::ostream* out) { *out << c.name; }

class DropLoneLeadByteTest : public ::testing::TestWithParam<LeadByteCase> {};

TEST_P(DropLoneLeadByteTest, KeepsWholeCharacters) {
    std::string text = GetParam().text;
    DropLoneLeadByte(text);
    EXPECT_EQ(text, GetParam().kept);
}

// Both cases of repeated \x82 end in a byte that could be a lead byte, so only the walk from the
// start tells them apart. "a\x82\x82" steps 0, 1, 3 and passes the last index, 2, so nothing is
// dropped; "\x82\x82\x82" steps 0, 2 and stops on it, so that byte goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropLoneLeadByteTest,
    ::testing::Values(LeadByteCase{"Empty", "", ""}, LeadByteCase{"Ascii", "abc", "abc"},
                      LeadByteCase{"WholeDoubleByte", "aあ", "aあ"},
                      LeadByteCase{"LoneLead", "ab\x82", "ab"},
                      LeadByteCase{"TrailLooksLikeLead", "a\x82\x82", "a\x82\x82"},
                      LeadByteCase{"WholeThenLoneLead", "\x82\x82\x82", "\x82\x82"},
                      LeadByteCase{"HalfWidthKana", "ｱｲ", "ｱｲ"}),
    [](const auto& info) { return std::string(info.param.name); });

// Width and kana type count, letter case does not.
TEST_F(WinListTest, JapaneseCaptionsSortAndCompareAsCompareStringA) {
    UniqueHWnd fullWidth = MakeWindow("TessevoTest Ｍｅｍｏ");
    UniqueHWnd fullWidthUpper = MakeWindow("TessevoTest ＭＥＭＯ");
    UniqueHWnd halfWidth = MakeWindow("TessevoTest Memo");
    UniqueHWnd katakana = MakeWindow("TessevoTest メモ");
    UniqueHWnd halfWidthKatakana = MakeWindow("TessevoTest ﾒﾓ");
    UniqueHWnd hiragana = MakeWindow("TessevoTest めも");
    const bool fullWidthFirst =
        VisitingOrder({fullWidth.get(), fullWidthUpper.get()}).front() == fullWidth.get();

    EnumWin();

    std::vector<std::string> texts;
    for (const Listed& entry : ListedFor({fullWidth.get(), fullWidthUpper.get(), halfWidth.get(),
                                          katakana.get(), halfWidthKatakana.get(), hiragana.get()}))
        texts.push_back(entry.text);
    // The order CompareStringA gives under the Japanese locale, as observed: half width before
    // full width, then half-width katakana, katakana, hiragana; of the two full-width names
    // that compare equal, the one met first.
    const std::vector<std::string> expected = {
        "TessevoTest Memo", fullWidthFirst ? "TessevoTest Ｍｅｍｏ" : "TessevoTest ＭＥＭＯ",
        "TessevoTest ﾒﾓ", "TessevoTest メモ", "TessevoTest めも"};
    EXPECT_EQ(texts, expected);
}

// Each showing makes a record for every visited window, even for a caption seen before: the
// list keeps one per entry and releases the one it displaces, and emptying it releases the
// rest. Twenty showings with a record lost each would leave kilobytes on the heap.
TEST_F(WinListTest, EveryRecordBelongsToTheListAndIsReleasedWithIt) {
    UniqueHWnd memo = MakeWindow("TessevoTest Memo");
    UniqueHWnd upper = MakeWindow("TessevoTest MEMO");
    UniqueHWnd child = MakeWindow("", WS_CHILD | WS_VISIBLE, memo.get());
    UniqueHWnd other = MakeWindow("TessevoTest other");

    EnumWin();
    ASSERT_EQ(ListedFor({memo.get(), upper.get(), other.get()}).size(), 2u);
    ClearWinList(*WinList);
    EXPECT_EQ(WinList->Count(), 0);
    ClearWinList(*WinList);
    EXPECT_EQ(WinList->Count(), 0);

    const long long before = HeapBytesInUse();
    for (int i = 0; i < 20; ++i) {
        EnumWin();
        ClearWinList(*WinList);
    }
    EXPECT_LE(HeapBytesInUse() - before, 256) << "records outlive their list";

    other.reset();
    EnumWin();
    EXPECT_EQ(ListedFor({memo.get(), upper.get(), other.get()}).size(), 1u);
    FreeWinList();
    EXPECT_EQ(WinList, nullptr);
    EXPECT_LE(HeapBytesInUse() - before, 256) << "records outlive the list";
}

}  // namespace
